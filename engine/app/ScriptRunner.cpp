/*
 * Runs automation scripts in two phases. Loading splits the text into words and checks each line's
 * command and argument count against the command table, so commands must be registered before a
 * script is loaded. Advance then calls the handlers in order until one returns a wait condition,
 * which later calls poll before going on. The first failed line ends the script, and its message
 * is kept with the source and line number.
 */
#include "engine/app/ScriptRunner.h"

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TextValue.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace vantor {

// Both limits are accepted, and out is written only on success, so a caller's default survives a
// bad word.
std::string ParseNumber(const std::string& word, double min, double max, const char* what, double& out) {
  double v = 0.0;
  if (!ParseDouble(word, v) || v < min || v > max) return fmt::format("{} is not {} from {} to {}", Quoted(word), what, min, max);
  out = v;
  return {};
}

std::string ParseWholeNumber(const std::string& word, int min, int max, const char* what, int& out) {
  int v = 0;
  if (!ParseInt(word, v) || v < min || v > max) return fmt::format("{} is not {} from {} to {}", Quoted(word), what, min, max);
  out = v;
  return {};
}

ScriptRunner::ScriptRunner() { RegisterCoreCommands(); }

// Registering a name again replaces the earlier command.
void ScriptRunner::RegisterCommand(const std::string& name, int minArgs, int maxArgs, Handler handler) {
  commands_[name] = Command{minArgs, maxArgs, std::move(handler)};
}

void ScriptRunner::RegisterCoreCommands() {
  RegisterCommand("wait", 1, 1, [](const Args& a) {
    double seconds = 0.0;
    if (auto error = ParseNumber(a[0], 0.0, kScriptMaxSeconds, "a number of seconds", seconds); !error.empty())
      return Result::Fail("wait: " + error);
    double until = Time::unscaledTime + seconds;
    // The tolerance absorbs rounding in the clock: a wait of 0.5 begun at 2.0 ends at the first
    // poll from 2.499999 on, not a frame late. Even wait 0 ends no earlier than the next Advance.
    return Result::Until([until] { return Time::unscaledTime >= until - 1e-6; });
  });
  RegisterCommand("frames", 1, 1, [](const Args& a) {
    int count = 0;
    if (auto error = ParseWholeNumber(a[0], 0, INT_MAX, "a frame count", count); !error.empty())
      return Result::Fail("frames: " + error);
    // Added in 64 bits because the count may be INT_MAX: at frame 100 the sum is 2147483747, which
    // an int cannot hold.
    const int64_t until = int64_t{Time::frameCount} + count;
    return Result::Until([until] { return Time::frameCount >= until; });
  });
  RegisterCommand("expect-active", 2, 2, [](const Args& a) {
    bool wanted;
    if (!ParseBool(a[1], wanted)) return Result::Fail("expect-active needs true or false, found " + Quoted(a[1]));
    World* world = World::Current();
    GameObject* object = world ? world->Find(a[0]) : nullptr;
    if (!object) return Result::Fail("expect-active " + Quoted(a[0]) + ": no such object");
    if (object->activeInHierarchy() != wanted)
      return Result::Fail("expect-active " + Printable(a[0]) + ": wanted " + a[1] + ", found " +
                          (object->activeInHierarchy() ? "true" : "false"));
    return Result::Ok();
  });
  RegisterCommand("store", 1, 1, [](const Args& a) {
    SettingsStore* store = SettingsStore::CurrentOrNull();
    if (!store) return Result::Fail("store: no settings store is open");
    std::printf("store %s = %s\n", a[0].c_str(), store->Peek(a[0]).value_or("absent").c_str());
    std::fflush(stdout);
    return Result::Ok();
  });
  RegisterCommand("expect-store", 2, 2, [](const Args& a) {
    SettingsStore* store = SettingsStore::CurrentOrNull();
    if (!store) return Result::Fail("expect-store: no settings store is open");
    // A missing key reads as the word absent, so expect-store KEY absent passes when nothing is
    // stored.
    std::string found = store->Peek(a[0]).value_or("absent");
    if (found != a[1])
      return Result::Fail("expect-store " + Printable(a[0]) + ": wanted " + Printable(a[1]) + ", found " + Printable(found));
    return Result::Ok();
  });
  // Writes a stored value as a damaged or edited save would hold it; the game
  // reads it at its next start (a NAME.restart.script).
  RegisterCommand("store-set", 2, 2, [](const Args& a) {
    SettingsStore* store = SettingsStore::CurrentOrNull();
    if (!store) return Result::Fail("store-set: no settings store is open");
    int number = 0;
    // The text chooses the stored type: 5 is saved as an integer, Neo as a string.
    if (ParseInt(a[1], number))
      store->SetInt(a[0], number);
    else
      store->SetString(a[0], a[1]);
    store->Save();
    return Result::Ok();
  });
  // Runs a command that must fail at once (a refused operation); the line fails if it does not.
  RegisterCommand("expect-fail", 1, -1, [this](const Args& a) {
    // LoadText checked only expect-fail's own arguments, so the inner command's name and argument
    // count are checked here, while the script runs. Such a mistake fails the line and does not
    // count as the expected failure.
    auto it = commands_.find(a[0]);
    if (it == commands_.end() || a[0] == "expect-fail") return Result::Fail("expect-fail: unknown command " + Quoted(a[0]));
    const Args inner(a.begin() + 1, a.end());
    if (std::string problem = ArgCountProblem(a[0], it->second, inner.size()); !problem.empty())
      return Result::Fail("expect-fail: " + problem);
    Result r = it->second.handler(inner);
    // A command that starts a wait also returns ok, so it counts as not having failed, and its
    // wait is dropped.
    if (r.ok) return Result::Fail("expect-fail " + Printable(a[0]) + ": the command did not fail");
    Log::Info("expected failure: " + r.error);
    return Result::Ok();
  });
  RegisterCommand("log", 0, -1, [](const Args& a) {
    std::string line;
    for (const auto& part : a) line += (line.empty() ? "" : " ") + part;
    Log::Info(line);
    return Result::Ok();
  });
}

// Words end at a space, tab or carriage return; the last keeps files with CRLF line ends working.
// A # starts a comment only where a word would begin, so a#b stays one word. A pair of quotes with
// nothing between them gives an empty word.
std::vector<std::string> ScriptRunner::Tokenize(const std::string& line, std::string& error) {
  std::vector<std::string> out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size() || line[i] == '#') break;
    std::string token;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        // A backslash takes the next character as it stands, so an escaped quote does not close
        // the text.
        if (c == '\\' && i < line.size()) {
          token += line[i++];
        } else if (c == '"') {
          closed = true;
          break;
        } else {
          token += c;
        }
      }
      if (!closed) {
        error = "unterminated quoted text";
        return {};
      }
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token += line[i++];
    }
    out.push_back(std::move(token));
  }
  return out;
}

