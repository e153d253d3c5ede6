/*
 * Spins a power-up and settles who gets it. TakeCollectable defers to the controller's one-time
 * flag when there is one; otherwise the object's active state serves as that flag.
 */
#include "game/director/CollectableController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace vantor::game {

void CollectableController::Update() {
  transform().Rotate(Vec3(0, 1, 0), Speed, Space::World);
}

bool CollectableController::Take() {
  if (taken_) return false;
  taken_ = true;
  gameObject().SetActive(false);
  Destroy(&gameObject());
  return true;
}

Color CollectableColor(std::string_view tag) {
  if (tag == "Health") return {0.3f, 0.95f, 0.4f};
  if (tag == "Shield") return {0.0f, 1.0f, 1.0f};
  if (tag == "AttackSpeed") return {1.0f, 0.92f, 0.02f};
  if (tag == "AttackRange") return {1.0f, 0.0f, 1.0f};
  if (tag == "AttackDamage") return {1.0f, 0.1f, 0.1f};
  // A tag outside the five kinds, including an empty one, gives white.
  return {1.0f, 1.0f, 1.0f};
}

bool TakeCollectable(GameObject& pickUp) {
  if (auto* collectable = pickUp.GetComponent<CollectableController>()) return collectable->Take();
  // Hiding the object below is what makes a second call stop here.
  if (!pickUp.activeSelf()) return false;
  pickUp.SetActive(false);
  Destroy(&pickUp);
  return true;
}

}  // namespace vantor::game
