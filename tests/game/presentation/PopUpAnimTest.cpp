/*
 * Checks that a pop-up opens and closes on real time while the game is paused, and that its
 * backdrop takes taps only once fully open. The helper builds a closed pop-up, and the test
 * reverses the opening halfway before letting it run to the end. Time::timeScale is global, so the
 * test sets it back to 1 last.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiObjects.h"
#include "game/presentation/PopUpAnim.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct PopUp {
  PopUpAnim* anim;
  Image* backdrop;
  Transform* window;
};

PopUp MakePopUp(testing::TestWorld& tw) {
  RectTransform* root = ui::CreateElement(tw.world(), "PopUp", nullptr);
  RectTransform* window = ui::CreateElement(tw.world(), "Window", &root->transform());
  window->transform().SetLocalScale(Vec3(0.0f));
  auto* backdrop = root->gameObject().AddComponent<Image>();
  backdrop->color = Color(0, 0, 0, 0);
  backdrop->raycastTarget = false;
  auto* anim = root->gameObject().AddComponent<PopUpAnim>();
  anim->targetTransform = window;
  anim->panel = backdrop;
  return {anim, backdrop, &window->transform()};
}

TEST(PopUpAnim, OpensOnRealTimeWhilePausedAndCloseStartsFromWhereItIs) {
  testing::TestWorld tw(0.025f);
  PopUp p = MakePopUp(tw);
  tw.StepFrames(1);  // a call comes from inside a frame, with that frame's time
  p.anim->SetTime0();
  EXPECT_EQ(Time::timeScale, 0.0f);
  p.anim->Enable();  // first step runs at once: 0.025 s in
  tw.StepFrames(4);  // 0.125 s: half way
  // The window eases in as 1 - cos(t * pi / 2). Half way, at 0.125 s of 0.25 s, that is 1 - cos(pi
  // / 4), about 0.293.
  EXPECT_NEAR(p.window->localScale().x, 1.0f - std::cos(3.14159265f / 4.0f), 1e-4f);
  EXPECT_FALSE(p.backdrop->raycastTarget);  // decided when the fade ends
  p.anim->Disable();
  const float from = p.window->localScale().x;
  // Closing starts from about 0.29; a close that began at full size would fail here.
  EXPECT_LT(from, 0.35f);
  tw.StepFrames(10);
  EXPECT_EQ(p.window->localScale(), Vec3(0.0f));
  EXPECT_EQ(p.backdrop->color.a, 0.0f);
  EXPECT_FALSE(p.backdrop->raycastTarget);

  p.anim->Enable();
  tw.StepFrames(10);
  EXPECT_EQ(p.window->localScale(), Vec3(1.0f));
  EXPECT_FLOAT_EQ(p.backdrop->color.a, 0.93f);
  EXPECT_TRUE(p.backdrop->raycastTarget);
  p.anim->SetTime1();
  EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace vantor::game
