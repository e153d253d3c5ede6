/*
 * Plays short sequences of touches, keys and controller boost against a hold button and checks
 * ButtonIsHolding afterwards. Touches call the button's handlers directly, while keys and the
 * controller go through Input and reach the button when a frame is stepped. The last event decides
 * the state, whichever source it came from, and isControl settles whether keys count.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "game/controls/KeyBindings.h"
#include "game/controls/VantorCustomButtonController.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// One step of a hold-button story: finger and Space events queued for a frame.
struct Step {
  // SpaceTap puts press and release into one frame; SpaceDown followed by SpaceUp spreads them
  // over two.
  enum Kind { FingerDown, FingerUp, SpaceDown, SpaceUp, SpaceTap } kind;
};

struct HoldCase {
  const char* what;
  bool isControl;
  std::vector<Step::Kind> steps;
  bool heldAfter;
};

TEST(VantorCustomButtonController, HoldCases) {
  const HoldCase cases[] = {
      {"Space release wins over a finger still down", true, {Step::FingerDown, Step::SpaceDown, Step::SpaceUp}, false},
      {"the finger's later release changes nothing", true,
       {Step::FingerDown, Step::SpaceDown, Step::SpaceUp, Step::FingerUp}, false},
      {"Space holds", true, {Step::SpaceDown}, true},
      {"Space pressed and released within one frame", true, {Step::SpaceTap}, false},
      {"without control a touch still holds", false, {Step::FingerDown}, true},
      {"without control Space is ignored", false, {Step::SpaceDown}, false},
      {"without control a Space release is ignored too", false, {Step::FingerDown, Step::SpaceDown, Step::SpaceUp},
       true},
  };
  for (const HoldCase& c : cases) {
    // A new world and button per case, so no hold carries over from the row before.
    testing::TestWorld tw;
    auto* button = tw.Create("Boost")->AddComponent<VantorCustomButtonController>();
    button->isControl = c.isControl;
    PointerEventData finger;
    for (Step::Kind step : c.steps) {
      switch (step) {
        case Step::FingerDown: button->OnPointerDown(finger); break;
        case Step::FingerUp: button->OnPointerUp(finger); break;
        case Step::SpaceDown: Input::QueueKey(Key::Space, true); break;
        case Step::SpaceUp: Input::QueueKey(Key::Space, false); break;
        case Step::SpaceTap:
          Input::QueueKey(Key::Space, true);
          Input::QueueKey(Key::Space, false);
          break;
      }
      // One frame per step keeps the events in order: in the first row the finger holds in frame
      // 1, Space goes down in frame 2 and its release in frame 3 ends the hold.
      tw.StepFrames(1);
    }
    EXPECT_EQ(button->ButtonIsHolding, c.heldAfter) << c.what;
  }
}

// The controller boosts whatever key the boost is bound to: with B as the boost and
// Space driving up, the trigger still holds the button and Space no longer does.
TEST(VantorCustomButtonController, ControllerBoostsWhateverKeyTheBoostHas) {
  testing::TestWorld tw;
  auto* bindings = tw.Create("Keys")->AddComponent<KeyBindings>();
  // Boost gives up Space here, so the next Bind finds it free and swaps nothing back into Boost.
  bindings->Bind(KeyBindings::Boost, 0, Key::B);
  bindings->Bind(KeyBindings::DriveUp, 0, Key::Space);
  auto* button = tw.Create("Boost")->AddComponent<VantorCustomButtonController>();
  Input::SetControllerBoost(true);
  tw.StepFrames(1);
  EXPECT_TRUE(button->ButtonIsHolding);
  Input::SetControllerBoost(false);
  tw.StepFrames(1);
  EXPECT_FALSE(button->ButtonIsHolding);
  // Space now belongs to DriveUp, so a button that still watched the default key would fail here.
  Input::QueueKey(Key::Space, true);
  tw.StepFrames(1);
  EXPECT_FALSE(button->ButtonIsHolding);
  Input::QueueKey(Key::Space, false);
  Input::QueueKey(Key::B, true);
  tw.StepFrames(1);
  EXPECT_TRUE(button->ButtonIsHolding);
  Input::QueueKey(Key::B, false);
  tw.StepFrames(1);
}

}  // namespace
}  // namespace vantor::game
