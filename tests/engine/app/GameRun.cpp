/*
 * Starts the game in a child process, gathers both its output streams through one pipe until that
 * closes, and turns the wait status into an exit code. The three public runners share Run and
 * differ only in the file size limit or the KillPlan they hand it.
 */
#include "tests/engine/app/GameRun.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace vantor::testing {

namespace {
using Clock = std::chrono::steady_clock;

// When to signal the game: `after` seconds past the first output holding `line`
// (at once past `giveUp` seconds without it), each signal `between` seconds after the last.
struct KillPlan {
  std::string line;
  double after = 0.0;
  double giveUp = 0.0;
  // RunGameKilledAfterLine leaves this out of its initializer and so gets the single SIGKILL.
  std::vector<int> signals{SIGKILL};
  double between = 0.0;
};

GameRun Run(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit, std::optional<KillPlan> plan) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  pid_t pid = fork();
  if (pid == 0) {
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    if (fileSizeLimit) {
      // An ignored signal stays ignored across execv, as the limit stays set, so a write past the
      // limit returns an error instead of ending the game.
      signal(SIGXFSZ, SIG_IGN);
      rlimit r{};
      getrlimit(RLIMIT_FSIZE, &r);
      r.rlim_cur = *fileSizeLimit;
      setrlimit(RLIMIT_FSIZE, &r);
    }
    std::vector<char*> argv{const_cast<char*>(VANTOR_BINARY_PATH)};
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails. _exit skips the exit handlers and buffered output copied from
    // the test process.
    _exit(127);
  }
  // While the parent holds a write end open, read would never report the end of the output.
  close(fds[1]);
  GameRun run;
  auto deadline = Clock::now() + std::chrono::duration<double>(plan ? plan->giveUp : 0.0);
  bool lineSeen = false, killed = false;
  char buf[4096];
  for (;;) {
    if (plan && !killed) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
      pollfd p{fds[0], POLLIN, 0};
      // Waits for output no longer than the deadline, which is giveUp from the start until the
      // line is seen and `after` from then on.
      if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) == 0) {
        for (size_t i = 0; i < plan->signals.size(); ++i) {
          if (i > 0) std::this_thread::sleep_for(std::chrono::duration<double>(plan->between));
          kill(pid, plan->signals[i]);
        }
        // From here the loop only reads, with no time limit, until the pipe closes; that lets a
        // game that handles the signal finish by itself.
        killed = true;
        continue;
      }
    }
    ssize_t n = read(fds[0], buf, sizeof buf);
    if (n <= 0) break;
    run.output.append(buf, static_cast<size_t>(n));
    // Searches all the output so far, as the line may be split between two reads. lineSeen keeps a
    // repeat from moving the deadline.
    if (plan && !lineSeen && run.output.find(plan->line) != std::string::npos) {
      lineSeen = true;
      deadline = Clock::now() + std::chrono::duration<double>(plan->after);
    }
  }
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A game ended by SIGKILL, signal 9, gives 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}
}  // namespace

GameRun RunGame(const std::vector<std::string>& args, std::optional<rlim_t> fileSizeLimit) {
  return Run(args, fileSizeLimit, {});
}

GameRun RunGameKilledAfterLine(const std::vector<std::string>& args, const std::string& line, double seconds,
                               double giveUp) {
  return Run(args, {}, KillPlan{line, seconds, giveUp});
}

GameRun RunGameSignalledAfterLine(const std::vector<std::string>& args, const std::string& line, double seconds,
                                  const std::vector<int>& signals, double between, double giveUp) {
  return Run(args, {}, KillPlan{line, seconds, giveUp, signals, between});
}

size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  // Stepping on by one character counts overlapping matches too: "aa" occurs twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::string WriteScript(const std::string& folder, const std::string& text) {
  std::string path = folder + "/run.script";
  // The temporary stream closes at the end of this statement, so the text is written out before
  // the path is returned.
  std::ofstream(path) << text;
  return path;
}

}  // namespace vantor::testing
