/*
 * Drives the game with seeded random input and judges it after each frame. The caller brackets
 * each frame with BeforeFrame, which ends due holds and may start one new act, and AfterFrame,
 * which runs the rules and settles the verdict. Both stamp lastBeat_, which the watchdog thread
 * compares with the real clock, while the acts are timed by Time::unscaledTime. Signal handlers
 * installed for the monkey's lifetime report a crash with the seed, then hand over to whatever
 * handled the signal before.
 */
#include "engine/app/Monkey.h"

#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <fmt/format.h>

#include "engine/app/Platform.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiAutomation.h"

namespace vantor {
namespace {

// What a crash prints: made ready before, since a signal handler may not format.
char g_crashLine[256];
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
struct sigaction g_previous[kCrashSignals.size()];

void OnCrash(int signal, siginfo_t* info, void* context) {
  const char* name = signal == SIGABRT ? "an abort" : "a fatal signal";
  char line[sizeof g_crashLine + 64];
  int n = std::snprintf(line, sizeof line, g_crashLine, name, signal);
  // snprintf returns the length the full text would have had, so the count is cut to what the
  // buffer holds.
  if (n > 0) (void)!::write(STDERR_FILENO, line, static_cast<size_t>(std::min<int>(n, sizeof line - 1)));
  // Then whatever handled it before (a sanitizer's report), or the default end.
  for (size_t i = 0; i < kCrashSignals.size(); ++i) {
    if (kCrashSignals[i] != signal) continue;
    // The earlier handler must be back in place before the raise below, or the signal would come
    // here again. A signal is blocked while its own handler runs, so the raised one is delivered
    // once this function returns.
    sigaction(signal, &g_previous[i], nullptr);
    if ((g_previous[i].sa_flags & SA_SIGINFO) && g_previous[i].sa_sigaction) {
      g_previous[i].sa_sigaction(signal, info, context);
    } else if (g_previous[i].sa_handler != SIG_IGN && g_previous[i].sa_handler != SIG_DFL &&
               g_previous[i].sa_handler) {
      g_previous[i].sa_handler(signal);
    }
    std::raise(signal);  // the previous handler returned: end as that signal would
  }
}

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Keys a player reaches for most; the rest of the keyboard is drawn as often as all of these.
constexpr std::array kCommonKeys = {Key::Up, Key::Down, Key::Left, Key::Right, Key::Space, Key::Return,
                                    Key::Escape, Key::Tab, Key::W, Key::A, Key::S, Key::D};

// Interface elements a pointer can act on: shown, hit-testable and with something taking the press.
std::vector<const GameObject*> PointerTargets() {
  std::vector<const GameObject*> targets;
  World* world = World::Current();
  if (!world) return targets;
  for (Graphic* g : world->FindObjectsOfType<Graphic>()) {
    if (!g->raycastTarget) continue;
    GameObject* o = &g->gameObject();
    if (!PointerRouter::HandlerFor(o, PointerEventKind::Down) && !PointerRouter::HandlerFor(o, PointerEventKind::Click) &&
        !PointerRouter::HandlerFor(o, PointerEventKind::BeginDrag))
      continue;
    Vec2 centre;
    // ScreenCenter returns an error text, so a non-empty result means there is no usable centre.
    // Elements centred off the screen are left out too, as a tap there would miss them.
    if (!UiAutomation::ScreenCenter(o, centre).empty()) continue;
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width || centre.y > Screen::height) continue;
    targets.push_back(o);
  }
  return targets;
}

}  // namespace

Monkey::Monkey(uint64_t seed, float seconds, Platform& platform)
    : seed_(seed), seconds_(seconds), platform_(platform), dice_(seed), lastBeat_(Now()) {
  // The seed is filled in now, while the doubled percent signs leave %s and %d for OnCrash. With
  // seed 42 an abort prints: an abort (signal 6) (seed 42). This must come before the handlers are
  // installed, since they read the buffer.
  std::snprintf(g_crashLine, sizeof g_crashLine,
                "monkey: broken rule \"no crash\": %%s (signal %%d) (seed %llu)\n",
                static_cast<unsigned long long>(seed));
  struct sigaction action {};
  action.sa_sigaction = OnCrash;
  action.sa_flags = SA_SIGINFO | SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &action, &g_previous[i]);
  watchdog_ = std::thread([this] { Watch(); });
  Log::Infof("monkey: {} s of random play with seed {}", seconds, seed);
}

