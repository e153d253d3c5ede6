#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace vantor {
namespace {

// Workers log beside the main thread, also before the file opens and while it does:
// every line arrives whole, once, in the file and at the listener.
TEST(Log, LinesFromSeveralThreadsArriveWholeAndOnce) {
  constexpr int kThreads = 6, kLines = 300;
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "vantor_log_threads.log";
  std::filesystem::remove(path);
  Log::SetQuiet(true);
  int heard = 0;  // counted by the listener without a lock of its own
  Log::SetListener([&heard](LogLevel, std::string_view) { ++heard; });
  std::vector<std::thread> workers;
  for (int t = 0; t < kThreads; ++t)
    workers.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) Log::Infof("worker {} line {} of a line long enough to interleave", t, i);
    });
  ASSERT_TRUE(Log::OpenFile(path.string()));
  for (std::thread& w : workers) w.join();
  Log::CloseFile();
  Log::SetListener(nullptr);
  Log::SetQuiet(false);

  EXPECT_EQ(heard, kThreads * kLines);
  std::ifstream in(path);
  int lines = 0;
  for (std::string line; std::getline(in, line);) {
    EXPECT_EQ(line.rfind("worker ", 0), 0u) << line;
    EXPECT_NE(line.find(" of a line long enough to interleave"), std::string::npos) << line;
    ++lines;
  }
  // Lines from before the file opened are kept only up to a bound; none is written twice.
  EXPECT_LE(lines, kThreads * kLines);
  EXPECT_GT(lines, 0);
  std::filesystem::remove(path);
}

}  // namespace
}  // namespace vantor
