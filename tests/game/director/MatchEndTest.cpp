#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {


constexpr const char* kReplay = "Canvas/GameEndPanel/ButtonBar/ReplayButton";
constexpr const char* kGarage = "Canvas/GameEndPanel/ButtonBar/GarageButton";

// Plays a match of `seconds` with `kills` to its final death and steps to the moment the end panel opens.
void EndMatch(GameFixture& g, float seconds, int kills) {
  g.StartMatch();
  g.SurviveUntil(seconds);
  g.director().killedEnemyCount = kills;
  g.director().PlayerIsDead(false);
  g.tw.StepSeconds(1.52f);
  ASSERT_TRUE(g.Active("Canvas/GameEndPanel"));
}

struct RewardCase {
  float seconds;
  int kills;
  int coins, gems;
  const char* coinsLabel;
  const char* gemsLabel;
};

TEST(MatchEnd, TheEndPanelCountsAndCreditsTheMatchRewards) {
  const RewardCase cases[] = {
      {9.9f, 0, 0, 0, "0", "0"},
      {10.0f, 0, 50, 5, "50", "5"},
      {95.5f, 3, 1050, 75, "1,050", "75"},
  };
  for (const RewardCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    GameFixture g{0};  // no enemy field: only the kills counted here
    g.tw.StepFrames(2);
    EndMatch(g, c.seconds, c.kills);
    EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/Kills"), std::to_string(c.kills));
    // Coins credited 4.25 s after the panel opened, gems 5.75 s, buttons 1 s after the gem count
    // (6.75 s) or, with nothing to count, 3 s after the panel opened.
    const float buttonsAt = c.coins == 0 ? 3.0f : 6.75f;
    g.tw.StepSeconds(buttonsAt - 0.1f);
    EXPECT_FALSE(g.Active(kReplay));
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2500 + c.coins);
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 100 + c.gems);
    EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/EarnedCoins"), c.coinsLabel);
    EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/EarnedGems"), c.gemsLabel);
    EXPECT_EQ(g.Active("Canvas/GameEndPanel/ResultsCard/CoinHighlight"), c.coins != 0);
    EXPECT_EQ(g.Active("Canvas/GameEndPanel/ResultsCard/GemHighlight"), c.gems != 0);
    g.tw.StepSeconds(0.2f);
    EXPECT_TRUE(g.Active(kReplay));
    EXPECT_TRUE(g.Active(kGarage));
    g.tw.StepSeconds(1.2f);
    EXPECT_EQ(g.profile().PlayerMoney, 2500 + c.coins);
    EXPECT_EQ(g.profile().PlayerGem, 100 + c.gems);
  }
}

TEST(MatchEnd, TheSecondGameEndHidesItsButtonsAndAnEarlyReplayLosesNothing) {
  GameFixture g{0};  // no enemy field: only the kills counted here
  g.tw.StepFrames(2);
  EndMatch(g, 20.0f, 0);  // 100 coins, 10 gems
  g.tw.StepSeconds(7.0f);
  ASSERT_TRUE(g.Active(kReplay));
  g.director().ReplayGame();
  g.tw.StepSeconds(0.1f);
  EndMatch(g, 30.0f, 1);  // 350 coins, 25 gems
  EXPECT_FALSE(g.Active(kReplay));
  EXPECT_FALSE(g.Active(kGarage));
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel/ResultsCard/CoinHighlight"));
  g.director().ReplayGame();  // as the old early tap did, before any count
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2500 + 100 + 350);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 100 + 10 + 25);
  g.tw.StepSeconds(9.0f);  // the new match runs; nothing of the old one arrives
  EXPECT_TRUE(g.director().countTime);
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2950);
  EXPECT_EQ(g.profile().PlayerMoney, 2950);
  EXPECT_EQ(g.profile().PlayerGem, 135);
}

TEST(MatchEnd, LeavingForTheGarageAtAnyMomentCreditsTheRewardOnce) {
  // Seconds after the final death: dying, coin count, gem count, all done.
  for (float leaveAt : {0.5f, 3.5f, 6.5f, 9.0f}) {
    SCOPED_TRACE(leaveAt);
    GameFixture g{0};  // no enemy field: only the kills counted here
    g.tw.StepFrames(2);
    g.StartMatch();
    g.SurviveUntil(40.0f);  // 200 coins, 20 gems
    g.director().PlayerIsDead(false);
    g.tw.StepSeconds(leaveAt);
    g.director().ReturnCustomizeScreen();
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2700);
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 120);
    g.tw.StepSeconds(8.0f);
    EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));
    EXPECT_TRUE(g.Active("Canvas/GaragePanel"));
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2700);
    EXPECT_EQ(g.profile().PlayerMoney, 2700);
    EXPECT_EQ(g.profile().PlayerGem, 120);
  }
}

