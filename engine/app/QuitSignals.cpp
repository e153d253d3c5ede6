#include "engine/app/QuitSignals.h"

#include <SDL.h>

#include <csignal>

namespace vantor {
namespace {
volatile std::sig_atomic_t g_requested = 0;
constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

void OnSignal(int signal) {
  if (g_requested) {
    // Someone is waiting for the quit that is under way: stop now, reported as killed by that signal.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  g_requested = 1;
}
}  // namespace

void QuitSignals::Install() {
  // SDL would turn SIGINT and SIGTERM into a quit event of its own, but not SIGHUP nor a second signal.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = OnSignal;
  action.sa_flags = SA_RESTART;  // the store's and the driver's calls carry on undisturbed
  sigemptyset(&action.sa_mask);
  for (int signal : kSignals) sigaction(signal, &action, nullptr);
}

bool QuitSignals::requested() { return g_requested != 0; }

}  // namespace vantor