Monkey::~Monkey() {
  // The watchdog sees the flag after its current sleep, so the join can take up to 200 ms. It must
  // be joined before the members it reads are destroyed.
  stop_ = true;
  watchdog_.join();
  for (size_t i = 0; i < kCrashSignals.size(); ++i) sigaction(kCrashSignals[i], &g_previous[i], nullptr);
  // Queues a release for every key and button still held, whether due or not.
  ReleaseHolds(true);
}

void Monkey::Watch() {
  while (!stop_) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Beats come from the main thread and are atomic. With a check every 200 ms, a hang is noticed
    // a little after kHangSeconds.
    if (Now() - lastBeat_.load() > kHangSeconds) {
      const std::string line = fmt::format("monkey: broken rule \"no hang\": a frame has not ended in {} s (seed {})\n",
                                           kHangSeconds, seed_);
      (void)!::write(STDERR_FILENO, line.data(), line.size());
      ::_exit(1);
    }
  }
}

void Monkey::AddRule(std::string name, Check check) { rules_.push_back({std::move(name), std::move(check)}); }

void Monkey::AddAction(float weight, Action action) { actions_list_.push_back({weight, std::move(action)}); }

// Draws from dice_, as do the other choices here. Adding or removing a draw shifts those after it,
// so a known seed would then play a different run.
float Monkey::Uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(dice_); }

void Monkey::BeforeFrame() {
  lastBeat_ = Now();
  const double now = Time::unscaledTime;
  // Poll returns true once a gesture is over, which removes it. This runs before the focus check,
  // so gestures are polled even while the window is away.
  std::erase_if(gestures_, [](const auto& g) { return g->Poll(); });
  if (focusBackAt_ >= 0.0) {
    // Holds and the stick wait too: what fell due while away is released on the first frame after
    // the focus returns.
    if (now < focusBackAt_) return;  // away: no input reaches the game
    platform_.SimulateFocus(true);
    focusBackAt_ = -1.0;
  }
  ReleaseHolds(false);
  if (stickUntil_ >= 0.0 && now >= stickUntil_) {
    Input::SetControllerAxes(Vec2(0.0f));
    stickUntil_ = -1.0;
  }
  if (now < nextActAt_) return;
  Act();
  ++actions_;
  // At most one act starts per frame, and the next follows 0.02 to 0.6 s later, about three a
  // second on average.
  nextActAt_ = now + Uniform(0.02f, 0.6f);
}

void Monkey::Act() {
  // The monkey's own acts and their weights, then the game's.
  enum { TapTarget, DragTarget, TapPoint, DragPoint, PressKey_, PadButton_, Stick, Focus, Own };
  // Weights are relative and sum to 92.5. If the game adds actions worth 7.5 in total, a tap on a
  // target has a 34 in 100 chance.
  std::vector<float> weights = {34, 8, 8, 5, 18, 12, 6, 1.5f};
  for (const auto& a : actions_list_) weights.push_back(a.weight);
  std::discrete_distribution<size_t> pick(weights.begin(), weights.end());
  const size_t chosen = pick(dice_);
  switch (chosen) {
    case TapTarget: TapOrDragTarget(false); break;
    case DragTarget: TapOrDragTarget(true); break;
    case TapPoint: TapOrDragPoint(false); break;
    case DragPoint: TapOrDragPoint(true); break;
    case PressKey_: PressKey(); break;
    case PadButton_: PressPadButton(); break;
    case Stick: MoveStick(); break;
    case Focus: LoseFocus(); break;
    default: actions_list_[chosen - Own].act(dice_); break;
  }
}

void Monkey::StartGesture(Vec2 from, Vec2 delta, float seconds) {
  // With all pointers in use the act is dropped, though BeforeFrame still counts it.
  if (static_cast<int>(gestures_.size()) >= kMaxGestures) return;
  const int id = kFirstPointerId + nextPointer_;
  // Ids run from 700 to 705 and start over, so the next gesture does not reuse the id just given
  // out.
  nextPointer_ = (nextPointer_ + 1) % (kMaxGestures * 2);
  gestures_.push_back(std::make_unique<PointerGesture>(id, from, delta, seconds));
  // The first poll happens in the frame of the act. Its result is ignored, so even a gesture of
  // zero length stays until the next BeforeFrame.
  gestures_.back()->Poll();
}

