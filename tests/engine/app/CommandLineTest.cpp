#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

namespace {

int RunGame(const std::string& args) {
  std::string command = std::string(VANTOR_BINARY_PATH) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodes) {
  std::string data = "--data-dir " + std::string(::testing::TempDir()) + "/vantor-cli";
  EXPECT_EQ(RunGame("--help"), 0);
  EXPECT_EQ(RunGame("--version"), 0);
  EXPECT_EQ(RunGame("--no-such-flag"), 2);
  EXPECT_EQ(RunGame("--headless --frames notanumber"), 2);
  EXPECT_EQ(RunGame("--headless --resolution 12 " + data), 2);
  EXPECT_EQ(RunGame("--headless --seconds 2 --seed 3 " + data), 0);
}

}  // namespace
