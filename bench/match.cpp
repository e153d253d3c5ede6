// One headless frame of a match with the player alone: the stick sweeps round
// and the boost is pulsed, so the drive, the wheels, the smoke, physics and the
// follow camera all work. The same scene with the drive switched off is the
// floor it is measured against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/director/MasterManager.h"
#include "game/scene/GameScene.h"

namespace {

using namespace vantor;

constexpr float kFrame = 1.0f / 60.0f;

// The authored scene with a match under way (welcome, garage, play, spawn hold).
struct Match {
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  std::unique_ptr<World> world;
  game::VantorEightDirectionCarController* drive = nullptr;

  Match() {
    Log::SetQuiet(true);
    Input::Reset();
    Random::InitState(7);
    SettingsStore::SetCurrent(store.get());
    world = std::make_unique<World>();
    game::BuildGameScene(*world, 0);  // the player alone
    Step(2.0f);
    game::MasterManager::Instance->StartGame();
    Step(2.5f);
    drive = world->Find("PlayerCar")->GetComponent<game::VantorEightDirectionCarController>();
  }
  ~Match() {
    Input::Reset();
    world.reset();
    SettingsStore::SetCurrent(nullptr);
  }
  void Step(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) RunFrame(*world, kFrame);
  }
};

void Drive(benchmark::State& state, bool driving) {
  Match match;
  match.drive->CarControllingEnabled = driving;
  int frame = 0;
  for (auto _ : state) {
    const float angle = 0.02f * static_cast<float>(frame);
    Input::SetControllerAxes({std::sin(angle), std::cos(angle)});
    Input::SetControllerBoost(frame % 240 < 60);
    RunFrame(*match.world, kFrame);
    ++frame;
  }
  state.counters["speed"] = match.drive->currentSpeed;
  state.counters["enemies"] = static_cast<double>(game::MasterManager::Instance->totalCreatedEnemy);
}

void BM_MatchFramePlayerAlone(benchmark::State& state) { Drive(state, true); }
void BM_MatchFrameDriveOff(benchmark::State& state) { Drive(state, false); }

BENCHMARK(BM_MatchFramePlayerAlone)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MatchFrameDriveOff)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
