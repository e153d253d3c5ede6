#pragma once
// Log lines: every line goes to a file beside the store; standard error carries
// warnings and errors only, unless verbose echoes the info lines there too.
#include <functional>
#include <string>
#include <string_view>

#include <fmt/format.h>

namespace vantor {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  static void Info(std::string_view line) { Write(LogLevel::Info, line); }
  static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  static void Error(std::string_view line) { Write(LogLevel::Error, line); }
  template <class... A>
  static void Infof(fmt::format_string<A...> f, A&&... a) { Info(fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Errorf(fmt::format_string<A...> f, A&&... a) { Error(fmt::format(f, std::forward<A>(a)...)); }

  static void Write(LogLevel level, std::string_view line);
  // Opens (appends to) a log file; returns false when it cannot be written. Lines
  // logged before it opened are written first.
  static bool OpenFile(const std::string& path);
  static void CloseFile();
  static void SetQuiet(bool quiet);      // nothing on standard error (tests)
  static void SetVerbose(bool verbose);  // info lines on standard error too
  // Observer for tests and the automation runner; pass nullptr to remove.
  using Listener = std::function<void(LogLevel, std::string_view)>;
  static void SetListener(Listener listener);
};

}  // namespace vantor
