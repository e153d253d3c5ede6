#pragma once
// Plays by random input through the paths a player's input takes: taps and drags
// on the pointer targets shown and on random screen points, keys, controller
// buttons and stick, the window's focus lost and regained; the game adds its own
// random acts (AddAction). After every frame it checks its rules (AddRule) and
// stops at the first one broken; a crash and a frame that never ends are rules of
// its own. Every verdict names the seed, so a run can be played again with it.
// Its dice are its own: the game's random draws stay as in any run of that seed.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/input/Input.h"

namespace vantor {

class Platform;
class PointerGesture;

class Monkey {
 public:
  // Empty while the rule holds; otherwise what is wrong.
  using Check = std::function<std::string()>;
  using Action = std::function<void(std::mt19937_64& dice)>;

  // A frame that has not ended after this many real seconds is taken for a hang.
  static constexpr double kHangSeconds = 60.0;
  // Most pointers the monkey holds at once (several fingers).
  static constexpr int kMaxGestures = 3;
  static constexpr int kFirstPointerId = 700;

  Monkey(uint64_t seed, float seconds, Platform& platform);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  void AddRule(std::string name, Check check);
  // A random act of the game's, drawn with this weight among the monkey's own.
  void AddAction(float weight, Action action);

  // Before each frame's step: releases what is due and, when its moment has come, acts.
  void BeforeFrame();
  // After each frame: every rule, in the order added.
  void AfterFrame();

  bool finished() const { return finished_; }
  bool failed() const { return !broken_.empty(); }
  // "broken rule "NAME": WHAT (seed S, after T s)", or empty.
  const std::string& verdict() const { return broken_; }
  int exitCode() const { return failed() ? 1 : 0; }
  uint64_t seed() const { return seed_; }
  long long actions() const { return actions_; }

 private:
  struct Rule {
    std::string name;
    Check check;
  };
  struct WeightedAction {
    float weight;
    Action act;
  };
  struct Hold {
    double releaseAt;
    bool pad;
    int which;  // a Key or a PadButton
  };

  void Act();
  void TapOrDragTarget(bool drag);
  void TapOrDragPoint(bool drag);
  void StartGesture(Vec2 from, Vec2 delta, float seconds);
  void PressKey();
  void PressPadButton();
  void MoveStick();
  void LoseFocus();
  void ReleaseHolds(bool all);
  float Uniform(float a, float b);
  void Break(const std::string& name, const std::string& what);
  void Watch();

  uint64_t seed_;
  float seconds_;
  Platform& platform_;
  std::mt19937_64 dice_;
  std::vector<Rule> rules_;
  std::vector<WeightedAction> actions_list_;
  std::vector<std::unique_ptr<PointerGesture>> gestures_;
  std::vector<Hold> holds_;
  double nextActAt_ = 0.0;
  double stickUntil_ = -1.0;
  double focusBackAt_ = -1.0;  // >= 0 while the window is away
  long long actions_ = 0;
  int nextPointer_ = 0;
  bool finished_ = false;
  std::string broken_;

  // The hang watchdog: a thread that sees whether frames keep ending.
  std::atomic<double> lastBeat_;
  std::atomic<bool> stop_{false};
  std::thread watchdog_;
};

}  // namespace vantor
