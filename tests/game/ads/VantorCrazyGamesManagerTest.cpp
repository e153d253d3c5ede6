/*
 * Checks that the first hooks object stays the shared instance and that a reward callback runs
 * within the call in test mode, but not otherwise.
 */
#include <gtest/gtest.h>

#include "game/ads/VantorCrazyGamesManager.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

TEST(PortalHooks, ARewardedRequestIsGrantedAtOnceOnlyInTestMode) {
  testing::TestWorld tw;
  auto* hooks = tw.Create("PortalHooks")->AddComponent<VantorCrazyGamesManager>();
  auto* later = tw.Create("LaterHooks")->AddComponent<VantorCrazyGamesManager>();
  tw.StepFrames(1);
  EXPECT_EQ(VantorCrazyGamesManager::instance, hooks);  // the first one keeps it
  int granted = 0;
  hooks->RewardedAd([&] { ++granted; }, "Revive");
  EXPECT_EQ(granted, 0);
  hooks->isTest = true;
  hooks->RewardedAd([&] { ++granted; }, "Revive");
  EXPECT_EQ(granted, 1);  // synchronously, before returning
  // Test mode is still on, so a null callback has to be accepted here.
  hooks->RewardedAd(nullptr, "");
  later->MidGameAd();
  later->GameplayStart();
  later->GameplayStop();
  EXPECT_EQ(granted, 1);
}

}  // namespace
}  // namespace vantor::game
