#pragma once
// The whole authored scene with a match under way, for the combat tests.
#include "engine/core/World.h"
#include "game/car/AimRing.h"
#include "game/car/Shield.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/director/VolumeController.h"
#include "game/scene/GameScene.h"
#include "game/scene/TargetDummy.h"
#include "game/scene/TargetRange.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {

struct CombatFixture {
  testing::TestWorld tw{1.0f / 60.0f};
  CombatFixture() {
    BuildGameScene(tw.world());
    tw.StepFrames(2);
    MasterManager::Instance->StartGame();
    tw.StepSeconds(2.0f);  // built, and the first half second free of hits has passed
  }
  MasterManager& director() { return *MasterManager::Instance; }
  VantorPlayerEntity& entity() { return *director().playerEntityController; }
  VantorCarGunController& gun() { return *director().playerGunController; }
  Shield& shield() { return *entity().shieldGameObject; }
  TargetRange& range() { return *tw.world().FindObjectOfType<TargetRange>(); }
  Vec3 car() { return entity().transform().position(); }
};

}  // namespace vantor::game
