#pragma once
// A template: a named builder that makes a fresh object tree with its authored values.
#include <functional>
#include <string>

#include "engine/core/MathUtil.h"

namespace vantor {

class GameObject;
class Transform;
class World;

struct Prefab {
  std::string name;
  // Builds the tree (usually under world.CreateObject) and returns its root.
  std::function<GameObject*(World&)> build;

  explicit operator bool() const { return static_cast<bool>(build); }
};

// Builds a copy; Awake and OnEnable of its components run before this returns,
// Start only at the world's next Start moment, so the caller can still write fields.
GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& prefab, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);

}  // namespace vantor
