// One headless frame of a match at scale: the player among N enemy cars that
// patrol, chase, aim and fire at each other, with their bullets in flight. Beside
// it in the same run, the floor of that scene: only the physics step of its bodies
// and a bare DetourCrowd update of its agents, with no game code.
#include <benchmark/benchmark.h>
#include <DetourCrowd.h>

#include <memory>

#include "bench/BenchMatch.h"
#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "game/car/BulletController.h"
#include "game/director/MasterManager.h"
#include "game/scene/GameScene.h"

namespace {

using namespace vantor;

using bench::kFrame;
constexpr float kStep = 0.02f;

// The authored scene with a match of `enemies` cars under way for a few seconds,
// so the field has spread out and the first fights have begun.
struct Match : bench::BenchMatch {
  explicit Match(int enemies) : BenchMatch(enemies, 6.0f) {}
  double Bullets() const { return static_cast<double>(world->FindObjectsOfType<game::BulletController>().size()); }
};

void BM_MatchFrameEnemies(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  double bullets = 0.0;
  int frames = 0;
  for (auto _ : state) {
    RunFrame(*match.world, kFrame);
    if (++frames % 30 == 0) {
      state.PauseTiming();
      bullets += match.Bullets();
      state.ResumeTiming();
    }
  }
  state.counters["bullets"] = bullets / std::max(1, frames / 30);
  state.counters["enemies"] = static_cast<double>(game::MasterManager::Instance->createdEnemies.size());
}

void BM_FloorEnemies(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = PhysicsWorld::Of(*match.world);
  dtCrowd* crowd = NavWorld::Of(*match.world).crowd();
  float accumulator = 0.0f;
  for (auto _ : state) {
    for (accumulator += kFrame; accumulator >= kStep; accumulator -= kStep) physics.FixedStep(kStep);
    crowd->update(kFrame, nullptr);
  }
  state.counters["agents"] = static_cast<double>(NavWorld::Of(*match.world).agentCount());
}

// A fixed number of frames: the match is seeded and stepped by a fixed time, so every
// run measures the same 20 seconds of play (with a timed run a faster build would
// play further into the match, into other fights, and the figures would not compare).
constexpr int kMeasuredFrames = 1200;
BENCHMARK(BM_MatchFrameEnemies)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_FloorEnemies)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
