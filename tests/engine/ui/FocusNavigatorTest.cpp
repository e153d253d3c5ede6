// Menus by keyboard and controller: which button takes the focus, which screen
// takes the keys, and the frame that follows the focus.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

struct Fixture {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  FocusNavigator* nav = canvas->gameObject().AddComponent<FocusNavigator>();
  std::string pressed;

  Fixture() {
    RectTransform* frame = ui::CreateElement(tw.world(), "Frame", &canvas->transform());
    frame->gameObject().AddComponent<Image>()->raycastTarget = false;
    nav->highlight = frame;
  }
  RectTransform* Panel(const std::string& name) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, &canvas->transform());
    rt->Place({0, 0}, {0, 0}, {1920, 1080});
    return rt;
  }
  Button* Add(RectTransform* panel, const std::string& name, Vec2 position) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, &panel->transform());
    rt->Place({0, 0}, position, {200, 80});
    rt->gameObject().AddComponent<Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    b->onClick.AddListener([this, name] { pressed = name; });
    return b;
  }
  std::string Focused() const { return nav->focused() ? nav->focused()->gameObject().name : "none"; }
  void Press(Key key) {
    Input::QueueKey(key, true);
    tw.StepFrames(1);
    Input::QueueKey(key, false);
    tw.StepFrames(1);
  }
};

TEST(FocusNavigatorTest, DirectionsGoToTheNearestButtonThatWayAndTabWalksRound) {
  Fixture f;
  RectTransform* menu = f.Panel("Menu");
  // A grid: A B on the top row, C D below, E far down and a little right.
  f.Add(menu, "A", {100, 800});
  f.Add(menu, "B", {600, 800});
  f.Add(menu, "C", {100, 600});
  f.Add(menu, "D", {600, 600});
  f.Add(menu, "E", {300, 100});
  f.nav->AddScope(menu->gameObject());
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Focused(), "none");
  f.Press(Key::Down);  // the first press focuses the first button
  EXPECT_EQ(f.Focused(), "A");
  struct Step {
    Key key;
    const char* to;
  };
  for (const Step& s : {Step{Key::Right, "B"}, Step{Key::Down, "D"}, Step{Key::Left, "C"}, Step{Key::Down, "E"},
                        Step{Key::Down, "E"} /* nothing further down */, Step{Key::Up, "C"}, Step{Key::Up, "A"}}) {
    f.Press(s.key);
    EXPECT_EQ(f.Focused(), s.to) << Input::KeyName(s.key);
  }
  f.Press(Key::Tab);
  EXPECT_EQ(f.Focused(), "B");
  f.nav->Step(-1);
  f.nav->Step(-1);
  EXPECT_EQ(f.Focused(), "E");  // round the start
  f.Press(Key::Return);
  EXPECT_EQ(f.pressed, "E");
}

TEST(FocusNavigatorTest, TheTopShownScopeTakesTheKeysAndTheFrameFollowsTheFocus) {
  Fixture f;
  RectTransform* back = f.Panel("Back");
  f.Add(back, "Play", {100, 100});
  RectTransform* popup = f.Panel("PopUp");
  RectTransform* window = ui::CreateElement(f.tw.world(), "Window", &popup->transform());
  window->Place({0, 0}, {0, 0}, {1920, 1080});
  Button* ok = f.Add(window, "Ok", {800, 500});
  window->transform().SetLocalScale(Vec3(0.0f));
  f.nav->AddScope(back->gameObject());
  f.nav->AddScope(popup->gameObject(), window);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.nav->activeScope(), &back->gameObject());  // the closed pop-up is no screen
  f.Press(Key::Tab);
  EXPECT_EQ(f.Focused(), "Play");
  EXPECT_TRUE(f.nav->highlight->gameObject().activeSelf());

  window->transform().SetLocalScale(Vec3(1.0f));
  f.tw.StepFrames(1);
  EXPECT_EQ(f.nav->activeScope(), &popup->gameObject());
  EXPECT_EQ(f.Focused(), "none");  // a new screen starts without focus
  EXPECT_FALSE(f.nav->highlight->gameObject().activeSelf());
  Input::QueuePadButton(PadButton::DPadUp, true);
  f.tw.StepFrames(1);
  Input::QueuePadButton(PadButton::DPadUp, false);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Focused(), "Ok");
  // The frame lies over the button with its margin.
  Vec3 frame[4], button[4];
  f.nav->highlight->GetWorldCorners(frame);
  ok->GetComponent<RectTransform>()->GetWorldCorners(button);
  EXPECT_NEAR(frame[0].x, button[0].x - f.nav->highlightMargin, 0.01f);
  EXPECT_NEAR(frame[2].y, button[2].y + f.nav->highlightMargin, 0.01f);

  // A focused button that stops taking presses gives up the focus; on a screen of
  // one button, south with nothing focused presses it at once.
  ok->interactable = false;
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Focused(), "none");
  EXPECT_FALSE(f.nav->highlight->gameObject().activeSelf());
  ok->interactable = true;
  Input::QueuePadButton(PadButton::South, true);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.pressed, "Ok");
  // A button a pointer cannot hit (a closed menu's backdrop) or one off the screen is no candidate.
  ok->GetComponent<Image>()->raycastTarget = false;
  f.Press(Key::Tab);
  EXPECT_EQ(f.Focused(), "none");
  ok->GetComponent<Image>()->raycastTarget = true;
  ok->GetComponent<RectTransform>()->SetAnchoredPosition({2500, 500});
  f.Press(Key::Tab);
  EXPECT_EQ(f.Focused(), "none");
}

TEST(FocusNavigatorTest, TheStickStepsOncePerPush) {
  Fixture f;
  RectTransform* menu = f.Panel("Menu");
  for (int i = 0; i < 4; ++i) f.Add(menu, "B" + std::to_string(i), {100, 900.0f - 150.0f * i});
  f.nav->AddScope(menu->gameObject());
  f.tw.StepFrames(1);
  Input::SetControllerAxes({0, -1});
  f.tw.StepFrames(5);  // held: one step only
  EXPECT_EQ(f.Focused(), "B0");
  Input::SetControllerAxes({0, -0.45f});  // not back past the release line
  f.tw.StepFrames(1);
  Input::SetControllerAxes({0, -1});
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Focused(), "B0");
  Input::SetControllerAxes({0, 0});
  f.tw.StepFrames(1);
  Input::SetControllerAxes({0, -0.9f});
  f.tw.StepFrames(1);
  EXPECT_EQ(f.Focused(), "B1");
  Input::SetControllerAxes({0, 0});
}

}  // namespace
}  // namespace vantor
