// The game's monkey rules on the whole scene: each one holds in play as it is
// and breaks, naming what is wrong, on the fault it is there to catch.
#include <gtest/gtest.h>

#include "engine/app/Monkey.h"
#include "engine/app/Platform.h"
#include "engine/core/Time.h"
#include "game/autoplay/MonkeyRules.h"
#include "game/director/RevivePopUpController.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

// The scene with the monkey's rules but none of its input: the test makes the faults.
struct RulesFixture : GameFixture {
  HeadlessPlatform platform;
  Monkey monkey{3, 1.0e6f, platform};
  RulesFixture() { AddGameMonkeyRules(monkey); }
  ~RulesFixture() { tw.store().onSave = nullptr; }
  // Frames of the loop without the monkey's acts; false once a rule broke.
  bool Run(float seconds) {
    const float end = Time::unscaledTime + seconds;
    while (Time::unscaledTime < end - 1e-5f && !monkey.finished()) {
      tw.StepFrames(1);
      monkey.AfterFrame();
    }
    return !monkey.failed();
  }
  bool Broke(const std::string& rule) const {
    return monkey.verdict().find("broken rule \"" + rule + "\"") != std::string::npos;
  }
};

TEST(MonkeyRulesTest, HoldThroughTheGarageAndAMatch) {
  RulesFixture f;
  ASSERT_TRUE(f.Run(1.0f)) << f.monkey.verdict();
  f.StartMatch();
  EXPECT_TRUE(f.Run(3.0f)) << f.monkey.verdict();
}

TEST(MonkeyRulesTest, ATimeScaleLeftAtZeroBreaksTwoSecondsAfterThePopUpClosed) {
  RulesFixture f;
  ASSERT_TRUE(f.Run(0.5f));
  f.StartMatch();
  RevivePopUpController::Instance->EnablePopUp();  // holds the game at 0 as long as it is open
  ASSERT_TRUE(f.Run(5.0f)) << f.monkey.verdict();
  RevivePopUpController::Instance->Reward();
  Time::timeScale = 0.0f;  // the fault: something closed without giving the time back
  EXPECT_TRUE(f.Run(kTimeBackSeconds - 0.1f)) << f.monkey.verdict();
  EXPECT_FALSE(f.Run(0.5f));
  EXPECT_TRUE(f.Broke("time scale back to 1")) << f.monkey.verdict();
}

TEST(MonkeyRulesTest, ABalanceOutsideItsBoundsBreaks) {
  for (int money : {-1, 1'000'000'000}) {
    RulesFixture f;
    ASSERT_TRUE(f.Run(0.1f));
    f.profile().PlayerMoney = money;
    EXPECT_FALSE(f.Run(0.1f));
    EXPECT_TRUE(f.Broke("balances within bounds")) << f.monkey.verdict();
    EXPECT_NE(f.monkey.verdict().find("PlayerMoney is " + std::to_string(money)), std::string::npos);
  }
}

TEST(MonkeyRulesTest, AFlushOfValuesThatMemoryDoesNotHoldBreaks) {
  RulesFixture f;
  ASSERT_TRUE(f.Run(0.5f));
  EXPECT_EQ(StoreDiffersFromMemory(f.tw.store()), "");
  f.profile().PlayerGem += 5;  // memory only
  EXPECT_TRUE(f.Run(0.1f)) << "no flush yet";
  f.tw.store().Save();
  EXPECT_FALSE(f.Run(0.1f));
  EXPECT_TRUE(f.Broke("store equals memory at flush")) << f.monkey.verdict();
  EXPECT_NE(f.monkey.verdict().find("PLAYER_GEM is 100 in the store and 105 in memory"), std::string::npos)
      << f.monkey.verdict();

  f.profile().PlayerGem -= 5;
  VantorCar& last = *f.profile().vantorCars.back();
  last.isUnlocked = !last.isUnlocked;
  EXPECT_NE(StoreDiffersFromMemory(f.tw.store()).find(last.UnlockedKey()), std::string::npos);
}

}  // namespace
}  // namespace vantor::game
