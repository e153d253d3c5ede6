/*
 * Checks the small interface motions: the swap of the play and buy buttons, the sliding buy menu
 * and the press feedback of a button. Each test builds its elements in a test world with a fixed
 * frame length and counts frames to land at a known point of a motion. In the swap and slide tests
 * the call that starts a motion also takes its first step, so a call and four frames of 0.05 s
 * make 0.25 s. Values are read in mid-motion as well as at the end, which tells a running tween
 * from a jump.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "game/presentation/BuyMenuAnim.h"
#include "game/presentation/ButtonSound.h"
#include "game/presentation/PlayBuyButtonAnim.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// The component and the two buttons it moves. The objects belong to the test world, so the
// pointers are good only while it lives.
struct Swap {
  PlayBuyButtonAnim* anim;
  RectTransform* play;
  RectTransform* buy;
};

// Places the buttons as they are when play is on offer, so a request for the buy button is a real
// change.
Swap MakeSwap(testing::TestWorld& tw) {
  RectTransform* root = ui::CreateElement(tw.world(), "Panel", nullptr);
  RectTransform* play = ui::CreateElement(tw.world(), "Play", &root->transform());
  RectTransform* buy = ui::CreateElement(tw.world(), "Buy", &root->transform());
  play->SetAnchoredPosition(PlayBuyButtonAnim::kShownPosition);
  buy->SetAnchoredPosition(PlayBuyButtonAnim::kHiddenPosition);
  auto* anim = root->gameObject().AddComponent<PlayBuyButtonAnim>();
  anim->playButton = play;
  anim->buyButton = buy;
  return {anim, play, buy};
}

TEST(PlayBuyButtonAnim, SwapsInTwoPhasesAndARepeatedRequestDoesNotRestart) {
  testing::TestWorld tw(0.05f);
  Swap s = MakeSwap(tw);
  tw.StepFrames(1);
  s.anim->OpenBuyButon();
  tw.StepFrames(4);  // 0.25 s: the play button has left, the buy button has not moved yet
  EXPECT_EQ(s.play->anchoredPosition(), PlayBuyButtonAnim::kHiddenPosition);
  EXPECT_EQ(s.buy->anchoredPosition(), PlayBuyButtonAnim::kHiddenPosition);
  tw.StepFrames(2);
  // Sampled in mid-rise: had the repeated request restarted the swap, the next frame would not
  // find the button higher.
  const Vec2 rising = s.buy->anchoredPosition();
  s.anim->OpenBuyButon();  // already the state asked for: the motion goes on
  tw.StepFrames(1);
  EXPECT_GT(s.buy->anchoredPosition().y, rising.y);
  const float from = s.buy->anchoredPosition().y;
  s.anim->OpenPlayButton();  // interrupts and starts from wherever the buttons are
  tw.StepFrames(2);
  // Lower than before but still above the hidden place, so the reversal moves on from the current
  // position and does not snap.
  EXPECT_LT(s.buy->anchoredPosition().y, from);
  EXPECT_GT(s.buy->anchoredPosition().y, PlayBuyButtonAnim::kHiddenPosition.y);
  // Twelve frames are 0.6 s, enough for both phases of the way back.
  tw.StepFrames(12);
  EXPECT_EQ(s.play->anchoredPosition(), PlayBuyButtonAnim::kShownPosition);
  EXPECT_EQ(s.buy->anchoredPosition(), PlayBuyButtonAnim::kHiddenPosition);
}

TEST(PlayBuyButtonAnim, DisabledMidSwapSettlesOnTheCurrentStateSoTheNextRequestWorks) {
  testing::TestWorld tw(0.05f);
  Swap s = MakeSwap(tw);
  tw.StepFrames(1);
  s.anim->OpenBuyButon();
  tw.StepFrames(5);  // both out of sight
  // Stands for a button caught in mid-press; disabling must also bring its scale back to 1.
  s.play->transform().SetLocalScale(Vec3(0.9f));
  s.anim->SetEnabled(false);
  // No frame is stepped after the disabling, so the buttons have to settle within that call.
  EXPECT_EQ(s.buy->anchoredPosition(), PlayBuyButtonAnim::kShownPosition);
  EXPECT_EQ(s.play->anchoredPosition(), PlayBuyButtonAnim::kHiddenPosition);
  EXPECT_EQ(s.play->transform().localScale(), Vec3(1.0f));
  tw.StepFrames(10);
  EXPECT_EQ(s.buy->anchoredPosition(), PlayBuyButtonAnim::kShownPosition);  // nothing left running
  s.anim->SetEnabled(true);
  // The state is still the buy button, so this request counts as a change and must run.
  s.anim->OpenPlayButton();
  tw.StepFrames(12);
  EXPECT_EQ(s.play->anchoredPosition(), PlayBuyButtonAnim::kShownPosition);
}

TEST(BuyMenuAnim, SlidesOnGameTimeAndItsBackdropCatchesTapsOnlyWhenOpen) {
  testing::TestWorld tw(0.05f);
  RectTransform* menu = ui::CreateElement(tw.world(), "Menu", nullptr);
  menu->SetAnchoredPosition({600, 0});
  auto* backdrop = menu->gameObject().AddComponent<Image>();
  // The backdrop starts out letting taps through, as it should while the menu is away at x 600.
  backdrop->raycastTarget = false;
  auto* anim = menu->gameObject().AddComponent<BuyMenuAnim>();
  anim->targetTransform = menu;
  anim->panel = backdrop;
  tw.StepFrames(1);
  anim->Enable(0.0f);
  tw.StepFrames(2);  // 0.15 s of 0.25
  EXPECT_GT(menu->anchoredPosition().x, 0.0f);
  // The backdrop begins to catch taps only when the slide has ended, not when it starts.
  EXPECT_FALSE(backdrop->raycastTarget);
  tw.StepFrames(5);
  EXPECT_EQ(menu->anchoredPosition(), Vec2(0.0f));
  EXPECT_TRUE(backdrop->raycastTarget);
  anim->Disable(600.0f);
  tw.StepFrames(8);
  EXPECT_EQ(menu->anchoredPosition(), Vec2(600.0f, 0.0f));
  EXPECT_FALSE(backdrop->raycastTarget);
}

TEST(ButtonSound, AMirroredButtonStaysMirroredAndALockedOneNeitherScalesNorSounds) {
  testing::TestWorld tw(0.02f);
  RectTransform* rect = ui::CreateElement(tw.world(), "Button", nullptr);
  rect->transform().SetLocalScale({-1, 1, 1});
  rect->gameObject().AddComponent<Image>();
  auto* button = rect->gameObject().AddComponent<Button>();
  auto* feedback = rect->gameObject().AddComponent<ButtonSound>();
  feedback->buttonSound = tw.Create("Click")->AddComponent<AudioSource>();
  // 4410 samples at 44100 Hz make a clip of 0.1 s, so it is still playing when it is checked right
  // after the click.
  feedback->buttonSound->clip = AudioClip::FromFloats("click", 1, 44100, std::vector<float>(4410, 0.1f));
  tw.StepFrames(1);
  PointerEventData e;
  feedback->OnPointerDown(e);
  tw.StepFrames(10);
  // The press scales the button to 0.9 of its own scale, so x goes from -1 to -0.9. A fixed target
  // of 0.9 would flip the button over.
  EXPECT_NEAR(glm::length(rect->transform().localScale() - Vec3(-0.9f, 0.9f, 0.9f)), 0.0f, 1e-5f);
  feedback->OnPointerUp(e);
  tw.StepFrames(10);
  EXPECT_EQ(rect->transform().localScale(), Vec3(-1, 1, 1));

  // A locked button must ignore both events: ten frames later the scale is unchanged and no sound
  // plays.
  button->interactable = false;
  feedback->OnPointerDown(e);
  feedback->OnPointerClick(e);
  tw.StepFrames(10);
  EXPECT_EQ(rect->transform().localScale(), Vec3(-1, 1, 1));
  EXPECT_FALSE(feedback->buttonSound->isPlaying());
  button->interactable = true;
  feedback->OnPointerClick(e);
  EXPECT_TRUE(feedback->buttonSound->isPlaying());
}

}  // namespace
}  // namespace vantor::game
