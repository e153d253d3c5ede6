#pragma once
// The shield bubble around a car: fades in and out through "_Disolve", ripples
// from every bullet that strikes it and leaves a small effect there; its collider
// is on only while the shield is open.
#include "engine/core/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace vantor {
class Collider;
class MeshRenderer;
}  // namespace vantor

namespace vantor::game {

class Shield : public Component {
 public:
  MeshRenderer* _renderer = nullptr;
  Collider* _collider = nullptr;
  AnimationCurve _DisplacementCurve;
  float _DisplacementMagnitude = 1.0f;
  float _LerpSpeed = 1.0f;
  float _DisolveSpeed = 1.0f;
  RoutineHandle _disolveCoroutine;
  RoutineHandle _HitDisplacementCoroutine;
  Prefab _HitEffect;
  float hitEffectLifetime = 1.0f;  // seconds a hit effect stays before it is removed

  void Awake() override;
  void Start() override;
  void OnDisable() override;

  void OpenCloseShield(bool value);
  void SetFloat(float value);
  // Closed at once: bubble dissolved, collider off, no fade left running (a destroyed car).
  void CloseAtOnce();
  void HitShield(const Collision& collision);
  Routine Coroutine_DisolveShield(float target);
  Routine Coroutine_HitDisplacement(Vec3 hitPoint, Vec3 hitNormal);

  float disolve() const;
  bool open() const;
  int liveMarkers() const;

 private:
  void TakeRenderer();
  void DropMarker();
  void RegisterAutomation();
  Ref<GameObject> marker_;
};

}  // namespace vantor::game