// What a game killed now leaves on disk: the main file without its write-ahead log.
struct StoreAsKilled {
  explicit StoreAsKilled(GameFixture& g) : folder(vantor::testing::MakeTempDir("vantor-killed")) {
    std::filesystem::copy_file(g.tw.dataDir() / SettingsStore::kFileName, folder / SettingsStore::kFileName);
    store = SettingsStore::Open(folder.string());
  }
  ~StoreAsKilled() {
    store.reset();
    std::filesystem::remove_all(folder);
  }
  std::filesystem::path folder;
  std::unique_ptr<SettingsStore> store;
};

TEST(MatchEnd, ACreditIsInTheDatabaseFileAtOnce) {
  GameFixture g{0};  // no enemy field: only the kills counted here
  g.tw.StepFrames(2);
  g.director().EarnCoins(300);
  g.director().EarnGems(7);
  StoreAsKilled killed(g);
  EXPECT_EQ(killed.store->GetInt("PLAYER_MONEY"), 2800);
  EXPECT_EQ(killed.store->GetInt("PLAYER_GEM"), 107);
}

TEST(MatchEnd, TheRewardIsOnDiskFromTheFinalDeathOnAndTheWalletOnlyCountsToIt) {
  // Seconds after the final death: dying, panel open, coins counted, gems counted.
  for (float quitAt : {0.5f, 2.0f, 4.5f, 6.0f}) {
    SCOPED_TRACE(quitAt);
    GameFixture g{0};  // no enemy field: only the kills counted here
    g.tw.StepFrames(2);
    g.StartMatch();
    g.SurviveUntil(20.0f);
    g.director().killedEnemyCount = 1;  // 300 coins, 20 gems
    g.director().PlayerIsDead(false);
    g.director().PlayerIsDead(false);  // a second report of the same end banks nothing more
    g.tw.StepSeconds(quitAt);
    {
      StoreAsKilled killed(g);
      EXPECT_EQ(killed.store->GetInt("PLAYER_MONEY"), 2800);
      EXPECT_EQ(killed.store->GetInt("PLAYER_GEM"), 120);
    }
    // The wallet's labels reach the balance with the panel's count, not before.
    if (quitAt < 5.75f) {
      EXPECT_EQ(g.Label("Canvas/GameEndPanel/MoneyChip/Amount"), "2,500");
    }
    EXPECT_EQ(g.Label("Canvas/GameEndPanel/GemChip/Amount"), "100");
    g.tw.StepSeconds(9.0f - quitAt);
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2800);
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 120);
    EXPECT_EQ(g.Label("Canvas/GameEndPanel/GemChip/Amount"), "120");
    EXPECT_EQ(g.profile().PlayerMoney, 2800);
    EXPECT_EQ(g.profile().PlayerGem, 120);
  }
}

TEST(MatchEnd, TheEntranceRunsOnEveryShowingButNotOverTheGarage) {
  GameFixture g{0};  // no enemy field: only the kills counted here
  g.tw.StepFrames(2);
  Transform& bg = g.tw.world().Find("Canvas/GameEndPanel/Background")->transform();
  auto* card = g.tw.world().Find("Canvas/GameEndPanel/ResultsCard")->GetComponent<RectTransform>();
  auto* money = g.tw.world().Find("Canvas/GameEndPanel/MoneyChip")->GetComponent<RectTransform>();
  Transform& dead = g.tw.world().Find("Canvas/GameEndPanel/DeadText")->transform();
  for (int showing = 0; showing < 2; ++showing) {
    SCOPED_TRACE(showing);
    EndMatch(g, 3.0f, 0);
    EXPECT_LT(bg.localScale().x, 0.2f);
    g.tw.StepSeconds(0.25f);
    EXPECT_EQ(card->anchoredPosition(), Vec2(0, -189));
    EXPECT_LT(bg.localScale().x, 1.0f);
    g.tw.StepSeconds(0.25f);
    EXPECT_EQ(bg.localScale(), Vec3(1.0f));
    EXPECT_EQ(dead.localScale(), Vec3(0.0f));
    g.tw.StepSeconds(0.3f);
    EXPECT_EQ(money->anchoredPosition(), Vec2(142, -41));
    g.tw.StepSeconds(0.5f);
    EXPECT_EQ(dead.localScale(), Vec3(1.0f));  // the three words grew one after another
    g.tw.StepSeconds(4.0f);
    g.director().ReplayGame();
    g.tw.StepSeconds(0.1f);
  }
  g.director().ReturnCustomizeScreen();
  bg.SetLocalScale(Vec3(0.3f));
  g.director().gameEndedPanel->SetActive(true);  // over the garage: no entrance
  g.tw.StepSeconds(1.0f);
  EXPECT_EQ(bg.localScale(), Vec3(0.3f));
}

}  // namespace
}  // namespace vantor::game
