// Power-up spawning of the match director. Placeholder until the power-ups are
// built: nothing is spawned yet, and clearing only forgets what was listed.
#include "engine/core/World.h"
#include "game/director/MasterManager.h"

namespace vantor::game {

void MasterManager::CreateCollectables() {}

void MasterManager::StopCollectableRoutines() {}

void MasterManager::ClearCollectables() {
  for (auto& obj : createdCollectableObj)
    if (obj) Destroy(obj.get());
  createdCollectableObj.clear();
}

}  // namespace vantor::game
