#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace vantor {
namespace {
// Workers log too (sound synthesis, the font search): one line at a time. Recursive, so
// a listener may log.
std::recursive_mutex g_mutex;
std::FILE* g_file = nullptr;
bool g_quiet = false;
bool g_verbose = false;
Log::Listener g_listener;
// Lines from before the file opened (the data folder is known only after the command line).
std::vector<std::string> g_early;
constexpr size_t kEarlyLinesKept = 256;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  std::lock_guard lock(g_mutex);
  if (!g_quiet && (level != LogLevel::Info || g_verbose))
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(g_file);
  } else if (g_early.size() < kEarlyLinesKept) {
    g_early.push_back(Prefix(level) + std::string(line));
  }
  if (g_listener) g_listener(level, line);
}

bool Log::OpenFile(const std::string& path) {
  std::lock_guard lock(g_mutex);
  CloseFile();
  g_file = std::fopen(path.c_str(), "a");
  if (!g_file) return false;
  for (const std::string& line : g_early) std::fprintf(g_file, "%s\n", line.c_str());
  std::fflush(g_file);
  g_early.clear();
  return true;
}

void Log::CloseFile() {
  std::lock_guard lock(g_mutex);
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
  g_early.clear();
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetVerbose(bool verbose) { g_verbose = verbose; }
void Log::SetListener(Listener listener) {
  std::lock_guard lock(g_mutex);
  g_listener = std::move(listener);
}

}  // namespace vantor
