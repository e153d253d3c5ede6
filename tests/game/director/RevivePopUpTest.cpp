#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/NoAdNotice.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/RevivePopUpController.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {


// A match whose car was just destroyed for the first time: the offer is open.
struct ReviveFixture : GameFixture {
  explicit ReviveFixture(AdServiceMode mode = AdServiceMode::House)
      : GameFixture([mode](SettingsStore&) { HouseAdService::runMode = mode; }) {
    tw.StepFrames(2);
    StartMatch();
    tw.StepSeconds(2.5f);  // the ads are loaded 3 s after start-up
    car().TakeDamage(1e6f);  // the first destruction of the match opens the offer
  }
  VantorPlayerEntity& car() { return *director().playerEntityController; }
  ~ReviveFixture() { HouseAdService::runMode = AdServiceMode::House; }
  RevivePopUpController& offer() { return *RevivePopUpController::Instance; }
  HouseAdService& service() { return *tw.world().FindObjectOfType<HouseAdService>(); }
};

TEST(RevivePopUp, WatchingTheAdToTheEndRevivesOnceAndGivesTheTimeBack) {
  ReviveFixture f;
  EXPECT_TRUE(f.offer().isOpen());
  EXPECT_EQ(Time::timeScale, 0.0f);
  f.service().SetNextOutcome(ShowOutcome::RewardClose);
  f.offer().WatchAds();
  EXPECT_TRUE(f.offer().buttonsLocked());
  EXPECT_FALSE(f.offer().watchAdButton->interactable);
  f.offer().WatchAds();  // a double tap
  f.offer().NoThanks();
  EXPECT_TRUE(f.service().isShowing());
  f.tw.StepUnscaledSeconds(5.0f);
  EXPECT_FALSE(f.car().PlayerIsAlive);  // the revive waits for the ad to close
  f.tw.StepUnscaledSeconds(0.3f);
  EXPECT_TRUE(f.car().PlayerIsAlive);
  EXPECT_FALSE(f.offer().isOpen());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(f.director().inGamePauseButton->activeSelf());
  EXPECT_TRUE(f.Active("PlayerCar"));
  EXPECT_EQ(f.director().gameEndedPanel->activeSelf(), false);
  f.tw.StepSeconds(3.0f);
  EXPECT_TRUE(f.car().PlayerIsAlive);
  EXPECT_FALSE(f.Active("Canvas/GameEndPanel"));
}

TEST(RevivePopUp, LeavingForTheGarageWithTheOfferOpenClosesItAndTheNextMatchRuns) {
  ReviveFixture f;
  ASSERT_TRUE(f.offer().isOpen());
  f.director().ReturnCustomizeScreen();
  EXPECT_FALSE(f.offer().isOpen());
  EXPECT_EQ(Time::timeScale, 1.0f);
  EXPECT_TRUE(f.Active("Canvas/GaragePanel"));
  f.offer().Reward();  // a late reward revives nothing in the garage
  EXPECT_FALSE(f.car().PlayerIsAlive);
  f.tw.StepSeconds(1.0f);
  EXPECT_EQ(f.tw.world().Find("Canvas/RevivePopUp/Window")->transform().localScale(), Vec3(0.0f));
  f.StartMatch();
  f.tw.StepSeconds(2.0f);
  EXPECT_GT(f.director().survivalTime(), 1.9f);  // the new match moves
  f.car().TakeDamage(1e6f);
  EXPECT_TRUE(f.offer().isOpen());  // and has its own offer
}

TEST(RevivePopUp, AnAdThatEndsWithoutARewardGivesTheChoiceBackOverAStillPausedMatch) {
  for (ShowOutcome outcome : {ShowOutcome::CloseEarly, ShowOutcome::FailShow, ShowOutcome::Hang}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    ReviveFixture f;
    f.service().SetNextOutcome(outcome);
    f.offer().WatchAds();
    f.tw.StepUnscaledSeconds(outcome == ShowOutcome::Hang ? 60.2f : 1.5f);
    EXPECT_FALSE(f.service().isShowing());
    EXPECT_FALSE(f.car().PlayerIsAlive);
    EXPECT_TRUE(f.offer().isOpen());
    EXPECT_FALSE(f.offer().buttonsLocked());
    EXPECT_EQ(Time::timeScale, 0.0f);  // the offer's own pause is back, not a running match
    f.offer().NoThanks();
    EXPECT_EQ(Time::timeScale, 1.0f);  // before the final death runs
    EXPECT_FALSE(f.Active("PlayerCar"));
    f.tw.StepSeconds(1.55f);
    EXPECT_TRUE(f.Active("Canvas/GameEndPanel"));
    f.offer().WatchAds();  // the answer was given
    EXPECT_FALSE(f.service().isShowing());
  }
}

TEST(RevivePopUp, WithNoAdReadyTheOfferSaysSoAndStaysOpen) {
  ReviveFixture f(AdServiceMode::NoFill);
  f.offer().WatchAds();
  EXPECT_TRUE(NoAdNotice::Instance->shown());
  EXPECT_TRUE(f.offer().isOpen());
  EXPECT_FALSE(f.offer().buttonsLocked());
  EXPECT_EQ(Time::timeScale, 0.0f);
  EXPECT_FALSE(f.car().PlayerIsAlive);
}

}  // namespace
}  // namespace vantor::game
