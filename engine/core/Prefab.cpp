#include "engine/core/Prefab.h"

#include <stdexcept>

#include "engine/core/World.h"

namespace vantor {
namespace {
// Builds the tree in build mode; `place` runs before the build ends, so Awake sees the final pose.
template <class Place>
GameObject* Build(const Prefab& prefab, Transform* parent, Place&& place) {
  World* world = World::Current();
  if (!world || !prefab.build) throw std::logic_error("Instantiate of empty template \"" + prefab.name + "\"");
  BuildScope scope(*world);
  GameObject* root = prefab.build(*world);
  if (parent) root->transform().SetParent(parent, false);
  place(root->transform());
  return root;
}
}  // namespace

GameObject* Instantiate(const Prefab& prefab, Transform* parent) {
  return Build(prefab, parent, [](Transform&) {});
}

GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation, Transform* parent) {
  return Build(prefab, parent, [&](Transform& t) { t.SetPositionAndRotation(position, rotation); });
}

}  // namespace vantor
