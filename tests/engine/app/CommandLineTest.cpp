/*
 * Runs the built game through the shell and checks what a caller sees: its exit code and its
 * standard error. RunGame throws the output away and keeps the code, while GameErrors keeps
 * standard error and expects the code to be 0.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/engine/app/GameRun.h"
#include "tests/support/TestWorld.h"

namespace {

// std::system returns a wait status, which has to be decoded before it can be compared with an
// exit code; -1 stands for a shell that did not exit normally.
int RunGame(const std::string& args) {
  std::string command = std::string(VANTOR_BINARY_PATH) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodes) {
  // A folder of its own: runs of this test from other build trees may be going on at once.
  const auto folder = vantor::testing::MakeTempDir("vantor-cli");
  std::string data = "--data-dir " + folder.string();
  EXPECT_EQ(RunGame("--help"), 0);
  EXPECT_EQ(RunGame("--version"), 0);
  EXPECT_EQ(RunGame("--no-such-flag"), 2);
  EXPECT_EQ(RunGame("--headless --frames notanumber"), 2);
  EXPECT_EQ(RunGame("--headless --resolution 12 " + data), 2);
  EXPECT_EQ(RunGame("--headless --seconds 2 --seed 3 " + data), 0);
  std::filesystem::remove_all(folder);
}

// Runs the game and returns what it wrote to standard error.
std::string GameErrors(const std::string& env, const std::string& args) {
  // The order of the redirections matters: standard error is pointed at the pipe first, then
  // standard output is dropped. Swapped, both would be lost.
  std::string command = env + " " + std::string(VANTOR_BINARY_PATH) + " " + args + " 2>&1 >/dev/null";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    EXPECT_EQ(pclose(pipe), 0) << command;
  }
  return out;
}

TEST(CommandLine, WithoutADisplayTheGameRunsHeadlessAndSaysSoOnce) {
  const auto folder = vantor::testing::MakeTempDir("vantor-nodisplay");
  const std::string data = " --frames 3 --data-dir " + folder.string();
  for (const std::string env : {"env -u DISPLAY -u WAYLAND_DISPLAY", "env SDL_VIDEODRIVER=offscreen",
                                "env SDL_VIDEODRIVER=dummy"}) {
    std::string errors = GameErrors(env, data);
    // A count of exactly one rules out both silence and a repeated notice.
    EXPECT_EQ(vantor::testing::Count(errors, "running headless"), 1u) << env << "\n" << errors;
  }
  std::filesystem::remove_all(folder);
}

}  // namespace
