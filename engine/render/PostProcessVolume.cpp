/*
 * Folds the registered post-effect volumes into one set of picture values. Resolve() starts from
 * the neutral defaults and lets each volume pull them toward its overridden values, so what a
 * later volume does builds on the result so far. Volumes are registered from OnEnable() to
 * OnDisable().
 */
#include "engine/render/PostProcessVolume.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vantor {
namespace {
// From 0, a value of 2 at weight 0.5 gives 1; a second volume with 4 at 0.5 then gives 2.5.
void Blend(float& out, const VolumeParameter<float>& p, float w) {
  if (p.overrideState) out += (p.value - out) * w;
}
void Blend(Color& out, const VolumeParameter<Color>& p, float w) {
  if (p.overrideState) out = Color::Lerp(out, p.value, w);
}
}  // namespace

bool PostProcessSettings::neutral() const {
  return postExposure == 0.0f && contrast == 0.0f && saturation == 0.0f && colorFilter == Color(1, 1, 1, 1) &&
         chromaticAberration <= 0.0f && vignette <= 0.0f;
}

PostProcessSettings PostProcessVolume::Resolve(const std::vector<PostProcessVolume*>& volumes) {
  std::vector<PostProcessVolume*> sorted = volumes;
  // Equal priorities keep their order in the list, so the later one has the last word.
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const PostProcessVolume* a, const PostProcessVolume* b) { return a->priority < b->priority; });
  PostProcessSettings s;
  for (const PostProcessVolume* v : sorted) {
    if (!v->profile) continue;
    float w = math::Clamp01(v->weight);
    const PostProcessProfile& p = *v->profile;
    if (p.colorAdjustments.active) {
      Blend(s.postExposure, p.colorAdjustments.postExposure, w);
      Blend(s.contrast, p.colorAdjustments.contrast, w);
      Blend(s.saturation, p.colorAdjustments.saturation, w);
      Blend(s.colorFilter, p.colorAdjustments.colorFilter, w);
    }
    if (p.chromaticAberration.active) Blend(s.chromaticAberration, p.chromaticAberration.intensity, w);
    if (p.vignette.active) {
      Blend(s.vignette, p.vignette.intensity, w);
      Blend(s.vignetteColor, p.vignette.color, w);
    }
  }
  // Limits apply after all blending: a saturation of 150 halved by a later volume gives 75, not
  // 50.
  s.saturation = math::Clamp(s.saturation, -100.0f, 100.0f);
  s.contrast = math::Clamp(s.contrast, -100.0f, 100.0f);
  s.chromaticAberration = math::Clamp01(s.chromaticAberration);
  s.vignette = math::Clamp01(s.vignette);
  return s;
}

void PostProcessVolume::OnEnable() { RenderSystem::Of(world()).Register(this); }
void PostProcessVolume::OnDisable() { RenderSystem::Of(world()).Unregister(this); }

}  // namespace vantor
