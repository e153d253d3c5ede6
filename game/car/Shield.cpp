/*
 * Opens and closes a car's shield and shows a ripple where it is hit. The dissolve value runs from
 * 0, fully visible, to 1, gone, and every write goes through SetFloat, which also switches the
 * renderer. Fade and ripple are separate routines, each with a handle, so a new one stops its
 * predecessor. The ripple follows a marker object parented to the shield.
 */
#include "game/car/Shield.h"

#include "engine/app/Automation.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {

namespace {
constexpr const char* kMarkerName = "ShieldHitMarker";
}

void Shield::Awake() { RegisterAutomation(); }

void Shield::RegisterAutomation() {
  Automation::RegisterField("Shield", "disolve", this, [this] { return Automation::FormatFloat(disolve()); });
  Automation::RegisterField("Shield", "colliderEnabled", this, [this] { return Automation::FormatBool(open()); });
  Automation::RegisterField("Shield", "markers", this, [this] { return std::to_string(liveMarkers()); });
}

void Shield::TakeRenderer() {
  if (!_renderer) _renderer = GetComponent<MeshRenderer>();
}

// If no renderer is assigned yet, disolve() answers 1, so SetFloat finds the renderer and starts
// the shield dissolved and hidden.
void Shield::Start() { SetFloat(disolve()); }

// Routines stop with the object; the marker of a ripple cut short goes with them.
void Shield::OnDisable() { DropMarker(); }

float Shield::disolve() const { return _renderer ? _renderer->material().GetFloat("_Disolve") : 1.0f; }

bool Shield::open() const { return _collider && _collider->enabled(); }

int Shield::liveMarkers() const {
  int n = 0;
  for (Transform* child : transform().children())
    if (child->gameObject().name == kMarkerName) ++n;
  return n;
}

void Shield::SetFloat(float value) {
  TakeRenderer();
  if (!_renderer) return;
  _renderer->material().SetFloat("_Disolve", value);
  // Wholly dissolved it shows nothing, but drawn it would still cost a copy of the
  // picture behind it and its noise at every pixel it covers.
  _renderer->SetEnabled(value < 1.0f);
}

void Shield::OpenCloseShield(bool value) {
  TakeRenderer();
  // The collider switches at once, while the picture takes the length of the fade to catch up.
  if (_collider) _collider->SetEnabled(value);
  StopRoutine(_disolveCoroutine);
  _disolveCoroutine = StartRoutine(Coroutine_DisolveShield(value ? 0.0f : 1.0f));
}

void Shield::CloseAtOnce() {
  // A fade left running would overwrite the value set below on its next step.
  StopRoutine(_disolveCoroutine);
  if (_collider) _collider->SetEnabled(false);
  SetFloat(1.0f);
}

Routine Shield::Coroutine_DisolveShield(float target) {
  // Starting from the present value lets a fade turn round midway: closing at 0.4 runs from 0.4 to
  // 1. It takes about 1 / _DisolveSpeed seconds whatever the distance.
  const float start = disolve();
  float t = 0.0f;
  while (t < 1.0f) {
    SetFloat(start + math::Clamp01(t) * (target - start));
    t += Time::deltaTime * _DisolveSpeed;
    co_await NextFrame();
  }
  // The loop writes before it advances t, so it ends short of the target; this write lands on it
  // exactly.
  SetFloat(target);
  _disolveCoroutine = {};
}

void Shield::HitShield(const Collision& collision) {
  TakeRenderer();
  if (collision.contactCount == 0) return;
  const ContactPoint& contact = collision.GetContact(0);
  if (_HitEffect) {
    GameObject* effect = Instantiate(_HitEffect, &transform());
    effect->transform().SetPositionAndRotation(contact.point, math::LookRotation(contact.normal));
    Destroy(effect, hitEffectLifetime);
    if (_renderer) _renderer->material().SetVector("_HitPos", Vec4(effect->transform().position(), 0.0f));
  } else if (_renderer) {
    _renderer->material().SetVector("_HitPos", Vec4(contact.point, 0.0f));
  }
  StopRoutine(_HitDisplacementCoroutine);
  // A stopped ripple never reaches its own DropMarker, so its marker is removed here before the
  // next one is made.
  DropMarker();
  _HitDisplacementCoroutine = StartRoutine(Coroutine_HitDisplacement(contact.point, contact.normal));
}

void Shield::DropMarker() {
  if (marker_) Destroy(marker_.get());
  marker_ = nullptr;
}

Routine Shield::Coroutine_HitDisplacement(Vec3 hitPoint, Vec3 hitNormal) {
  // As a child of the shield, the marker keeps the impact point in place on a moving car.
  GameObject* marker = world().CreateObject(kMarkerName, &transform());
  marker->transform().SetPositionAndRotation(hitPoint, math::LookRotation(hitNormal));
  marker_ = marker;
  float t = 0.0f;
  while (t <= 1.0f) {
    if (_renderer) {
      // The impact point rides along with the car.
      _renderer->material().SetVector("_HitPos", Vec4(marker->transform().position(), 0.0f));
      _renderer->material().SetFloat("_DisplacementStrength", _DisplacementCurve.Evaluate(t) * _DisplacementMagnitude);
    }
    t += Time::deltaTime * _LerpSpeed;
    co_await NextFrame();
  }
  DropMarker();
  _HitDisplacementCoroutine = {};
}

}  // namespace vantor::game
