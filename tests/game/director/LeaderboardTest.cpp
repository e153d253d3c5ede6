#include <gtest/gtest.h>

#include <cmath>

#include <vector>

#include "game/director/CrownAnim.h"
#include "game/director/LeaderboardElement.h"
#include "game/enemy/EnemyVehicle.h"
#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {


// A match with the player's row and `scores.size()` enemy rows, added one by one
// with a sort after each, as the enemy field does.
struct Board {
  GameFixture g{[](SettingsStore& store) { store.SetString("PLAYER_NICK", "Ace"); }};
  std::vector<EnemyVehicle*> enemies;

  explicit Board(const std::vector<int>& scores) {
    g.tw.StepFrames(2);
    g.director().wantedEnemyCount = 0;  // only the rows made here
    g.StartMatch();
    for (size_t i = 0; i < scores.size(); ++i) {
      GameObject* car = g.tw.Create("Enemy" + std::to_string(i + 1));
      g.director().createdEnemies.emplace_back(car);
      auto* enemy = car->AddComponent<EnemyVehicle>();
      g.director().CreateLeaderboardenemyElement("E" + std::to_string(i + 1), enemy);
      enemy->leaderboardElement->score = scores[i];
      enemy->leaderboardElement->scoreText->text = std::to_string(scores[i]);
      g.director().SortItemsDescending();
      enemies.push_back(enemy);
    }
  }
  std::string Text() { return g.director().LeaderboardText(); }
};

TEST(Leaderboard, SlotsShowTheFirstFourAndThePlayersOwnPlace) {
  struct Case {
    std::vector<int> enemyScores;
    int playerKills;
    const char* shown;
  };
  const Case cases[] = {
      // All tied: every sort reverses the ties, so the order interleaves.
      {{0, 0, 0, 0, 0, 0, 0, 0}, 0, "1 E8 0 | 2 E6 0 | 3 E4 0 | 4 E2 0 | 5 Ace 0"},
      // The player leads: slot 4 then shows the fifth place.
      {{1, 2, 3, 4, 5, 6}, 9, "1 Ace 9 | 2 E6 6 | 3 E5 5 | 4 E4 4 | 5 E3 3"},
      // Sixth: the fifth place stays hidden, the player shows with the true place.
      {{9, 8, 7, 6, 5, 0}, 1, "1 E1 9 | 2 E2 8 | 3 E3 7 | 4 E4 6 | 6 Ace 1"},
      // Fewer than five rows: only those.
      {{3, 1}, 2, "1 E1 3 | 2 Ace 2 | 3 E2 1"},
  };
  for (const Case& c : cases) {
    Board b(c.enemyScores);
    if (c.playerKills > 0) {  // one more sort, which would swap the ties of the first case again
      b.g.director().killedEnemyCount = c.playerKills;
      b.g.director().UpdatePlayersLeaderboardElement();
    }
    EXPECT_EQ(b.Text(), c.shown);
  }
}

TEST(Leaderboard, TheLeaderRowIsCrownedAndRowsSlideToTheirSlots) {
  Board b({0, 5});
  b.g.tw.StepSeconds(1.0f);
  LeaderboardElement& leader = *b.enemies[1]->leaderboardElement;
  EXPECT_EQ(leader.index, 0);
  EXPECT_TRUE(leader.CrownImage->activeSelf());
  EXPECT_FALSE(leader.indexText->gameObject().activeSelf());
  EXPECT_EQ(leader.GetComponent<RectTransform>()->anchoredPosition(), LeaderboardElement::SlotPosition(0));
  // The crown ornament rides on the leading car.
  ASSERT_NE(CrownAnim::instance, nullptr);
  EXPECT_EQ(CrownAnim::instance->transform().parent(), &b.enemies[1]->transform());

  // The player takes the lead: over half a second its row leaves the column, rises
  // beside it and slides back in, while the leader's row slides down one slot; the
  // two never overlap on the way.
  b.g.director().killedEnemyCount = 7;
  b.g.director().UpdatePlayersLeaderboardElement();
  auto* player = b.g.director().playersLeaderboardElement->GetComponent<RectTransform>();
  auto* passed = leader.GetComponent<RectTransform>();
  const Vec2 to = LeaderboardElement::SlotPosition(0);
  const auto overlap = [](const RectTransform& a, const RectTransform& c) {
    const Vec2 pa = a.anchoredPosition(), pc = c.anchoredPosition(), size = a.sizeDelta();
    return std::abs(pa.x - pc.x) < size.x && std::abs(pa.y - pc.y) < size.y;
  };
  bool leftTheColumn = false;
  for (int frame = 0; frame < 12; ++frame) {
    b.g.tw.StepSeconds(1.0f / 60.0f);
    EXPECT_FALSE(overlap(*player, *passed)) << "frame " << frame;
    leftTheColumn = leftTheColumn || player->anchoredPosition().x > to.x + 600.0f;
    // Sorts that leave the row in the same slot do not start its slide over.
    b.g.director().SortItemsDescending();
  }
  EXPECT_TRUE(leftTheColumn);
  b.g.tw.StepSeconds(0.35f);
  EXPECT_EQ(player->anchoredPosition(), to);
  EXPECT_EQ(passed->anchoredPosition(), LeaderboardElement::SlotPosition(1));
  EXPECT_EQ(CrownAnim::instance->transform().parent(), &b.g.director().playerGameObject->transform());
}

TEST(Leaderboard, ARowMadeThisFrameIsDrawnInItsSlotAndDeadRowsAreNeverTouched) {
  Board b({4});
  // A new enemy's row is sorted in the frame it is made: it is in its slot before drawing.
  GameObject* car = b.g.tw.Create("Late");
  auto* late = car->AddComponent<EnemyVehicle>();
  b.g.director().CreateLeaderboardenemyElement("Late", late);
  late->leaderboardElement->score = 10;
  b.g.director().SortItemsDescending();
  EXPECT_EQ(late->leaderboardElement->GetComponent<RectTransform>()->anchoredPosition(),
            LeaderboardElement::SlotPosition(0));

  // The garage clears the board: the handles the player's row and the enemies held go false.
  b.g.director().ReturnCustomizeScreen();
  b.g.tw.StepFrames(2);
  EXPECT_FALSE(b.g.director().playersLeaderboardElement);
  EXPECT_FALSE(late->leaderboardElement);
  b.g.director().UpdatePlayersLeaderboardElement();  // a late kill count: nothing to write
  EXPECT_EQ(b.Text(), "");
}

}  // namespace
}  // namespace vantor::game
