/*
 * Lets the Monkey play a small canvas on a headless platform, with no window. The Fixture ties
 * world, platform and canvas together, and its Play runs the frame loop until the monkey finishes.
 * The tests look at where the taps land, whether a seed repeats its play, how a broken rule ends
 * the run, and what a loss of focus does to held input.
 */
#include <gtest/gtest.h>

#include "engine/app/Monkey.h"
#include "engine/app/Platform.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

class FocusRecorder : public Component {
 public:
  int lost = 0, regained = 0;
  void OnApplicationFocus(bool hasFocus) override { ++(hasFocus ? regained : lost); }
};

// The order of the members matters: the canvas is built in tw's world, so tw comes first, and it
// is destroyed last.
struct Fixture {
  TestWorld tw;
  HeadlessPlatform platform;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  Fixture() { platform.Attach(tw.world()); }

  // A small button in a corner, where random screen points seldom land.
  Button* AddButton(const std::string& name, Vec2 at, int& clicks) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, &canvas->transform());
    rt->Place({0, 0}, at, {60, 60});
    rt->gameObject().AddComponent<Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    // The counter is captured by reference, so it has to outlive the clicks on this button.
    b->onClick.AddListener([&clicks] { ++clicks; });
    return b;
  }
  // The application's loop with the monkey in it; the number of frames run.
  int Play(Monkey& monkey, int maxFrames = 100000) {
    // The frame count also stops a monkey that never finishes. Events are pumped before the monkey
    // acts, and its AfterFrame follows the world's step.
    int frames = 0;
    while (!monkey.finished() && frames < maxFrames) {
      platform.PumpEvents();
      monkey.BeforeFrame();
      tw.StepFrames(1);
      monkey.AfterFrame();
      ++frames;
    }
    return frames;
  }
};

// How often the monkey's taps reach a shown button, and never a hidden one, for a seed.
int ClicksOnShownButton(uint64_t seed, int& hiddenClicks) {
  Fixture f;
  int clicks = 0;
  f.AddButton("Shown", {20, 20}, clicks);
  f.AddButton("Hidden", {1800, 1000}, hiddenClicks)->gameObject().SetActive(false);
  Monkey monkey(seed, 30.0f, f.platform);
  f.Play(monkey);
  EXPECT_FALSE(monkey.failed()) << monkey.verdict();
  // Guards against a monkey that hardly acts, for which a hidden button without clicks would prove
  // nothing.
  EXPECT_GT(monkey.actions(), 30);
  return clicks;
}

TEST(MonkeyTest, TapsTheShownPointerTargetsAndPlaysTheSameForTheSameSeed) {
  int hidden = 0;
  const int first = ClicksOnShownButton(5, hidden);
  EXPECT_GT(first, 3);
  EXPECT_EQ(hidden, 0);
  // Each call builds a fresh world, so equal counts come from the seed and not from state left
  // behind.
  EXPECT_EQ(ClicksOnShownButton(5, hidden), first);
}

TEST(MonkeyTest, StopsAtTheFirstBrokenRuleNamingItAndTheSeed) {
  Fixture f;
  Monkey monkey(42, 60.0f, f.platform);
  int laterChecks = 0;
  // An empty string means the rule holds; any other text breaks it and appears in the verdict.
  monkey.AddRule("early", [] { return Time::unscaledTime > 1.0f ? std::string("too late") : std::string(); });
  monkey.AddRule("later", [&laterChecks] {
    ++laterChecks;
    return std::string();
  });
  const int frames = f.Play(monkey);
  EXPECT_TRUE(monkey.failed());
  EXPECT_EQ(monkey.exitCode(), 1);
  EXPECT_NE(monkey.verdict().find("broken rule \"early\": too late (seed 42"), std::string::npos) << monkey.verdict();
  EXPECT_LT(frames, 70);  // stopped just past one second, not at sixty
  // Rules are checked in the order they were added, and the first broken one ends the check. On
  // the last frame "early" breaks before "later" is reached: 61 frames would give 60 checks.
  EXPECT_EQ(laterChecks, frames - 1);
}

TEST(MonkeyTest, AFocusLostReleasesWhatWasHeldAndReachesEveryComponent) {
  Fixture f;
  auto* recorder = f.tw.Create("Recorder")->AddComponent<FocusRecorder>();
  Input::QueueKey(Key::W, true);
  Input::QueuePointerDown(3, {100, 100});
  // This frame makes the key and the pointer held, so that the focus loss has something to
  // release.
  f.tw.StepFrames(1);
  f.platform.SimulateFocus(false);
  EXPECT_EQ(recorder->lost, 0);  // delivered with the platform's events, as a window's notice is
  f.platform.PumpEvents();
  f.tw.StepFrames(1);
  EXPECT_EQ(recorder->lost, 1);
  EXPECT_FALSE(Input::GetKey(Key::W));
  // A released pointer can still be found during the frame of its release.
  ASSERT_NE(Input::FindPointer(3), nullptr);
  EXPECT_TRUE(Input::FindPointer(3)->releasedThisFrame);
  f.platform.SimulateFocus(true);
  f.platform.PumpEvents();
  // No frame is stepped here: pumping the events is enough to deliver the notice.
  EXPECT_EQ(recorder->regained, 1);
}

}  // namespace
}  // namespace vantor
