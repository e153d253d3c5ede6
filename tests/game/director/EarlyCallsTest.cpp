// Operations reached before the scene's first frame, when the singletons that the
// scene claims on that frame are not there yet.
#include <gtest/gtest.h>

#include "engine/app/Automation.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

TEST(EarlyCalls, AStartBeforeTheFirstFrameIsRefusedThenWorksOnceTheSceneIsReady) {
  GameFixture g;
  g.director().ReplayGame();  // a direct call: refused with a line, nothing half-started
  g.director().StartGame();
  EXPECT_TRUE(g.director().isMainMenu);
  EXPECT_EQ(Automation::Call("MasterManager", "StartGame", {}), "the scene is not ready: its first frame has not run yet");
  g.tw.StepFrames(1);
  EXPECT_EQ(Automation::Call("MasterManager", "ReplayGame", {}), "");
  g.tw.StepSeconds(1.5f);
  EXPECT_FALSE(g.director().isMainMenu);
  EXPECT_TRUE(g.director().createdCarBody);
  EXPECT_TRUE(g.director().countTime);
}

}  // namespace
}  // namespace vantor::game
