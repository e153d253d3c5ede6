/*
 * Drives two independent effects on the post-process profile. Exposure and saturation move
 * together as the mood, set at once or faded back by a routine; the colour fringe runs on a timer
 * in Update. Each mood effect stops the running fade, because two writers would fight over the
 * same values.
 */
#include "game/director/VolumeController.h"

#include "engine/app/Automation.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Time.h"
#include "engine/render/PostProcessProfile.h"

namespace vantor::game {

void VolumeController::Start() {
  instance = this;
  // These point into the profile, so it must be assigned before Start; one assigned later would
  // not be picked up.
  myChromaticAberration = &profile->chromaticAberration;
  colorAdjustments = &profile->colorAdjustments;
  SetMood(0.0f, 10.0f);
  const std::string cls = "VolumeController";
  Automation::RegisterField(cls, "postExposure", this,
                            [this] { return Automation::FormatFloat(colorAdjustments->postExposure.value); });
  Automation::RegisterField(cls, "saturation", this,
                            [this] { return Automation::FormatFloat(colorAdjustments->saturation.value); });
  Automation::RegisterField(cls, "aberration", this,
                            [this] { return Automation::FormatFloat(myChromaticAberration->intensity.value); });
}

void VolumeController::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void VolumeController::SetMood(float postExposure, float saturation) {
  colorAdjustments->postExposure.Override(postExposure);
  colorAdjustments->saturation.Override(saturation);
}

void VolumeController::Shake(float intensity, float time) {
  myChromaticAberration->intensity.Override(intensity);
  shakeTimer = time;
}

void VolumeController::Update() {
  // The fringe holds its full strength until the timer runs out, then drops to 0 without a fade. A
  // new Shake replaces both strength and remaining time.
  shakeTimer -= Time::deltaTime;
  if (shakeTimer <= 0.0f) myChromaticAberration->intensity.Override(0.0f);
}

void VolumeController::HealtEffect(float value) {
  value = math::Clamp01(value);
  // Value 1 gives the normal look (0, 10), 0.5 gives -0.75 and -45, and 0 gives -1.5 and -100.
  SetMood(1.5f * value - 1.5f, 110.0f * value - 100.0f);
  StopAllRoutines();
  StartRoutine(ToNormal(1.0f));
}

Routine VolumeController::ToNormal(float duration) {
  // Read once, so the fade runs between fixed ends: from -1.5 and -100, the halfway point is -0.75
  // and -45.
  const float startExposure = colorAdjustments->postExposure.value;
  const float startSaturation = colorAdjustments->saturation.value;
  float elapsed = 0.0f;
  while (elapsed < duration) {
    elapsed += Time::deltaTime;
    float s = math::SmoothStep01(elapsed / duration);
    SetMood(startExposure + (0.0f - startExposure) * s, startSaturation + (10.0f - startSaturation) * s);
    co_await NextFrame();
  }
}

void VolumeController::DieEffect() {
  // A fade left running would pull the picture back to normal. None is started here, so the grey
  // stays until another mood is set.
  StopAllRoutines();
  SetMood(-3.0f, -100.0f);
}

void VolumeController::NormalEffect() {
  StopAllRoutines();
  SetMood(0.0f, 10.0f);
}

}  // namespace vantor::game
