// SDL events, made up here, become the engine's keys, pointers and controller input.
#include <gtest/gtest.h>

#include "engine/platform/SdlInput.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

// Only the scancode is filled in and the key symbol stays zero, so the tests below pass only if
// keys are looked up by their position on the keyboard.
SDL_Event KeyEvent(SDL_Scancode code, bool down, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.scancode = code;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event MouseButton(int x, int y, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event MouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downward, so y =
// 0.9 is near the bottom edge.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// Axis values are signed 16-bit, -32768 to 32767, and a stick pushed up gives a negative y.
SDL_Event Axis(SDL_GameControllerAxis axis, Sint16 value) {
  SDL_Event e{};
  e.type = SDL_CONTROLLERAXISMOTION;
  e.caxis.axis = static_cast<Uint8>(axis);
  e.caxis.value = value;
  return e;
}

SDL_Event Button(SDL_GameControllerButton button, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
  e.cbutton.button = static_cast<Uint8>(button);
  return e;
}

class SdlInputTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;  // resets the input state
  SdlInput input;
  // All events of one call land in the same frame, since the single step comes after the loop. The
  // "this frame" flags read afterwards therefore describe that whole group. Handle must also
  // accept each event, even one that changes nothing.
  void Feed(std::initializer_list<SDL_Event> events) {
    for (const SDL_Event& e : events) EXPECT_TRUE(input.Handle(e));
    tw.StepFrames(1);
  }
};

TEST_F(SdlInputTest, KeysByPositionWithRepeatsIgnored) {
  // W and the left arrow belong to different axes, so both can be read after one frame, each
  // already at its full value.
  Feed({KeyEvent(SDL_SCANCODE_W, true), KeyEvent(SDL_SCANCODE_LEFT, true)});
  EXPECT_TRUE(Input::GetKeyDown(Key::W));
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  // A repeat keeps the key held but must not count as a second press, or an action bound to
  // GetKeyDown would fire again while the key stays down.
  Feed({KeyEvent(SDL_SCANCODE_W, true, true)});
  EXPECT_TRUE(Input::GetKey(Key::W));
  EXPECT_FALSE(Input::GetKeyDown(Key::W));
  Feed({KeyEvent(SDL_SCANCODE_W, false)});
  EXPECT_TRUE(Input::GetKeyUp(Key::W));
  EXPECT_FALSE(Input::GetKey(Key::W));

  // SDL numbers the digit row 1 to 9 and then 0, so 0 needs its own check beside the two ends 1
  // and 9. Caps Lock stands for the keys without a counterpart, which map to Unknown.
  const std::pair<SDL_Scancode, Key> table[] = {
      {SDL_SCANCODE_A, Key::A},        {SDL_SCANCODE_Z, Key::Z},     {SDL_SCANCODE_0, Key::Alpha0},
      {SDL_SCANCODE_1, Key::Alpha1},   {SDL_SCANCODE_9, Key::Alpha9}, {SDL_SCANCODE_SPACE, Key::Space},
      {SDL_SCANCODE_F12, Key::F12},    {SDL_SCANCODE_UP, Key::Up},   {SDL_SCANCODE_RSHIFT, Key::RightShift},
      {SDL_SCANCODE_CAPSLOCK, Key::Unknown},
  };
  for (auto [code, key] : table) EXPECT_EQ(SdlInput::KeyFromScancode(code), key) << SDL_GetScancodeName(code);
}

TEST_F(SdlInputTest, MouseBecomesPointerInDrawablePixelsFromBottomLeft) {
  input.SetSurface(640, 360, 1280, 720);  // a high-DPI window: two pixels a unit
  Feed({MouseMotion(100, 60)});
  // x = 100 * 2 = 200. SDL measures y from the top, so 60 units are 120 pixels down, and 720 - 120
  // = 600 from the bottom.
  EXPECT_EQ(Input::mousePosition(), Vec2(200, 600));
  Feed({MouseButton(100, 60, true), MouseMotion(110, 60)});
  const Pointer* p = Input::FindPointer(Input::kMousePointerId);
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->pressedThisFrame);
  EXPECT_EQ(p->position, Vec2(220, 600));
  // The pointer went from x = 200 to 220, and 20 pixels of travel make one unit of the axis.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 20.0f / 20.0f);
  // No motion event comes before this release, so the pointer must take its last position from the
  // button event itself. y = 0 is the top edge, which becomes 720.
  Feed({MouseButton(110, 0, false)});
  EXPECT_TRUE(Input::FindPointer(Input::kMousePointerId)->releasedThisFrame);
  EXPECT_EQ(Input::FindPointer(Input::kMousePointerId)->position, Vec2(220, 720));
}

