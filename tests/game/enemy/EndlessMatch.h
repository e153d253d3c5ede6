#pragma once
// A seeded match for tests that watch the enemies over a long run: the scene built,
// the match started and the player's car made endless, so it never pauses for the
// revive offer.
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

// The player's car, or null when it never came.
inline VantorPlayerEntity* StartEndlessMatch(testing::TestWorld& tw, int enemies) {
  BuildGameScene(tw.world(), enemies);
  tw.StepSeconds(2.0f);
  MasterManager::Instance->StartGame();
  VantorPlayerEntity* player = nullptr;
  for (int i = 0; i < 600 && !(player && player->maxHealth > 0.0f); ++i) {
    tw.StepFrames(1);
    player = tw.world().FindObjectOfType<VantorPlayerEntity>();
  }
  if (player) player->maxHealth = player->currentHealth = 1e9f;
  return player;
}

}  // namespace vantor::game
