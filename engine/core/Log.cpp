#include "engine/core/Log.h"

#include <cstdio>

namespace vantor {
namespace {
std::FILE* g_file = nullptr;
bool g_quiet = false;
Log::Listener g_listener;

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning: return "warning: ";
    case LogLevel::Error: return "error: ";
    default: return "";
  }
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (!g_quiet) std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (g_file) {
    std::fprintf(g_file, "%s%.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(g_file);
  }
  if (g_listener) g_listener(level, line);
}

bool Log::OpenFile(const std::string& path) {
  CloseFile();
  g_file = std::fopen(path.c_str(), "a");
  return g_file != nullptr;
}

void Log::CloseFile() {
  if (g_file) std::fclose(g_file);
  g_file = nullptr;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }
void Log::SetListener(Listener listener) { g_listener = std::move(listener); }

}  // namespace vantor
