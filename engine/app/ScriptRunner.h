#pragma once
// Automation scripts: one command a line, run between frames.
//   wait 1.5          frames 10          expect-active Canvas/GaragePanel true
//   store PLAYER_MONEY                   expect-store PLAYER_MONEY 2500
//   log "text"        # comments and blank lines are skipped
//   store-set CURRENT_CAR_INDEX 5        (a stored value, as an edited save holds it)
//   expect-fail call MasterPlayerManager ShowColor 9   (the command must fail at once)
//   expect-within 5 MasterManager killedEnemyCount 1   (waits up to 5 s for the value)
// A failed expectation prints the line, the wanted and the found value and
// makes the run exit non-zero. Other modules add their commands.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace vantor {

class ScriptRunner {
 public:
  using Args = std::vector<std::string>;
  struct Result {
    bool ok = true;
    std::string error;               // with ok false: what went wrong
    std::function<bool()> waitUntil; // polled before each later frame; the next line runs once it is true
    // While waiting: empty, or why the wait has failed (the run then fails on this line).
    std::function<std::string()> giveUp;
    static Result Ok() { return {}; }
    static Result Fail(std::string message) { return {false, std::move(message), {}, {}}; }
    static Result Until(std::function<bool()> f, std::function<std::string()> giveUp = {}) {
      return {true, {}, std::move(f), std::move(giveUp)};
    }
  };
  using Handler = std::function<Result(const Args&)>;

  ScriptRunner();
  // Arguments exclude the command word; maxArgs -1 means any number.
  void RegisterCommand(const std::string& name, int minArgs, int maxArgs, Handler handler);

  // False with a message naming the file and line for an unknown command or bad arguments.
  bool LoadFile(const std::string& path, std::string& error);
  bool LoadText(const std::string& text, const std::string& sourceName, std::string& error);

  // Runs lines until one waits or the script ends. Call once before each frame.
  void Advance();
  bool finished() const { return finished_; }
  bool failed() const { return failed_; }
  const std::string& failure() const { return failure_; }

  static std::vector<std::string> Tokenize(const std::string& line, std::string& error);

 private:
  struct Line {
    int number;
    std::string command;
    Args args;
  };
  struct Command {
    int minArgs, maxArgs;
    Handler handler;
  };
  void RegisterCoreCommands();
  static std::string ArgCountProblem(const std::string& name, const Command& command, size_t argCount);
  void Fail(int lineNumber, const std::string& error);

  std::map<std::string, Command> commands_;
  std::vector<Line> lines_;
  std::string source_;
  size_t next_ = 0;
  std::function<bool()> waiting_;
  std::function<std::string()> giveUp_;
  int waitingLine_ = 0;
  bool finished_ = false;
  bool failed_ = false;
  std::string failure_;
};

// Numbers in scripts are read strictly (engine/core/TextValue.h) and must lie from
// min to max. The result is empty, or an error naming the word:
// "'nan' is not a number of seconds from 0 to 86400".
std::string ParseNumber(const std::string& word, double min, double max, const char* what, double& out);
std::string ParseWholeNumber(const std::string& word, int min, int max, const char* what, int& out);

// The ranges commands accept.
inline constexpr double kScriptMaxSeconds = 24.0 * 60.0 * 60.0;  // a day of game time
inline constexpr double kScriptMaxDistance = 65536.0;             // pixels or interface units, far beyond a screen

}  // namespace vantor
