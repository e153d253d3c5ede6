/*
 * Keeps this object at a fixed offset from `follow` and passes its pose, with noise and lens angle
 * added, to `liveCamera`. Snap jumps to the target while LateUpdate eases towards it, and both
 * finish in Place.
 */
#include "game/car/VirtualFollowCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace vantor::game {

void VirtualFollowCamera::OnEnable() { Snap(); }

void VirtualFollowCamera::Snap() {
  if (follow) position_ = follow->position() + followOffset;
  else position_ = transform().position();
  Place(position_);
}

void VirtualFollowCamera::LateUpdate() {
  if (follow) {
    // Exponential easing does not depend on frame rate: a still target's gap shrinks by about 63%
    // in positionDamping seconds, however many frames that takes. Zero damping follows at once.
    const float k = positionDamping > 0.0f ? 1.0f - std::exp(-Time::deltaTime / positionDamping) : 1.0f;
    position_ += (follow->position() + followOffset - position_) * k;
  }
  Place(position_);
}

void VirtualFollowCamera::Place(const Vec3& position) {
  Transform& self = transform();
  self.SetPosition(position);
  if (follow) self.LookAt(follow->position());
  if (!liveCamera) return;
  Transform& live = liveCamera->transform();
  Vec3 shake(0.0f), tilt(0.0f);
  if (noise.amplitudeGain != 0.0f) {
    const float t = Time::time * noise.frequency * noise.frequencyGain;
    shake = NoiseOffset(t, 0.0f) * (noise.positionAmplitude * noise.amplitudeGain);
    tilt = NoiseOffset(t, 4.1f) * (noise.rotationAmplitude * noise.amplitudeGain);
  }
  // The noise is added to the live camera's pose and not to position_, so it cannot build up in
  // the easing.
  live.SetPositionAndRotation(self.position() + self.rotation() * shake, self.rotation() * math::Euler(tilt));
  liveCamera->fieldOfView = lens.fieldOfView;
}

// Smooth, non-repeating wobble in -1..1 per axis: sines at unrelated rates.
Vec3 VirtualFollowCamera::NoiseOffset(float t, float phase) const {
  auto wave = [t, phase](float a, float b) {
    return 0.6f * std::sin(t * a + phase) + 0.4f * std::sin(t * b + 1.7f * phase + 0.9f);
  };
  return {wave(1.0f, 2.31f), wave(1.37f, 2.87f), wave(0.83f, 1.93f)};
}

}  // namespace vantor::game
