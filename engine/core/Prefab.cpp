#include "engine/core/Prefab.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace vantor {

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  World* world = World::Current();
  if (!world || !prefab.build) throw std::logic_error("Instantiate of empty template \"" + prefab.name + "\"");
  GameObject* root;
  {
    BuildScope scope(*world);
    root = prefab.build(*world);
    if (parent) root->transform().SetParent(parent, false);
  }
  return root;
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  World* world = World::Current();
  if (!world || !prefab.build) throw std::logic_error("Instantiate of empty template \"" + prefab.name + "\"");
  GameObject* root;
  {
    BuildScope scope(*world);
    root = prefab.build(*world);
    if (parent) root->transform().SetParent(parent, false);
    root->transform().SetPositionAndRotation(position, rotation);
  }
  return root;
}

}  // namespace vantor
