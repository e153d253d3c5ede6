// One leaderboard sort with 129 rows (the player and 128 enemies) in the authored
// scene, scores changing between sorts as kills come in.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/scene/GameScene.h"

namespace {

using namespace vantor;

void Sort129Rows(benchmark::State& state) {
  Log::SetQuiet(true);
  Random::InitState(7);
  auto store = SettingsStore::OpenInMemory();
  SettingsStore::SetCurrent(store.get());
  auto world = std::make_unique<World>();
  game::BuildGameScene(*world, 0);  // only the rows made here
  for (int i = 0; i < 120; ++i) RunFrame(*world, 1.0f / 60.0f);
  game::MasterManager& director = *game::MasterManager::Instance;
  director.StartGame();
  // 150 frames are 2.5 seconds of play after the start, on top of the two seconds the scene ran
  // before it.
  for (int i = 0; i < 150; ++i) RunFrame(*world, 1.0f / 60.0f);
  std::vector<game::EnemyVehicle*> enemies;
  for (int i = 0; i < 128; ++i) {
    auto* enemy = world->CreateObject("Enemy")->AddComponent<game::EnemyVehicle>();
    // The timed loop reaches a row through its enemy's leaderboardElement, so each enemy needs its
    // row before the loop starts.
    director.CreateLeaderboardenemyElement("Enemy", enemy);
    enemies.push_back(enemy);
  }
  // The first ordering of the new rows and one frame after it stay untimed; the loop then sorts a
  // list where one score has changed.
  director.SortItemsDescending();
  RunFrame(*world, 1.0f / 60.0f);
  size_t next = 0;
  for (auto _ : state) {
    enemies[next]->leaderboardElement->score += 1;
    // A fixed scattered order, 0, 3, 24, 43, 48 and so on, back at 0 after 32 sorts.
    next = (next * 7 + 3) % enemies.size();
    director.SortItemsDescending();
  }
  // The world goes first, while the store is still current and alive.
  world.reset();
  SettingsStore::SetCurrent(nullptr);
}
BENCHMARK(Sort129Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