// With limits 1 and -1 the message says 1 or more; with 2 and 4 it says 2 to 4.
std::string ScriptRunner::ArgCountProblem(const std::string& name, const Command& c, size_t argCount) {
  const int count = static_cast<int>(argCount);
  if (count >= c.minArgs && (c.maxArgs < 0 || count <= c.maxArgs)) return {};
  return Quoted(name) + " takes " + std::to_string(c.minArgs) +
         (c.maxArgs == c.minArgs ? "" : c.maxArgs < 0 ? " or more" : " to " + std::to_string(c.maxArgs)) +
         " arguments, found " + std::to_string(count);
}

bool ScriptRunner::LoadFile(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream text;
  text << in.rdbuf();
  return LoadText(text.str(), path, error);
}

bool ScriptRunner::LoadText(const std::string& text, const std::string& sourceName, std::string& error) {
  lines_.clear();
  source_ = sourceName;
  next_ = 0;
  finished_ = failed_ = false;
  waiting_ = nullptr;
  giveUp_ = nullptr;
  std::istringstream in(text);
  std::string raw;
  // Blank and comment lines are counted too, so the number matches the line in the file.
  for (int number = 1; std::getline(in, raw); ++number) {
    std::string tokenError;
    auto tokens = Tokenize(raw, tokenError);
    std::string where = sourceName + ":" + std::to_string(number) + ": ";
    if (!tokenError.empty()) {
      error = where + tokenError;
      return false;
    }
    if (tokens.empty()) continue;
    auto it = commands_.find(tokens[0]);
    if (it == commands_.end()) {
      error = where + "unknown command " + Quoted(tokens[0]);
      return false;
    }
    if (std::string problem = ArgCountProblem(tokens[0], it->second, tokens.size() - 1); !problem.empty()) {
      error = where + problem;
      return false;
    }
    lines_.push_back({number, tokens[0], Args(tokens.begin() + 1, tokens.end())});
  }
  return true;
}

void ScriptRunner::Advance() {
  if (finished_) return;
  if (waiting_) {
    if (!waiting_()) {
      // The condition is polled first, so a wait that has come true passes even if giveUp would
      // now report a failure.
      if (std::string why = giveUp_ ? giveUp_() : ""; !why.empty()) Fail(waitingLine_, why);
      return;
    }
    waiting_ = nullptr;
    giveUp_ = nullptr;
  }
  while (next_ < lines_.size()) {
    // next_ moves on before the handler runs, so after a wait Advance resumes with the following
    // line. The reference points into lines_, so a handler must not load a script into this
    // runner.
    const Line& line = lines_[next_++];
    Result r = commands_.at(line.command).handler(line.args);
    if (!r.ok) {
      Fail(line.number, r.error);
      return;
    }
    if (r.waitUntil) {
      waiting_ = std::move(r.waitUntil);
      giveUp_ = std::move(r.giveUp);
      waitingLine_ = line.number;
      return;
    }
  }
  finished_ = true;
}

void ScriptRunner::Fail(int lineNumber, const std::string& error) {
  failed_ = finished_ = true;
  failure_ = source_ + ":" + std::to_string(lineNumber) + ": " + error;
  Log::Error("script failed: " + failure_);
}

}  // namespace vantor
