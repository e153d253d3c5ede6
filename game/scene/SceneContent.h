#pragma once
// The loaded content of the scene (catalogue and arena), kept alive with the world
// so the car records that the profile and the car bodies share outlive them all.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "game/economy/CarCatalogue.h"
#include "game/scene/ArenaLayout.h"

namespace vantor {
class Material;
}

namespace vantor::game {

class SceneContent : public Component {
 public:
  CarCatalogue catalogue;
  ArenaLayout arena;
  std::vector<std::shared_ptr<Material>> paintMaterials;  // one per paint index
};

}  // namespace vantor::game