void Monkey::TapOrDragTarget(bool drag) {
  const auto targets = PointerTargets();
  // With nothing to hit, as on a screen without buttons, a random point is used instead.
  if (targets.empty()) return TapOrDragPoint(drag);
  const GameObject* target = targets[std::uniform_int_distribution<size_t>(0, targets.size() - 1)(dice_)];
  Vec2 centre;
  if (!UiAutomation::ScreenCenter(target, centre).empty()) return;
  // A drag moves up to a quarter of the longer side along each axis: 320 pixels on a 1280x720
  // screen.
  const float reach = 0.25f * static_cast<float>(std::max(Screen::width, Screen::height));
  if (drag)
    StartGesture(centre, Vec2(Uniform(-reach, reach), Uniform(-reach, reach)), Uniform(0.05f, 1.5f));
  else
    StartGesture(centre, Vec2(0.0f), Uniform(0.0f, 0.3f));
}

void Monkey::TapOrDragPoint(bool drag) {
  const float w = static_cast<float>(Screen::width), h = static_cast<float>(Screen::height);
  const Vec2 at(Uniform(0.0f, w), Uniform(0.0f, h));
  if (drag)
    StartGesture(at, Vec2(Uniform(-w, w), Uniform(-h, h)) * 0.5f, Uniform(0.05f, 2.0f));
  else
    StartGesture(at, Vec2(0.0f), Uniform(0.0f, 0.3f));
}

void Monkey::PressKey() {
  Key key;
  if (std::bernoulli_distribution(0.5)(dice_))
    key = kCommonKeys[std::uniform_int_distribution<size_t>(0, kCommonKeys.size() - 1)(dice_)];
  else
    key = static_cast<Key>(std::uniform_int_distribution<int>(1, static_cast<int>(Key::Count) - 1)(dice_));
  // A key already down belongs to an earlier hold; a second one would release it twice.
  if (Input::GetKey(key)) return;
  Input::QueueKey(key, true);
  // Even a hold of 0 s lasts until the next BeforeFrame, because due releases are handled before
  // the act.
  holds_.push_back({Time::unscaledTime + Uniform(0.0f, 2.0f), false, static_cast<int>(key)});
}

void Monkey::PressPadButton() {
  const auto button =
      static_cast<PadButton>(std::uniform_int_distribution<int>(0, static_cast<int>(PadButton::Count) - 1)(dice_));
  if (Input::GetPadButton(button)) return;
  Input::QueuePadButton(button, true);
  holds_.push_back({Time::unscaledTime + Uniform(0.0f, 1.5f), true, static_cast<int>(button)});
}

void Monkey::MoveStick() {
  Input::SetControllerAxes(Vec2(Uniform(-1.0f, 1.0f), Uniform(-1.0f, 1.0f)));
  // There is one deadline for the stick, so a new move replaces the position and time of the one
  // before.
  stickUntil_ = Time::unscaledTime + Uniform(0.1f, 3.0f);
}

void Monkey::LoseFocus() {
  platform_.SimulateFocus(false);
  // A value of 0 or more marks the window as away and makes BeforeFrame hold back new acts.
  focusBackAt_ = Time::unscaledTime + Uniform(0.1f, 3.0f);
}

void Monkey::ReleaseHolds(bool all) {
  const double now = Time::unscaledTime;
  // The predicate queues the release as it lets the entry go, so each hold is released exactly
  // once.
  std::erase_if(holds_, [&](const Hold& h) {
    if (!all && now < h.releaseAt) return false;
    if (h.pad)
      Input::QueuePadButton(static_cast<PadButton>(h.which), false);
    else
      Input::QueueKey(static_cast<Key>(h.which), false);
    return true;
  });
}

void Monkey::AfterFrame() {
  lastBeat_ = Now();
  if (finished_) return;
  // Rules run before the time check, so one broken in the final frame still fails the run.
  for (const Rule& rule : rules_) {
    if (std::string what = rule.check(); !what.empty()) {
      Break(rule.name, what);
      return;
    }
  }
  if (Time::unscaledTime >= seconds_ - 1e-6f) {
    finished_ = true;
    std::printf("monkey: %.0f s with seed %llu, %lld random acts: every rule held\n", static_cast<double>(seconds_),
                static_cast<unsigned long long>(seed_), actions_);
    std::fflush(stdout);
  }
}

void Monkey::Break(const std::string& name, const std::string& what) {
  // Ends the rule checks for good; the non-empty broken_ set next is what makes failed() true and
  // the exit code 1.
  finished_ = true;
  broken_ = fmt::format("broken rule \"{}\": {} (seed {}, after {:.2f} s)", name, what, seed_, Time::unscaledTime);
  Log::Error("monkey: " + broken_);
}

}  // namespace vantor
