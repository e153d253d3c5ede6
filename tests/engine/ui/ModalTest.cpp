// A screen over the others: what it draws over, what it lets through and where the keys go.
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Modal.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

struct Fixture {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  std::string pressed;

  Button* Add(Transform& parent, const std::string& name, Vec2 position, Vec2 size = {300, 120}) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, &parent);
    rt->Place({0, 0}, position, size);
    rt->gameObject().AddComponent<Image>();
    auto* b = rt->gameObject().AddComponent<Button>();
    b->onClick.AddListener([this, name] { pressed += (pressed.empty() ? "" : " ") + name; });
    return b;
  }
  // A pop-up: a full-screen root with the modal and a window holding one button.
  Modal* PopUp(Transform& parent, const std::string& name, Vec2 buttonAt) {
    RectTransform* root = ui::CreateElement(tw.world(), name, &parent);
    root->Place({0, 0}, {0, 0}, {1920, 1080});
    auto* modal = root->gameObject().AddComponent<Modal>();
    Add(root->transform(), name + "Button", buttonAt);
    return modal;
  }
  void Tap(Vec2 at) {
    Input::QueuePointerDown(1, at);
    tw.StepFrames(1);
    Input::QueuePointerUp(1, at);
    tw.StepFrames(1);
  }
  UiSystem& ui() { return *tw.world().GetSystem<UiSystem>(); }
};

// The case of the garage: a button made after the pop-up (so drawn above it by sibling
// order) is neither drawn over it nor pressed through it, and comes back when it closes.
TEST(ModalTest, AShownScreenTakesEveryTapAndButtonsMadeAfterItStayBehind) {
  Fixture f;
  bool open = true;
  Modal* popUp = f.PopUp(f.canvas->transform(), "Sure", {800, 400});
  popUp->shown = [&open] { return open; };
  Image* drive = f.Add(f.canvas->transform(), "Drive", {700, 380})->GetComponent<Image>();  // a later sibling
  f.Add(f.canvas->transform(), "Far", {10, 900});
  Image* sure = f.tw.world().Find("Canvas/Sure/SureButton")->GetComponent<Image>();
  drive->color = Color(1, 0, 0, 1);
  sure->color = Color(0, 1, 0, 1);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.ui().TopModal(), popUp);
  f.Tap({850, 440});  // Drive's own rectangle, also the pop-up's button's
  f.Tap({50, 950});   // only Far lies here: the dim takes it
  EXPECT_EQ(f.pressed, "SureButton");
  // Drawn: the dim and the pop-up's button come after Drive.
  auto lastQuadOf = [&f](const Color& c) {
    const auto& v = f.ui().BuildMesh().vertices();
    int last = -1;
    for (size_t i = 0; i < v.size(); i += 4)
      if (v[i].color == PackColor(c)) last = static_cast<int>(i / 4);
    return last;
  };
  const int driveQuad = lastQuadOf(drive->drawColor());
  ASSERT_GE(driveQuad, 0);
  EXPECT_GT(lastQuadOf(sure->drawColor()), driveQuad);
  open = false;
  f.pressed.clear();
  f.tw.StepFrames(1);
  f.Tap({850, 440});
  f.Tap({50, 950});
  EXPECT_EQ(f.pressed, "Drive Far");
  EXPECT_EQ(f.ui().TopModal(), nullptr);
}

TEST(ModalTest, TheScreenDrawnLastIsOnTopAndATapBesideItCanCloseIt) {
  Fixture f;
  Modal* settings = f.PopUp(f.canvas->transform(), "Settings", {100, 100});
  Modal* question = f.PopUp(settings->transform(), "Question", {800, 400});  // inside the settings
  Modal* later = f.PopUp(f.canvas->transform(), "Later", {1500, 100});
  later->gameObject().SetActive(false);
  int closes = 0;
  question->onTapOutside = [&closes] { ++closes; };
  f.tw.StepFrames(1);
  EXPECT_EQ(f.ui().TopModal(), question);
  f.Tap({150, 150});  // the settings' button, under the question
  f.Tap({850, 450});
  EXPECT_EQ(f.pressed, "QuestionButton");
  EXPECT_EQ(closes, 1);  // the first tap landed on the dim
  later->gameObject().SetActive(true);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.ui().TopModal(), later);
  question->gameObject().SetActive(false);
  later->gameObject().SetActive(false);
  f.tw.StepFrames(1);
  EXPECT_EQ(f.ui().TopModal(), settings);
}

TEST(ModalTest, KeysAndThePadStayInsideTheScreenOnTop) {
  Fixture f;
  auto* nav = f.canvas->gameObject().AddComponent<FocusNavigator>();
  RectTransform* garage = ui::CreateElement(f.tw.world(), "Garage", &f.canvas->transform());
  garage->Place({0, 0}, {0, 0}, {1920, 1080});
  f.Add(garage->transform(), "Play", {1500, 60});
  Modal* popUp = f.PopUp(f.canvas->transform(), "Broke", {800, 400});
  f.Add(f.canvas->transform(), "Drive", {1500, 900});
  nav->AddScope(garage->gameObject());  // the pop-up has no scope of its own
  f.tw.StepFrames(1);
  EXPECT_EQ(nav->activeScope(), &popUp->gameObject());
  for (int i = 0; i < 3; ++i) {
    Input::QueueKey(Key::Tab, true);
    f.tw.StepFrames(1);
    Input::QueueKey(Key::Tab, false);
    f.tw.StepFrames(1);
    ASSERT_NE(nav->focused(), nullptr);
    EXPECT_EQ(nav->focused()->gameObject().name, "BrokeButton");
  }
  popUp->gameObject().SetActive(false);
  f.tw.StepFrames(1);
  EXPECT_EQ(nav->activeScope(), &garage->gameObject());
}

}  // namespace
}  // namespace vantor
