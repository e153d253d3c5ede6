#pragma once
// The whole authored scene with a match under way, for the combat tests.
#include "game/car/AimRing.h"
#include "game/car/Shield.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/VolumeController.h"
#include "game/scene/TargetDummy.h"
#include "game/scene/TargetRange.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {

struct CombatFixture : GameFixture {
  CombatFixture() : GameFixture(0) {  // the target range alone
    tw.StepFrames(2);
    director().StartGame();
    tw.StepSeconds(2.0f);  // built, and the first half second free of hits has passed
    director().StopCollectables();  // the tests place their own pick-ups
  }
  VantorPlayerEntity& entity() { return *director().playerEntityController; }
  VantorCarGunController& gun() { return *director().playerGunController; }
  Shield& shield() { return *entity().shieldGameObject; }
  TargetRange& range() { return *tw.world().FindObjectOfType<TargetRange>(); }
  Vec3 car() { return entity().transform().position(); }
};

}  // namespace vantor::game
