#include "game/car/ObstacleFader.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace vantor::game {
namespace {

// Lifts a box's floor off the ground it stands on, so the road under a faded
// building keeps showing; its sides and top reach past the collider to take in
// what the drawn prop adds (a roof's lip and units, a plinth).
constexpr float kGroundClearance = 0.05f;
constexpr float kCoverSides = 0.5f, kCoverAbove = 1.5f;

// Whether the segment a..b meets the box of half sizes h around the origin.
bool SegmentHitsBox(const Vec3& a, const Vec3& b, const Vec3& h) {
  float enter = 0.0f, leave = 1.0f;
  const Vec3 d = b - a;
  for (int i = 0; i < 3; ++i) {
    if (std::abs(d[i]) < 1e-6f) {
      if (std::abs(a[i]) > h[i]) return false;
      continue;
    }
    float t0 = (-h[i] - a[i]) / d[i], t1 = (h[i] - a[i]) / d[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  return true;
}

}  // namespace

void ObstacleFader::Awake() {
  camera_ = GetComponent<Camera>();
  Automation::RegisterField("ObstacleFader", "fadedCount", this, [this] { return std::to_string(fadedCount()); });
}

int ObstacleFader::fadedCount() const {
  return static_cast<int>(std::count_if(obstacles_.begin(), obstacles_.end(),
                                        [](const Obstacle& o) { return o.box && o.opacity < 1.0f; }));
}

// The arena's obstacles are static: looked up once, on the first frame with a car.
void ObstacleFader::CollectObstacles() {
  collected_ = true;
  const int layer = Layers::NameToLayer("Obstacle");
  for (BoxCollider* box : world().FindObjectsOfType<BoxCollider>())
    if (box->gameObject().layer == layer && !box->isTrigger()) obstacles_.push_back({box, 1.0f});
}

bool ObstacleFader::Blocks(const BoxCollider& box, const Vec3& from, const Vec3& to) const {
  const Transform& t = box.transform();
  const Vec3 scale = t.lossyScale();
  // In the box's own frame, unscaled, grown by the car's size around the line.
  const Mat4 toLocal = glm::inverse(t.localToWorldMatrix());
  const Vec3 a = Vec3(toLocal * Vec4(from, 1.0f)) * scale, b = Vec3(toLocal * Vec4(to, 1.0f)) * scale;
  return SegmentHitsBox(a, b, box.size() * scale * 0.5f + Vec3(sightRadius));
}

void ObstacleFader::LateUpdate() {
  if (!camera_) return;
  camera_->fadeVolumes.clear();
  if (!target) return;
  if (!collected_) CollectObstacles();
  std::erase_if(obstacles_, [](const Obstacle& o) { return !o.box; });
  const Vec3 eye = transform().position(), aim = target->position() + Vec3(0.0f, aimHeight, 0.0f);
  const float step = fadePerSecond * Time::unscaledDeltaTime;
  for (Obstacle& o : obstacles_) {
    const BoxCollider& box = *o.box;
    const bool blocks = box.isActiveAndEnabled() && Blocks(box, eye, aim);
    o.opacity = math::MoveTowards(o.opacity, blocks ? fadedOpacity : 1.0f, step);
    if (o.opacity >= 1.0f || camera_->fadeVolumes.size() >= static_cast<size_t>(kMaxFadeVolumes)) continue;
    const Vec3 size = box.size() + Vec3(2.0f * kCoverSides, kCoverAbove - kGroundClearance, 2.0f * kCoverSides);
    const Mat4 boxToWorld = glm::scale(glm::translate(box.transform().localToWorldMatrix(),
                                                      Vec3(0.0f, (kGroundClearance + kCoverAbove) * 0.5f, 0.0f)),
                                       size);
    camera_->fadeVolumes.push_back({glm::inverse(boxToWorld), o.opacity});
  }
}

}  // namespace vantor::game
