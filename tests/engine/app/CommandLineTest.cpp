#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// Runs the real binary; the test environment names it.
int RunGame(const std::string& args) {
  const char* binary = std::getenv("VANTOR_BINARY");
  if (!binary) return -1;
  std::string command = std::string(binary) + " " + args + " >/dev/null 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(CommandLine, ExitCodes) {
  if (!std::getenv("VANTOR_BINARY")) GTEST_SKIP() << "VANTOR_BINARY not set";
  std::string data = "--data-dir " + std::string(::testing::TempDir()) + "/vantor-cli";
  EXPECT_EQ(RunGame("--help"), 0);
  EXPECT_EQ(RunGame("--version"), 0);
  EXPECT_EQ(RunGame("--no-such-flag"), 2);
  EXPECT_EQ(RunGame("--headless --frames notanumber"), 2);
  EXPECT_EQ(RunGame("--headless --resolution 12 " + data), 2);
  EXPECT_EQ(RunGame("--headless --seconds 2 --seed 3 " + data), 0);
}

}  // namespace
