#include "game/presentation/Follow.h"

namespace vantor::game {

void Follow::Start() {
  if (!target) gameObject().SetActive(false);
}

void Follow::Update() {
  GameObject* t = target.get();
  if (!t) return;
  transform().SetPosition(t->transform().position());
  transform().SetLocalPosition(transform().localPosition() + ofset);
}

}  // namespace vantor::game
