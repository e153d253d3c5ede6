#pragma once
// The authored scene with a match under way (welcome, garage, play, spawn hold), in
// a headless world with an in-memory store, for the benchmarks of a match. The
// player's car cannot be destroyed: among many enemies it would soon be, and the
// revive offer would then pause the match for the rest of the measurement.
#include <cstdlib>
#include <memory>
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define VANTOR_BENCH_TOGGLE_COLLECT() CALLGRIND_TOGGLE_COLLECT
#else
#define VANTOR_BENCH_TOGGLE_COLLECT() ((void)0)
#endif

#include "engine/app/Frame.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/store/SettingsStore.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/scene/GameScene.h"

namespace vantor::bench {

inline constexpr float kFrame = 1.0f / 60.0f;
inline constexpr float kEndlessHealth = 1e9f;

// Marks the measured frames for an instruction count: under
// `valgrind --tool=callgrind --collect-atstart=no` only the frames inside one of
// these are counted, not the scene's set-up. Outside valgrind it costs nothing.
struct Counted {
  Counted() { VANTOR_BENCH_TOGGLE_COLLECT(); }
  ~Counted() { VANTOR_BENCH_TOGGLE_COLLECT(); }
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;
};
// Inside a Counted, leaves a part out (the benchmark's own sampling).
using NotCounted = Counted;

struct BenchMatch {
  std::unique_ptr<SettingsStore> store = SettingsStore::OpenInMemory();
  std::unique_ptr<World> world;

  // `settle`: seconds the match runs after the spawn hold before measuring starts.
  explicit BenchMatch(int enemies, float settle = 2.5f) {
    Log::SetQuiet(true);
    Input::Reset();
    Random::InitState(7);
    SettingsStore::SetCurrent(store.get());
    world = std::make_unique<World>();
    // As the game runs headless: nothing drawn, nothing heard.
    RenderSystem::Of(*world).SetNeverDrawn(true);
    world->GetOrAddSystem<AudioSystem>().SetUnheard(true);
    game::BuildGameScene(*world, enemies);
    Step(2.0f);
    game::MasterManager::Instance->StartGame();
    MakePlayerIndestructible();
    Step(settle);
  }
  ~BenchMatch() {
    Input::Reset();
    world.reset();
    SettingsStore::SetCurrent(nullptr);
  }
  // The car is given its figures a few frames into the match.
  void MakePlayerIndestructible() {
    game::VantorPlayerEntity* player = nullptr;
    for (int frame = 0; frame < 600 && !(player && player->maxHealth > 0.0f); ++frame) {
      RunFrame(*world, kFrame);
      player = world->FindObjectOfType<game::VantorPlayerEntity>();
    }
    if (!player) std::abort();
    player->maxHealth = player->currentHealth = kEndlessHealth;
  }
  void Step(float seconds) {
    for (float t = 0.0f; t < seconds; t += kFrame) RunFrame(*world, kFrame);
  }
};

}  // namespace vantor::bench
