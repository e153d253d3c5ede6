// Keys, named axes and pointers as the game reads them within one frame.
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace vantor {
namespace {

class InputTest : public ::testing::Test {
 protected:
  void SetUp() override { Input::Reset(); }
  void TearDown() override { Input::Reset(); }
};

TEST_F(InputTest, AxesCombineBothKeySetsAndTheStickWithinMinusOneToOne) {
  struct Case {
    std::vector<Key> held;
    Vec2 stick;
    float horizontal, vertical;
  };
  const Case cases[] = {
      {{Key::D}, {0, 0}, 1, 0},
      {{Key::Left}, {0, 0}, -1, 0},
      {{Key::A, Key::D}, {0, 0}, 0, 0},       // opposite keys cancel
      {{Key::D, Key::Right}, {0, 0}, 1, 0},   // both sets on one side still read 1
      {{Key::W, Key::Down}, {0, 0}, 0, 0},
      {{Key::S}, {0.4f, 0}, 0.4f, -1},
      {{Key::D}, {0.5f, 0.5f}, 1, 0.5f},      // clamped
      {{}, {-0.3f, 0.8f}, -0.3f, 0.8f},
  };
  for (const Case& c : cases) {
    Input::Reset();
    for (Key k : c.held) Input::QueueKey(k, true);
    Input::SetControllerAxes(c.stick);
    Input::BeginFrame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), c.vertical);
  }
  EXPECT_EQ(Input::GetAxis("Jump"), 0.0f);
}

TEST_F(InputTest, PressedAndReleasedLastOneFrameHeldLastsUntilRelease) {
  Input::QueueKey(Key::Space, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyDown(Key::Space));
  EXPECT_TRUE(Input::GetKey(Key::Space));
  Input::QueueKey(Key::Space, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetKeyUp(Key::Space));
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Space));
}

TEST_F(InputTest, KeyNamesRoundTrip) {
  for (int k = 1; k < static_cast<int>(Key::Count); ++k) {
    Key key = static_cast<Key>(k);
    EXPECT_EQ(Input::KeyFromName(Input::KeyName(key)), key);
  }
  EXPECT_EQ(Input::KeyFromName("w"), Key::W);
  EXPECT_EQ(Input::KeyFromName("Spacebar"), Key::Unknown);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A binding being chosen: the next key going down is held back from the game and kept once.
TEST_F(InputTest, ACaptureTakesTheNextKeyDownAndNothingElseSeesIt) {
  Input::QueueKey(Key::W, true);
  Input::BeginFrame();
  Input::CaptureNextKey(true);
  EXPECT_EQ(Input::TakeCapturedKey(), Key::Unknown);
  // W was already held when the capture began: its release is no answer, the next key down is.
  Input::QueueKey(Key::W, false);
  Input::QueueKey(Key::Return, true);
  Input::QueueKey(Key::Tab, true);
  Input::BeginFrame();
  EXPECT_FALSE(Input::capturing());
  EXPECT_FALSE(Input::GetKeyDown(Key::Return));
  EXPECT_FALSE(Input::GetKey(Key::Return));
  EXPECT_TRUE(Input::GetKeyDown(Key::Tab));  // after the capture ended, keys go on as before
  EXPECT_EQ(Input::TakeCapturedKey(), Key::Return);
  EXPECT_EQ(Input::TakeCapturedKey(), Key::Unknown);
  Input::QueueKey(Key::Return, false);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetKeyUp(Key::Return));
  // Ended before a key came: nothing is kept.
  Input::CaptureNextKey(true);
  Input::CaptureNextKey(false);
  Input::QueueKey(Key::Space, true);
  Input::BeginFrame();
  EXPECT_EQ(Input::TakeCapturedKey(), Key::Unknown);
  EXPECT_TRUE(Input::GetKeyDown(Key::Space));
}

TEST_F(InputTest, TheDriveAxesReadTheKeysGivenThem) {
  EXPECT_TRUE(Input::SetAxisKeys("Vertical", {Key::K, Key::Unknown}, {Key::I}));
  EXPECT_FALSE(Input::SetAxisKeys("Mouse X", {}, {}));
  Input::QueueKey(Key::I, true);
  Input::QueueKey(Key::W, true);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  Input::QueueKey(Key::I, false);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);  // W is no longer one of its keys
  Input::Reset();
  Input::QueueKey(Key::W, true);
  Input::BeginFrame();
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);  // the defaults again
}

TEST(InputPadTest, ButtonsAreDownForTheirFirstFrameHeldUntilReleasedAndNamed) {
  Input::Reset();
  Input::QueuePadButton(PadButton::Start, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::Start));
  EXPECT_TRUE(Input::GetPadButton(PadButton::Start));
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::East));
  // A repeated down while held is no new press.
  Input::QueuePadButton(PadButton::Start, true);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPadButtonDown(PadButton::Start));
  EXPECT_TRUE(Input::GetPadButton(PadButton::Start));
  // Down and up within one frame still counts as a press.
  Input::QueuePadButton(PadButton::Start, false);
  Input::QueuePadButton(PadButton::South, true);
  Input::QueuePadButton(PadButton::South, false);
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetPadButton(PadButton::Start));
  EXPECT_TRUE(Input::GetPadButtonDown(PadButton::South));
  EXPECT_FALSE(Input::GetPadButton(PadButton::South));
  EXPECT_EQ(Input::PadButtonFromName("DPadLeft"), PadButton::DPadLeft);
  EXPECT_EQ(Input::PadButtonFromName("dpadleft"), PadButton::Count);
  EXPECT_FALSE(Input::GetPadButton(PadButton::Count));
  Input::Reset();
}

// The south button boosts from its own events, whoever queues them: a real controller
// and a script take the same path; the trigger holds it too. It is not a key.
TEST(InputPadTest, TheSouthButtonHoldsTheBoostLikeTheTrigger) {
  Input::Reset();
  Input::QueuePadButton(PadButton::South, true);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetControllerBoostDown());
  EXPECT_TRUE(Input::GetControllerBoost());
  EXPECT_FALSE(Input::GetKey(Key::Space));
  Input::SetControllerBoost(true);  // the trigger as well: still one press
  Input::BeginFrame();
  EXPECT_FALSE(Input::GetControllerBoostDown());
  Input::QueuePadButton(PadButton::South, false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetControllerBoost());  // the trigger still holds it
  Input::SetControllerBoost(false);
  Input::BeginFrame();
  EXPECT_TRUE(Input::GetControllerBoostUp());
  EXPECT_FALSE(Input::GetControllerBoost());
  Input::Reset();
}

}  // namespace
}  // namespace vantor
