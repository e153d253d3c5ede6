#include "game/scene/GameScene.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"

namespace vantor::game {

void NameGameLayers() {
  Layers::SetName(8, "Player");
  Layers::SetName(9, "Enemy");
  Layers::SetName(10, "Bullet");
  Layers::SetName(11, "Collectable");
  Layers::SetName(12, "Ground");
  Layers::SetName(13, "Obstacle");
}

void BuildGameScene(World& world) {
  NameGameLayers();
  BuildScope scope(world);
  world.CreateObject("Scene");
}

void RegisterGameScriptCommands(ScriptRunner&) {}

}  // namespace vantor::game
