// One headless match frame with the player's combat busy: 50 bullets in flight
// and 40 floating numbers rising, both topped up every frame, beside the same
// match frame with neither (the gun switched off).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

#include "bench/BenchMatch.h"
#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/FloatingNumber.h"
#include "game/car/BulletController.h"
#include "game/car/VantorCarGunController.h"
#include "game/director/MasterManager.h"
#include "game/enemy/DamageNumbersManager.h"
#include "game/scene/PlayerCombat.h"

namespace {

using namespace vantor;

using bench::BenchMatch;
using bench::kFrame;

void Combat(benchmark::State& state, bool busy) {
  BenchMatch match(0);  // the target range alone
  game::MasterManager::Instance->playerGunController->ShootingEnabled = false;
  const Prefab bullet = game::BulletPrefab("PlayerBullet", 20, 800, 1.0f, 2, Color(1, 0.9f, 0.3f));
  auto* numbers = game::DamageNumbersManager::instance;
  const Vec3 car = match.world->Find("PlayerCar")->transform().position();
  std::vector<Ref<GameObject>> bullets, shown;
  auto topUp = [](std::vector<Ref<GameObject>>& live, size_t count, const std::function<GameObject*(int)>& make) {
    std::erase_if(live, [](const Ref<GameObject>& o) { return !o; });
    for (int k = 0; live.size() < count; ++k) live.emplace_back(make(k));
  };
  int spawned = 0;
  for (auto _ : state) {
    if (busy) {
      // Bullets fly level above the arena in a fan, so they live out their second.
      topUp(bullets, 50, [&](int) {
        return Instantiate(bullet, car + Vec3(0, 30, 0), math::Euler(0, static_cast<float>(++spawned * 37 % 360), 0));
      });
      topUp(shown, 40, [&](int) {
        return &game::DamageNumbersManager::Spawn(numbers->_DamageNumber, numbers->_DamageNumberSettings,
                                                  car + Vec3(static_cast<float>(++spawned % 9) - 4.0f, 3, 0), 20.0f)
                    ->gameObject();
      });
    }
    RunFrame(*match.world, kFrame);
  }
  state.counters["bullets"] = static_cast<double>(bullets.size());
  state.counters["numbers"] = static_cast<double>(shown.size());
}

void BM_MatchFrameCombat(benchmark::State& state) { Combat(state, true); }
void BM_MatchFrameNoCombat(benchmark::State& state) { Combat(state, false); }

BENCHMARK(BM_MatchFrameCombat)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MatchFrameNoCombat)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