TEST_F(SdlInputTest, TwoFingersAreTwoPointersWhoseIdsComeBack) {
  input.SetSurface(1000, 500, 1000, 500);
  const SDL_FingerID stickFinger = 9001, boostFinger = 42;
  // The first finger lands at x = 0.1 * 1000 = 100 and y = (1 - 0.9) * 500 = 50, which the
  // distance check below allows a small rounding error.
  Feed({Finger(SDL_FINGERDOWN, stickFinger, 0.1f, 0.9f), Finger(SDL_FINGERDOWN, boostFinger, 0.9f, 0.8f)});
  ASSERT_EQ(Input::pointers().size(), 2u);
  // The ids are kept because later frames look the pointers up by id, whatever their place in the
  // list.
  int stick = Input::pointers()[0].id, boost = Input::pointers()[1].id;
  EXPECT_NE(stick, boost);
  EXPECT_GE(std::min(stick, boost), 0);  // never the mouse's id
  EXPECT_NEAR(glm::distance(Input::pointers()[0].position, Vec2(100, 50)), 0.0f, 1e-3f);
  // From 0.1 to 0.2 of a width of 1000 is a move of 100 pixels. The other finger sent nothing, so
  // its delta has to be zero.
  Feed({Finger(SDL_FINGERMOTION, stickFinger, 0.2f, 0.9f)});
  EXPECT_NEAR(glm::distance(Input::FindPointer(stick)->delta, Vec2(100, 0)), 0.0f, 1e-3f);
  EXPECT_EQ(Input::FindPointer(boost)->delta, Vec2(0, 0));
  Feed({Finger(SDL_FINGERUP, stickFinger, 0.2f, 0.9f)});
  EXPECT_TRUE(Input::FindPointer(stick)->releasedThisFrame);
  EXPECT_TRUE(Input::FindPointer(boost)->held);
  Feed({Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f)});
  EXPECT_EQ(Input::pointers().back().id, stick);  // the freed id is used again
  Feed({Finger(SDL_FINGERMOTION, 12345, 0.5f, 0.5f)});  // a finger never seen going down
  // The two left are the boost finger and finger 7; the unknown finger's motion made no pointer.
  EXPECT_EQ(Input::pointers().size(), 2u);
}

TEST_F(SdlInputTest, ControllerStickFeedsAxesAndSouthOrTriggerBoosts) {
  // The 16-bit range is lopsided, yet both of its ends must come out as exactly 1 in size.
  Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, 32767), Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Vertical"), 1.0f);  // pushed away from the player is up
  // 3000 of 32767 is about 0.09 of the full throw.
  Feed({Axis(SDL_CONTROLLER_AXIS_LEFTX, 3000), Axis(SDL_CONTROLLER_AXIS_LEFTY, 0)});
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // inside the dead zone
  Feed({Button(SDL_CONTROLLER_BUTTON_A, true)});
  EXPECT_TRUE(Input::GetControllerBoostDown());
  // Button and trigger swap within one frame. Boost is held while either is down, so no release
  // may be reported until both are up.
  Feed({Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), Button(SDL_CONTROLLER_BUTTON_A, false)});
  EXPECT_TRUE(Input::GetControllerBoost());  // the trigger still holds it
  EXPECT_FALSE(Input::GetControllerBoostUp());
  Feed({Axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0)});
  EXPECT_TRUE(Input::GetControllerBoostUp());
}

TEST_F(SdlInputTest, LosingFocusReleasesWhatIsHeld) {
  Feed({KeyEvent(SDL_SCANCODE_D, true), MouseButton(10, 10, true), Finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f)});
  // ReleaseAll is called directly and not through Feed, so the frame has to be stepped by hand
  // before the releases can be seen.
  input.ReleaseAll();
  tw.StepFrames(1);
  EXPECT_TRUE(Input::GetKeyUp(Key::D));
  EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0.0f);
  for (const Pointer& p : Input::pointers()) EXPECT_TRUE(p.releasedThisFrame) << p.id;
}

}  // namespace
}  // namespace vantor
