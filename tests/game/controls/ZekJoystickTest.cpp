/*
 * Drives the joystick variants by touch, keys and controller and checks the reading, the handle
 * and the place of the background. The fixture builds a small canvas, lets a test set the stick's
 * fields, then runs one frame so the stick can set itself up. Most touches call the stick's
 * handlers directly with screen positions; the last test sends them through Input and the
 * interface instead. Pulls are given in background radii, so a pull of 1 is 128 px and reads as 1
 * when there is no dead zone.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/UiObjects.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekDynamicJoystick.h"
#include "game/controls/ZekFloatingJoystick.h"
#include "game/controls/ZekVariableJoystick.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

constexpr float kRadius = 128.0f;  // background 256 px wide on a 1920x1080 screen: scale factor 1

// A stick on an overlay canvas: an 800x600 touch area at the bottom left with a
// 256 px background centred at (300, 300) and a handle inside it.
template <class Stick>
struct StickFixture {
  // Members are built in the order they are declared: the world, the canvas, then each element
  // under its parent. Moving one above its parent would use a pointer not yet set.
  testing::TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* area = ui::CreateElement(tw.world(), "Stick", &canvas->transform());
  RectTransform* background = ui::CreateElement(tw.world(), "Background", &area->transform());
  RectTransform* handle = ui::CreateElement(tw.world(), "Handle", &background->transform());
  Stick* stick = nullptr;

  // The author callback runs after the stick has its background and handle but before the first
  // frame, so its values are there when the stick sets itself up. Values set after construction
  // miss that step.
  explicit StickFixture(const std::function<void(Stick&)>& author = nullptr) {
    area->Place({0, 0}, {0, 0}, {800, 600});
    area->gameObject().AddComponent<Image>()->color = Color(0, 0, 0, 0);
    background->Place({0, 0}, {300, 300}, {256, 256});  // the pivot moves to the centre on the first frame
    // Placed off centre on purpose, so that a handle found at (0, 0) after the first frame shows
    // that the stick moved it.
    handle->Place({0, 0}, {10, 10}, {100, 100});
    stick = area->gameObject().AddComponent<Stick>();
    stick->background = background;
    stick->handle = handle;
    if (author) author(*stick);
    tw.StepFrames(1);
  }
  // Read afresh on each call, because floating and dynamic sticks move their background during a
  // touch.
  Vec2 Centre() const { return Vec2(background->transform().position()); }
  PointerEventData At(Vec2 p) const {
    PointerEventData e;
    e.position = p;
    return e;
  }
  void Down(Vec2 p) {
    auto e = At(p);
    stick->OnPointerDown(e);
  }
  void Drag(Vec2 p) {
    auto e = At(p);
    stick->OnDrag(e);
  }
  void Up(Vec2 p) {
    auto e = At(p);
    stick->OnPointerUp(e);
  }
  // A touch at the centre dragged by `radii` background radii.
  void Pull(Vec2 radii) {
    Down(Centre());
    Drag(Centre() + radii * kRadius);
  }
};

// Negative settings are stored by their size, whether they were authored in the fields before the
// first frame or passed to a setter later.
TEST(ZekJoystick, FirstFrameCentresTheHandleAndStoresRangesAsPositive) {
  StickFixture<ZekVariableJoystick> f([](ZekVariableJoystick& s) {
    s.handleRange = -0.5f;
    s.deadZone = -0.1f;
  });
  EXPECT_EQ(f.stick->HandleRange(), 0.5f);
  EXPECT_EQ(f.stick->DeadZone(), 0.1f);
  EXPECT_EQ(f.handle->anchoredPosition(), Vec2(0.0f));
  EXPECT_EQ(f.background->pivot(), Vec2(0.5f));
  EXPECT_NEAR(f.Centre().x, 300.0f, 1e-3f);
  f.stick->SetHandleRange(-2.0f);
  f.stick->SetDeadZone(-0.3f);
  f.stick->SetMoveThreshold(-1.5f);
  EXPECT_EQ(f.stick->HandleRange(), 2.0f);
  EXPECT_EQ(f.stick->DeadZone(), 0.3f);
  EXPECT_EQ(f.stick->MoveThreshold(), 1.5f);
  // Made without a game object or a frame, so the setter must work on a stick that has not
  // started.
  ZekDynamicJoystick dynamic;
  dynamic.SetMoveThreshold(-2.0f);
  EXPECT_EQ(dynamic.MoveThreshold(), 2.0f);
}

// The reading is in units of the radius, the handle in pixels from the centre of the background.
struct DragCase {
  const char* what;
  float deadZone, handleRange;
  AxisOptions axes;
  Vec2 pull;  // in background radii
  Vec2 reading, handle;
};

// The handle sits at reading times handle range times 128 px. With a range of 0.5, a pull of (0,
// -3) is clamped to (0, -1) and puts the handle at (0, -64). The clamp comes before the range, so
// a shorter range limits the handle but not the reading.
TEST(ZekJoystick, DragReadings) {
  const DragCase cases[] = {
      {"half a radius reads proportionally", 0, 1, AxisOptions::Both, {0.5f, 0}, {0.5f, 0}, {64, 0}},
      {"twice the radius clamps to the unit circle", 0, 1, AxisOptions::Both, {2, 0}, {1, 0}, {128, 0}},
      {"the handle stops at the handle range", 0, 0.5f, AxisOptions::Both, {0, -3}, {0, -1}, {0, -64}},
      {"exactly the dead zone reads zero", 0.25f, 1, AxisOptions::Both, {0.25f, 0}, {0, 0}, {0, 0}},
      {"beyond the dead zone is not rescaled", 0.25f, 1, AxisOptions::Both, {0.3f, 0}, {0.3f, 0}, {38.4f, 0}},
      {"horizontal only ignores a vertical drag", 0, 1, AxisOptions::Horizontal, {0, 0.5f}, {0, 0}, {0, 0}},
      {"vertical only keeps the vertical part", 0, 1, AxisOptions::Vertical, {0.3f, 0.4f}, {0, 0.4f}, {0, 51.2f}},
  };
  for (const DragCase& c : cases) {
    StickFixture<ZekJoystick> f([&c](ZekJoystick& s) {
      s.deadZone = c.deadZone;
      s.handleRange = c.handleRange;
      s.axisOptions = c.axes;
    });
    f.Pull(c.pull);
    EXPECT_NEAR(f.stick->Horizontal(), c.reading.x, 1e-4f) << c.what;
    EXPECT_NEAR(f.stick->Vertical(), c.reading.y, 1e-4f) << c.what;
    EXPECT_NEAR(f.handle->anchoredPosition().x, c.handle.x, 1e-2f) << c.what;
    EXPECT_NEAR(f.handle->anchoredPosition().y, c.handle.y, 1e-2f) << c.what;
    // Release returns both to exactly zero, wherever the pull had left them.
    f.Up(f.Centre());
    EXPECT_EQ(f.stick->Direction(), Vec2(0.0f)) << c.what;
    EXPECT_EQ(f.handle->anchoredPosition(), Vec2(0.0f)) << c.what;
  }
}

struct SnapCase {
  AxisOptions axes;
  Vec2 pull;
  Vec2 snapped;
};

// With both axes live the angle of the pull picks the direction, and a diagonal gives (1, 1),
// which is longer than the unit circle. With one axis live the angle plays no part: a pull of
// (0.05, 0.6) on a horizontal stick still snaps to (1, 0).
TEST(ZekJoystick, SnappingGivesEightDirections) {
  const SnapCase cases[] = {
      {AxisOptions::Both, {0.5f, 0.4f}, {1, 1}},     // about 51 degrees from up: a diagonal
      {AxisOptions::Both, {0.5f, 0.1f}, {1, 0}},     // about 79 degrees: right
      {AxisOptions::Both, {0.1f, -0.5f}, {0, -1}},   // about 169 degrees: down
      {AxisOptions::Both, {-0.1f, 0.5f}, {0, 1}},    // about 11 degrees: up
      {AxisOptions::Horizontal, {0.05f, 0.6f}, {1, 0}},  // one axis live: any reading snaps to its sign
      {AxisOptions::Vertical, {0.6f, -0.05f}, {0, -1}},
  };
  for (const SnapCase& c : cases) {
    StickFixture<ZekJoystick> f([&c](ZekJoystick& s) {
      s.axisOptions = c.axes;
      s.snapX = s.snapY = true;
    });
    f.Pull(c.pull);
    EXPECT_EQ(f.stick->Direction(), c.snapped) << c.pull.x << "," << c.pull.y;
  }
}

// Reset clears the reading but does not end the touch: pointerDown stays true, and the next drag
// reads 0.5 upwards without a new press.
TEST(ZekJoystick, ResetDuringATouchZeroesUntilTheNextDrag) {
  StickFixture<ZekJoystick> f;
  f.Pull({0.5f, 0});
  f.stick->ResetHandlePosition();
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
  EXPECT_TRUE(f.stick->pointerDown);
  f.Drag(f.Centre() + Vec2(0, 0.5f * kRadius));
  EXPECT_NEAR(f.stick->Vertical(), 0.5f, 1e-4f);
}

TEST(ZekJoystick, KeyboardAndControllerActLikeAFinger128PixelsOut) {
  StickFixture<ZekJoystick> f([](ZekJoystick& s) { s.keyboardEnable = true; });
  // One key stands for 128 px, a full radius, so D alone reads 1.
  Input::QueueKey(Key::D, true);
  f.tw.StepFrames(1);
  EXPECT_NEAR(f.stick->Horizontal(), 1.0f, 1e-4f);
  EXPECT_EQ(f.stick->Vertical(), 0.0f);
  EXPECT_NEAR(f.handle->anchoredPosition().x, kRadius, 1e-2f);
  // D is still down, so the two keys add up to a diagonal.
  Input::QueueKey(Key::Up, true);
  f.tw.StepFrames(1);
  EXPECT_NEAR(f.stick->Horizontal(), std::sqrt(0.5f), 1e-4f);  // (128, 128) px clamps to the unit circle
  EXPECT_NEAR(f.stick->Vertical(), std::sqrt(0.5f), 1e-4f);
  Input::QueueKey(Key::D, false);
  Input::QueueKey(Key::Up, false);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));  // released: zero in that same frame

  // The controller scales the same distance: -0.5 is 64 px down and reads -0.5.
  Input::SetControllerAxes({0.0f, -0.5f});
  f.tw.StepFrames(1);
  EXPECT_NEAR(f.stick->Vertical(), -0.5f, 1e-4f);
  Input::SetControllerAxes({0.0f, 0.0f});
  f.tw.StepFrames(1);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));

  // keyboardEnable is still true here, so isControl alone must be enough to shut the keys out.
  f.stick->isControl = false;
  Input::QueueKey(Key::A, true);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
}

// With the keyboard enabled but no key down, two idle frames must not zero the 0.5 that the finger
// set. A stick that cleared its reading whenever the keys were up would fail.
TEST(ZekJoystick, KeysReleasedDuringATouchLeaveTheTouchReading) {
  StickFixture<ZekJoystick> f([](ZekJoystick& s) { s.keyboardEnable = true; });
  f.Pull({0.5f, 0});
  f.tw.StepFrames(2);
  EXPECT_NEAR(f.stick->Horizontal(), 0.5f, 1e-4f);
}

// The background is hidden until a touch and then centred on it, so the press itself reads zero.
// The drag of 64 px to the left is measured from that new centre and gives -0.5.
TEST(ZekJoystick, FloatingShowsTheBackgroundUnderTheFingerUntilRelease) {
  StickFixture<ZekFloatingJoystick> f;
  EXPECT_FALSE(f.background->gameObject().activeSelf());
  const Vec2 touch(520, 240);
  f.Down(touch);
  EXPECT_TRUE(f.background->gameObject().activeSelf());
  EXPECT_NEAR(glm::length(f.Centre() - touch), 0.0f, 1e-3f);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
  f.Drag(touch + Vec2(-64, 0));
  EXPECT_NEAR(f.stick->Horizontal(), -0.5f, 1e-4f);
  f.Up(touch);
  EXPECT_FALSE(f.background->gameObject().activeSelf());
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
}

// Each drag is measured first and moves the background afterwards. The finger goes 384 px right of
// x = 400, reads 1, and the background then follows by 384 - 128 = 256 px to x = 656.
TEST(ZekJoystick, DynamicDragsTheBackgroundBeyondTheThresholdAfterMeasuring) {
  auto check = [](auto& f) {
    const Vec2 touch(400, 300);
    f.Down(touch);
    f.Drag(touch + Vec2(3 * kRadius, 0));
    EXPECT_NEAR(f.stick->Horizontal(), 1.0f, 1e-4f);  // the full pull, clamped
    EXPECT_NEAR(f.Centre().x, touch.x + 2 * kRadius, 1e-2f);  // moved by the part beyond one radius
    // From the moved centre the finger is now at (128, 64), about 143 px away, and 128 / 143 gives
    // 0.894. Measured from the original touch it would read about 0.986.
    f.Drag(touch + Vec2(3 * kRadius, 0.5f * kRadius));
    EXPECT_NEAR(f.stick->Horizontal(), 0.894f, 1e-3f);  // measured from the moved background
    f.Up(touch);
    EXPECT_FALSE(f.background->gameObject().activeSelf());
  };
  StickFixture<ZekDynamicJoystick> dynamic;
  check(dynamic);
  // The variable stick in dynamic mode must pass the same checks as the dedicated type.
  StickFixture<ZekVariableJoystick> variable([](ZekVariableJoystick& s) { s.joystickType = JoystickType::Dynamic; });
  check(variable);
}

// One stick is taken through fixed, floating and fixed again. The mode decides whether the
// background shows between touches and whether a touch moves it.
TEST(ZekJoystick, VariableModesPlaceTheBackground) {
  StickFixture<ZekVariableJoystick> f;
  const Vec2 fixedCentre = f.Centre();
  EXPECT_TRUE(f.background->gameObject().activeSelf());
  f.Down({600, 100});
  EXPECT_EQ(f.Centre(), fixedCentre);  // fixed: the touch reads against the fixed base
  // The touch lies (300, -200) px from the base, far beyond 128, so the reading is clamped to
  // length 1 and points right and down.
  EXPECT_NEAR(glm::length(f.stick->Direction()), 1.0f, 1e-4f);
  EXPECT_GT(f.stick->Horizontal(), 0.0f);
  f.Up({600, 100});
  f.stick->SetMode(JoystickType::Floating);
  EXPECT_FALSE(f.background->gameObject().activeSelf());
  f.Down({600, 100});
  EXPECT_NEAR(glm::length(f.Centre() - Vec2(600, 100)), 0.0f, 1e-3f);
  f.Up({600, 100});
  // The floating touch left the background at (600, 100); going back to fixed must restore the
  // first centre, not keep the last one.
  f.stick->SetMode(JoystickType::Fixed);
  EXPECT_TRUE(f.background->gameObject().activeSelf());
  EXPECT_EQ(f.Centre(), fixedCentre);
}

// Two fingers through the interface: one drags the stick, the other holds the button.
TEST(ZekJoystick, StickAndHoldButtonWorkWithTwoFingersAtOnce) {
  StickFixture<ZekVariableJoystick> f([](ZekVariableJoystick& s) { s.joystickType = JoystickType::Floating; });
  RectTransform* buttonRect = ui::CreateElement(f.tw.world(), "Boost", &f.canvas->transform());
  buttonRect->Place({1, 0}, {-100, 100}, {200, 200});
  buttonRect->gameObject().AddComponent<Image>();
  auto* button = buttonRect->gameObject().AddComponent<VantorCustomButtonController>();
  f.tw.StepFrames(1);

  // Ids 1 and 2 tell the fingers apart, and both go down in the same frame.
  Input::QueuePointerDown(1, {300, 250});
  Input::QueuePointerDown(2, {1720, 200});
  f.tw.StepFrames(1);
  // 64 px to the right of where finger 1 landed is half a radius, hence 0.5.
  Input::QueuePointerMove(1, {364, 250});
  f.tw.StepFrames(1);
  EXPECT_NEAR(f.stick->Horizontal(), 0.5f, 1e-3f);
  EXPECT_TRUE(button->ButtonIsHolding);
  // Lifting finger 2 must end only the hold; the stick keeps its 0.5 until finger 1 lifts.
  Input::QueuePointerUp(2, {1720, 200});
  f.tw.StepFrames(1);
  EXPECT_FALSE(button->ButtonIsHolding);
  EXPECT_NEAR(f.stick->Horizontal(), 0.5f, 1e-3f);
  Input::QueuePointerUp(1, {364, 250});
  f.tw.StepFrames(1);
  EXPECT_EQ(f.stick->Direction(), Vec2(0.0f));
}

}  // namespace
}  // namespace vantor::game
