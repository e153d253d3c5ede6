/*
 * Animates the crown from one running clock that drives both the height curve and the glow curve.
 * Heights are offsets from startPos, so SetTarget has to replace it along with the parent, or the
 * next Update would put the crown back at its old offset.
 */
#include "game/director/CrownAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {

void CrownAnim::Awake() {
  instance = this;
  startPos = transform().localPosition();
  renderer = GetComponentInChildren<MeshRenderer>(true);
}

void CrownAnim::OnDestroy() {
  // A crown destroyed after another has claimed instance leaves that claim alone.
  if (instance == this) instance = nullptr;
}

void CrownAnim::Update() {
  t += Time::deltaTime;
  transform().SetLocalPosition(startPos + Vec3(0, 1, 0) * Scale * upCurve.Evaluate(t));
  transform().Rotate(Vec3(0, 0, 1), 1.0f);
  const float b = math::Clamp01(emissionCurve.Evaluate(t));
  propBlock.SetColor("_EmissionColor", Color::Lerp(startColor, endColor, b));
  if (renderer) renderer->SetPropertyBlock(propBlock);
}

void CrownAnim::SetTarget(Transform& target) {
  transform().SetParent(&target, false);
  transform().SetLocalPosition(targetOffset);
  startPos = targetOffset;
}

}  // namespace vantor::game
