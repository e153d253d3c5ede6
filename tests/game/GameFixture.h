#pragma once
// The whole authored scene in a headless world, for the game's behaviour tests.
#include <algorithm>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/director/MasterManager.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

struct GameFixture {
  vantor::testing::TestWorld tw{1.0f / 60.0f};
  GameFixture() { BuildGameScene(tw.world()); }
  // A match field of enemyCount cars instead of the arena's.
  explicit GameFixture(int enemyCount) { BuildGameScene(tw.world(), enemyCount); }
  // Stored values a earlier run left behind, written before the scene loads them.
  explicit GameFixture(const std::function<void(SettingsStore&)>& seed) {
    seed(tw.store());
    BuildGameScene(tw.world());
  }
  MasterManager& director() { return *MasterManager::Instance; }
  MasterPlayerManager& profile() { return *MasterPlayerManager::Instance; }
  bool Active(const char* path) {
    GameObject* o = tw.world().Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->activeInHierarchy();
  }
  std::string Label(const char* path) {
    GameObject* o = tw.world().Find(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    EXPECT_NE(t, nullptr) << path;
    return t ? t->text : "";
  }
  // Requests a match and steps until it has been built behind the mask.
  void StartMatch() {
    director().StartGame();
    tw.StepSeconds(1.4f);
  }
  // Lets the clock run until the match has lasted `seconds` (and a millisecond, so
  // rounding never leaves it just short), in large frames.
  void SurviveUntil(float seconds) {
    const float frame = tw.frameTime();
    const float target = seconds + 1e-3f;
    while (director().survivalTime() < target) {
      tw.SetFrameTime(std::min(0.25f, target - director().survivalTime()));
      tw.StepFrames(1);
    }
    tw.SetFrameTime(frame);
  }
};

}  // namespace vantor::game
