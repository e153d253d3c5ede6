/*
 * Each frame places its object on the target, then shifts it by ofset.
 */
#include "game/presentation/Follow.h"

#include "engine/app/Automation.h"

namespace vantor::game {

void Follow::Awake() {
  Automation::RegisterField("Follow", "following", this, [this] { return Automation::FormatBool(static_cast<bool>(target)); });
}

void Follow::Start() {
  if (!target) gameObject().SetActive(false);
}

void Follow::Update() {
  GameObject* t = target.get();
  if (!t) return;
  transform().SetPosition(t->transform().position());
  // Added to the local position, so the shift turns and scales with the parent.
  transform().SetLocalPosition(transform().localPosition() + ofset);
}

}  // namespace vantor::game
