#pragma once
// A number that pops up at a point of the world, rises and fades, then removes
// itself: damage, heals, rewards. Spawned from a template whose root carries this
// component and a world-space canvas with the label; it may follow an object,
// keeping its offset from it, and always faces the main camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"

namespace vantor {

struct Prefab;
class Text;

struct FloatingNumberSettings {
  std::string prefix, suffix;  // around the rounded value: "+50", "-20"
  Color color{1, 1, 1, 1};
  float lifetime = 1.0f;  // seconds, game time
  float rise = 2.0f;      // world units travelled upward over the lifetime
  float scale = 1.0f;     // factor on the template's size
  float popIn = 0.12f;    // seconds to grow from nothing to full size
  float fadeOut = 0.35f;  // last seconds over which it fades out
};

class FloatingNumber : public Component {
 public:
  Text* label = nullptr;
  FloatingNumberSettings settings;

  // A copy of the template at `position` showing `value`; null for an empty template.
  static FloatingNumber* Spawn(const Prefab& prefab, const Vec3& position, float value, Transform* follow = nullptr);
  void ApplySettings(const FloatingNumberSettings& s);

  float value() const { return value_; }
  float age() const { return age_; }
  bool following() const { return static_cast<bool>(follow_); }

  void LateUpdate() override;

 private:
  void Place();
  float value_ = 0.0f;
  float age_ = 0.0f;
  Vec3 base_{0.0f};    // where it started rising, this frame
  Vec3 offset_{0.0f};  // from the followed object
  Ref<GameObject> follow_;
  Vec3 baseScale_{1.0f};
};

}  // namespace vantor
