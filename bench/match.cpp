// One headless frame of a match with the player alone: the stick sweeps round
// and the boost is pulsed, so the drive, the wheels, the smoke, physics and the
// follow camera all work. The same scene with the drive switched off is the
// floor it is measured against.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "bench/BenchMatch.h"
#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/store/SettingsStore.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/director/MasterManager.h"

namespace {

using namespace vantor;

using bench::BenchMatch;
using bench::kFrame;

void Drive(benchmark::State& state, bool driving) {
  BenchMatch match(0);  // the player alone
  auto* drive = match.world->Find("PlayerCar")->GetComponent<game::VantorEightDirectionCarController>();
  drive->CarControllingEnabled = driving;
  int frame = 0;
  for (auto _ : state) {
    const float angle = 0.02f * static_cast<float>(frame);
    Input::SetControllerAxes({std::sin(angle), std::cos(angle)});
    Input::SetControllerBoost(frame % 240 < 60);
    RunFrame(*match.world, kFrame);
    ++frame;
  }
  state.counters["speed"] = drive->currentSpeed;
  state.counters["enemies"] = static_cast<double>(game::MasterManager::Instance->totalCreatedEnemy);
}

void BM_MatchFramePlayerAlone(benchmark::State& state) { Drive(state, true); }
void BM_MatchFrameDriveOff(benchmark::State& state) { Drive(state, false); }

BENCHMARK(BM_MatchFramePlayerAlone)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
BENCHMARK(BM_MatchFrameDriveOff)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
