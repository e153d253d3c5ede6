#pragma once
// SIGTERM, SIGINT and SIGHUP ask the game to quit as the player would: the frame
// loop ends, saves are written and the data folder's lock is released. A second
// one ends the process at once.
namespace vantor {

class QuitSignals {
 public:
  // Call once, early: before the window opens (SDL's own handlers stay off).
  static void Install();
  static bool requested();
};

}  // namespace vantor
