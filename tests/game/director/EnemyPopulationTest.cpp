/*
 * Plays matches through the game fixture and checks how the director keeps its enemy field full. A
 * kill goes in through the entity's hit call, and the replacement is expected in the director's
 * list before that call returns, so most checks follow with no frame between. The running creation
 * count decides the tier of a new car, while the cars' positions decide its spawn point. Returning
 * to the garage empties the field and resets the count.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ParticleSystem.h"
#include "game/director/LeaderboardElement.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyVehicle.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {


// Index 0 is whichever car heads the list now, not a fixed car: a death removes its entry and the
// replacement is appended at the back. A bad index throws from at().
EnemyEntity& EnemyAt(MasterManager& d, size_t i) { return *d.createdEnemies.at(i)->GetComponent<EnemyEntity>(); }

// The two frames come first because a start is refused until the scene's first frame has run.
struct Population : GameFixture {
  Population() {
    tw.StepFrames(2);
    StartMatch();
  }
  // The damage exceeds even the 1e6 health that the spawn point test gives its cars, so one hit is
  // enough.
  void KillFirst(bool byPlayer) { EnemyAt(director(), 0).Hit(byPlayer, 1e9f, {}, math::kUp); }
};

TEST(EnemyPopulation, TheFirstMatchFillsTheSpawnPointsFromTheEasyTierWithStartingScores) {
  Population g;
  MasterManager& d = g.director();
  ASSERT_EQ(d.wantedEnemyCount, 10);
  ASSERT_EQ(d.createdEnemies.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    GameObject& car = *d.createdEnemies[i];
    EXPECT_EQ(car.name, "Rookie");
    EXPECT_FALSE(EnemyAt(d, i).nickName.empty());
    // Starting scores lie in 0..9 and exist only in the first match; the second one below expects
    // exactly 0.
    const int score = car.GetComponent<EnemyVehicle>()->killedEnemyCount;
    EXPECT_GE(score, 0);
    EXPECT_LT(score, 10);
  }
  EXPECT_EQ(d.totalCreatedEnemy, 10);
  // The next match: no starting scores any more, and the tier count starts again.
  d.ReturnCustomizeScreen();
  g.tw.StepFrames(2);
  EXPECT_TRUE(d.createdEnemies.empty());
  EXPECT_EQ(d.totalCreatedEnemy, 0);
  g.StartMatch();
  ASSERT_EQ(d.createdEnemies.size(), 10u);
  for (auto& car : d.createdEnemies) EXPECT_EQ(car->GetComponent<EnemyVehicle>()->killedEnemyCount, 0);
}

// Through many replacements no two cars on the field wear one nick.
TEST(EnemyPopulation, NoTwoCarsOnTheFieldShareANick) {
  Population g;
  MasterManager& d = g.director();
  // The check runs before the kill, so it covers the field after 0 to 60 deaths. A set drops
  // duplicates, so one shared nick makes it smaller than the field.
  for (int death = 0; death <= 60; ++death) {
    std::set<std::string> nicks;
    for (size_t i = 0; i < d.createdEnemies.size(); ++i) nicks.insert(EnemyAt(d, i).nickName);
    ASSERT_EQ(nicks.size(), d.createdEnemies.size()) << "after " << death << " deaths";
    g.KillFirst(false);
  }
}

TEST(EnemyPopulation, EachDeathIsReplacedAtOnceAndOnlyThePlayersKillsCount) {
  Population g;
  MasterManager& d = g.director();
  g.KillFirst(false);
  EXPECT_EQ(d.createdEnemies.size(), 10u);
  EXPECT_EQ(d.totalCreatedEnemy, 11);
  EXPECT_EQ(d.killedEnemyCount, 0);
  g.KillFirst(true);
  EXPECT_EQ(d.createdEnemies.size(), 10u);
  EXPECT_EQ(d.killedEnemyCount, 1);
  EXPECT_EQ(d.inGameKillcounter->text, "KILL COUNT: 1");
  EXPECT_EQ(d.playersLeaderboardElement->score, 1);
}

TEST(EnemyPopulation, TiersFollowTheCreationsOfTheMatch) {
  Population g;
  MasterManager& d = g.director();
  std::vector<std::string> tiers;
  // Ten cars exist already, so 45 kills reach creation 55, a few past the last tier change.
  for (int kill = 0; kill < 45; ++kill) {
    g.KillFirst(false);
    tiers.push_back(d.createdEnemies.back()->name);
    g.tw.StepFrames(1);
  }
  // Creation 11 is tiers[0]: creations 11..20 easy, 21..50 medium, from 51 hard.
  EXPECT_EQ(tiers[9], "Rookie");
  EXPECT_EQ(tiers[10], "Raider");
  EXPECT_EQ(tiers[39], "Raider");
  EXPECT_EQ(tiers[40], "Warlord");
  EXPECT_EQ(tiers[44], "Warlord");
}

TEST(EnemyPopulation, AReplacementTakesTheLastSpawnPointOrTheNearestFreeOne) {
  Population g;
  MasterManager& d = g.director();
  const Vec3 last = d.spawnPoints[9];
  // The cars shoot each other: none may fall by itself before the ones killed here.
  for (size_t i = 0; i < d.createdEnemies.size(); ++i) EnemyAt(d, i).currentHealth = 1e6f;
  g.tw.StepSeconds(5.0f);  // the first cars have driven off their points
  g.KillFirst(false);
  EXPECT_LT(glm::distance(d.createdEnemies.back()->transform().position(), last), 1.0f);
  // The car still stands there: the next replacement goes to the nearest other point.
  g.KillFirst(false);
  const Vec3 second = d.createdEnemies.back()->transform().position();
  EXPECT_GT(glm::distance(second, last), MasterManager::kSpawnClearance);
  // The expected distance is worked out from the spawn points themselves. The last point is at
  // distance 0 from itself, so the clearance test leaves it out along with any point too close to
  // it.
  float nearest = 1e9f;
  for (size_t i = 0; i < d.spawnPoints.size(); ++i)
    if (glm::distance(d.spawnPoints[i], last) >= MasterManager::kSpawnClearance)
      nearest = std::min(nearest, glm::distance(d.spawnPoints[i], last));
  EXPECT_NEAR(glm::distance(second, last), nearest, 0.5f);
}

TEST(EnemyPopulation, DeathEffectsEndThemselvesSoNothingPilesUp) {
  Population g;
  MasterManager& d = g.director();
  auto explosions = [&] {
    int n = 0;
    for (auto* p : g.tw.world().FindObjectsOfType<ParticleSystem>(true)) n += p->gameObject().name == "EnemyDestroyedEffect";
    return n;
  };
  for (int kill = 0; kill < 40; ++kill) {
    // Even kills are the player's and odd ones are not, so effects from both kinds of death are
    // counted.
    g.KillFirst(kill % 2 == 0);
    g.tw.StepFrames(3);
  }
  // Without this check the final zero would also pass if no effect had ever been created.
  EXPECT_GT(explosions(), 0);
  g.tw.StepSeconds(3.0f);
  EXPECT_EQ(d.createdEnemies.size(), 10u);
  EXPECT_EQ(explosions(), 0);
}

}  // namespace
}  // namespace vantor::game
