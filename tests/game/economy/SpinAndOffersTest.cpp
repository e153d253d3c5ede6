/*
 * Plays the spin wheel and the gem and money offers in the full garage scene, stepping the clock
 * by hand and comparing wallet, store and buttons at chosen moments. A spin charges or shows an ad
 * first, picks its prize, turns, pays and then frees the buttons; an offer pays some time after
 * its ad reports the reward. Scaled and unscaled steps are not interchangeable here: the payment
 * waits follow game time, while the long rests of the free buttons are stepped in unscaled time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/app/Automation.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/NoAdNotice.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/economy/GemPopUpController.h"
#include "game/economy/MoneyPopUpController.h"
#include "game/economy/RewardedAds.h"
#include "game/economy/SpinController.h"
#include "game/economy/SpinItem.h"
#include "tests/game/economy/GarageFixture.h"

namespace vantor::game {
namespace {

const std::string kSpin = "Canvas/GaragePanel/SpinScreen/Window/";

// The wheel belongs to g's scene, so the reference must not outlive the fixture.
SpinController& Wheel(GarageFixture& g) { return g.Get<SpinController>("Managers/SpinWheel"); }

TEST(SpinWheel, TheDrawFollowsTheWeightsAndNeverPicksAZeroWeightBeforeTheEnd) {
  GarageFixture g(0, 0);
  SpinController& spin = Wheel(g);
  // The weights add up to 4, so item 3 should win 2/4 of the draws and item 0 1/4. The list has to
  // cover each wheel item, because the loop below indexes it by the wheel's own count.
  std::vector<float> weights{1, 0, 1, 2, 0, 0, 0, 0};
  for (size_t i = 0; i < spin.spinItems.size(); ++i) spin.spinItems[i]->luck = weights[i];
  std::array<int, 8> wins{};
  const int draws = 20000;
  for (int k = 0; k < draws; ++k) ++wins[static_cast<size_t>(spin.GetRandom())];
  // With 20,000 draws the standard error at one half is about 0.0035, so a tolerance of 0.02
  // leaves more than five of them and chance should not fail the test.
  EXPECT_NEAR(wins[3] / static_cast<float>(draws), 0.5f, 0.02f);
  EXPECT_NEAR(wins[0] / static_cast<float>(draws), 0.25f, 0.02f);
  EXPECT_EQ(wins[1], 0);
  // Item 7 also has zero weight but is left out, since the promise covers only the items before
  // the end.
  EXPECT_EQ(wins[4] + wins[5] + wins[6], 0);
}

TEST(SpinWheel, APaidSpinNeedsAHundredGemsAndStopsExactlyOnThePrize) {
  {
    // One gem short: the spin is refused, so neither the gems nor the money label moves. The block
    // ends this scene before the next fixture builds its own.
    GarageFixture none(500, 99);
    Wheel(none).Spin(false);
    none.tw.StepSeconds(7.0f);
    EXPECT_EQ(none.profile().PlayerGem, 99);
    EXPECT_EQ(none.Label("Canvas/GaragePanel/MoneyChip/Amount"), "500");
  }

  GarageFixture g(500, 100);
  g.tw.SetFrameTime(0.037f);  // frame times that never add up to the turning time exactly
  SpinController& spin = Wheel(g);
  spin.Spin(false);
  // No frame has been stepped yet, so the charge reaches both memory and store within the call to
  // Spin.
  EXPECT_EQ(g.profile().PlayerGem, 0);
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), 0);
  EXPECT_FALSE(g.ButtonAt(kSpin + "PaidSpinButton").interactable);
  // Past the 0.25 s delay and 5 s of turning, but before the payment 1.35 s later, so the wheel is
  // at rest with its prize still unpaid.
  g.tw.StepSeconds(5.4f);
  const SpinItem& prize = *spin.selectedItemInspector;
  const int i = static_cast<int>(std::find(spin.spinItems.begin(), spin.spinItems.end(), &prize) - spin.spinItems.begin());
  // Eight items take 45 degrees each, and 8 * spinDuration adds whole turns. With a spinDuration
  // of 5, item 3 would stop at 45 * 43 = 1935, which is five turns and 135 degrees.
  const float expected = 45.0f * static_cast<float>(i + 8 * spin.spinDuration);
  std::string angle;
  std::string error;
  ASSERT_TRUE(Automation::Get("SpinController", "wheelAngle", angle, error)) << error;
  EXPECT_EQ(angle, Automation::FormatFloat(expected));
  EXPECT_NEAR(math::DeltaAngle(spin.wheel->localEulerAngles().z, std::fmod(expected, 360.0f)), 0.0f, 1e-3f);
  g.tw.StepSeconds(3.0f);
  // The spin used up all 100 gems, so a gem prize is the whole gem balance, while a cash prize
  // comes on top of the 500.
  EXPECT_EQ(prize.isCash ? g.profile().PlayerMoney : g.profile().PlayerGem, prize.isCash ? 500 + prize.value : prize.value);
  EXPECT_TRUE(g.ButtonAt(kSpin + "PaidSpinButton").interactable);
  EXPECT_TRUE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
}

TEST(SpinWheel, ClosingTheScreenMidSpinStillPaysAndTheFreeButtonRestsFortyFiveSeconds) {
  GarageFixture g(0, 300);
  SpinController& spin = Wheel(g);
  spin.Reward(true);  // a free spin whose ad reported its reward
  g.tw.StepSeconds(1.0f);
  g.Object("Canvas/GaragePanel/SpinScreen").SetActive(false);  // left mid-spin
  g.director().customizePlayerPanel->SetActive(false);
  // The remaining turn, the payment and the button release all fall into these 8 s, while the
  // panel is inactive.
  g.tw.StepSeconds(8.0f);
  const SpinItem& prize = *spin.selectedItemInspector;
  EXPECT_EQ(prize.isCash ? g.profile().PlayerMoney : g.profile().PlayerGem - 300, prize.value);
  EXPECT_TRUE(spin.freeSpinUsed);
  EXPECT_TRUE(g.ButtonAt(kSpin + "PaidSpinButton").interactable);
  EXPECT_FALSE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);

  g.director().customizePlayerPanel->SetActive(true);
  spin.Spin(false);  // a paid spin during the rest does not release the free button
  g.tw.StepSeconds(8.0f);
  EXPECT_FALSE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
  g.tw.StepUnscaledSeconds(35.0f);  // about 44 s since the free spin ended
  EXPECT_FALSE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
  // The free spin was over about 8.1 s into the first 9 s, so some 0.9 + 8 + 35 = 43.9 s of rest
  // have passed. Two more carry it beyond 45.
  g.tw.StepUnscaledSeconds(2.0f);
  EXPECT_TRUE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
  EXPECT_FALSE(spin.freeSpinUsed);
}

TEST(SpinWheel, AFreeSpinTurnsOnlyAfterItsAdAndAnEarlyTapIsToldNoAd) {
  GarageFixture g(0, 0);
  SpinController& spin = Wheel(g);
  spin.Spin(true);  // the ads load a few seconds after start: none is ready yet
  g.tw.StepFrames(2);
  EXPECT_TRUE(NoAdNotice::Instance->shown());
  EXPECT_FALSE(spin.selectedItemInspector);

  g.tw.StepUnscaledSeconds(4.0f);
  // The outcome applies to the next ad shown, so it has to be set before Spin.
  g.Get<HouseAdService>("AdService").SetNextOutcome(ShowOutcome::RewardTwice);
  spin.Spin(true);
  EXPECT_TRUE(VantorAdmobManager::Instance->IsShowingAd());
  g.tw.StepUnscaledSeconds(6.0f);  // watched to the end; the reward comes after the close
  EXPECT_FALSE(VantorAdmobManager::Instance->IsShowingAd());
  ASSERT_TRUE(spin.selectedItemInspector);
  g.tw.StepSeconds(9.0f);
  const SpinItem& prize = *spin.selectedItemInspector;
  // Both balances started at zero, so a second payment would show as twice the prize.
  EXPECT_EQ(prize.isCash ? g.profile().PlayerMoney : g.profile().PlayerGem, prize.value);  // paid once
  EXPECT_TRUE(spin.freeSpinUsed);
  EXPECT_FALSE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
}

TEST(SpinWheel, ASpinAskedForWhileOneTurnsIsRefusedSoTheWheelEndsOnTheOnePrizePaid) {
  GarageFixture g(0, 300);
  g.tw.StepUnscaledSeconds(4.0f);  // the ads are loaded
  SpinController& spin = Wheel(g);
  spin.Spin(false);
  const SpinItem* prize = spin.selectedItemInspector;
  EXPECT_FALSE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);  // locked with the tap
  // The ads are loaded, so a missing ad cannot be why none opens here.
  spin.Spin(true);   // the free button tapped in the same moment
  EXPECT_FALSE(VantorAdmobManager::Instance->IsShowingAd());
  spin.Spin(false);  // a double tap on the paid one
  spin.Reward(true);  // an ad's reward arriving while the wheel turns
  EXPECT_EQ(spin.selectedItemInspector, prize);
  // One charge leaves 300 - 100 = 200; had the double tap been accepted too, 100 would remain.
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), 200);
  g.tw.StepSeconds(8.5f);  // 0.25 s, 5 s of turning, 1.35 s to the payment, 1.5 s to the buttons
  const int i = static_cast<int>(std::find(spin.spinItems.begin(), spin.spinItems.end(), prize) - spin.spinItems.begin());
  std::string angle, error;
  ASSERT_TRUE(Automation::Get("SpinController", "wheelAngle", angle, error)) << error;
  EXPECT_EQ(angle, Automation::FormatFloat(45.0f * static_cast<float>(i + 8 * spin.spinDuration)));
  EXPECT_EQ(g.profile().PlayerMoney, prize->isCash ? prize->value : 0);
  EXPECT_EQ(g.profile().PlayerGem, prize->isCash ? 200 : 200 + prize->value);
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), g.profile().PlayerGem);
  EXPECT_TRUE(g.ButtonAt(kSpin + "FreeSpinButton").interactable);
  spin.Spin(false);  // the next spin, once the first is over, turns
  EXPECT_TRUE(spin.isSpinning());
  // The second charge comes off whatever the first prize left: 100 gems after a cash prize, 100
  // plus the prize after a gem one.
  EXPECT_EQ(g.profile().PlayerGem, (prize->isCash ? 200 : 200 + prize->value) - 100);
}

TEST(CurrencyOffers, TheRewardPaysAfterItsWaitsClosesThePopUpAndRestsThePlusButton) {
  struct Case {
    const char* controller;
    const char* popUp;
    const char* chip;
    int money, gems;
  };
  // Both controllers are fetched through their shared base type, so one body tests both. Each case
  // expects its own currency paid and the other still at zero.
  for (const Case& c : {Case{"Managers/GemOffer", "GemPopUp", "GemChip", 0, 150},
                        Case{"Managers/MoneyOffer", "MoneyPopUp", "MoneyChip", 2500, 0}}) {
    GarageFixture g(0, 0);
    auto& offer = g.Get<CurrencyPopUpController>(c.controller);
    const std::string popUp = std::string("Canvas/GaragePanel/") + c.popUp;
    g.ButtonAt(std::string("Canvas/GaragePanel/") + c.chip + "/PlusButton").Press();
    g.tw.StepSeconds(0.3f);
    Time::timeScale = 0.0f;  // an ad is showing when it reports the reward
    auto reported = RunOnce([&offer] { offer.Reward(); });
    reported();
    reported();  // reported twice: paid once
    g.tw.StepUnscaledSeconds(0.3f);
    EXPECT_FALSE(g.ButtonAt(popUp + "/Window/WatchButton").interactable);
    // The time scale is static and outlives the fixture, so it must be back at 1 before the scaled
    // steps below and the next case.
    Time::timeScale = 1.0f;
    g.tw.StepSeconds(1.2f);
    // Had the 0.3 s under the stopped clock counted, 1.5 s would have passed and the reward, due
    // by 1.4 s, would already be here.
    EXPECT_EQ(g.store().GetInt("PLAYER_GEM") + g.store().GetInt("PLAYER_MONEY"), 0);
    g.tw.StepSeconds(0.2f);
    EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), c.gems) << c.controller;
    EXPECT_EQ(g.store().GetInt("PLAYER_MONEY"), c.money);
    g.director().customizePlayerPanel->SetActive(false);  // the player leaves meanwhile
    g.tw.StepSeconds(2.0f);
    g.director().customizePlayerPanel->SetActive(true);
    EXPECT_TRUE(g.ButtonAt(popUp + "/Window/WatchButton").interactable);
    EXPECT_EQ(g.Object(popUp + "/Window").transform().localScale().x, 0.0f);
    Button& plus = g.ButtonAt(std::string("Canvas/GaragePanel/") + c.chip + "/PlusButton");
    EXPECT_FALSE(plus.interactable);
    g.tw.StepUnscaledSeconds(44.0f);
    EXPECT_FALSE(plus.interactable);
    // The rest still holds after 44 s and must be over by 45.5 s.
    g.tw.StepUnscaledSeconds(1.5f);
    EXPECT_TRUE(plus.interactable);
    EXPECT_EQ(g.profile().PlayerGem, c.gems);
    EXPECT_EQ(g.profile().PlayerMoney, c.money);
  }
}

TEST(CurrencyOffers, AWatchedAdPaysItsOfferOnceEvenWhenTheRewardIsReportedTwice) {
  GarageFixture g(0, 0);
  g.tw.StepUnscaledSeconds(4.0f);  // the ads have loaded
  g.Get<HouseAdService>("AdService").SetNextOutcome(ShowOutcome::RewardTwice);
  g.Get<GemPopUpController>("Managers/GemOffer").WatchAd();
  g.tw.StepUnscaledSeconds(6.0f);
  // The ad ran in unscaled time; the payment's own waits need game time.
  g.tw.StepSeconds(4.0f);
  EXPECT_EQ(g.profile().PlayerGem, 150);
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), 150);
  // A balance of 150 rather than 300 shows a single payment, and the manager's own count has to
  // agree.
  EXPECT_EQ(VantorAdmobManager::Instance->paidRewards, 1);
}

}  // namespace
}  // namespace vantor::game
