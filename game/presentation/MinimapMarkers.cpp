#include "game/presentation/MinimapMarkers.h"

#include "engine/app/Automation.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {

void MinimapMarkers::Awake() {
  Automation::RegisterField("MinimapMarkers", "shownMarkers", this, [this] { return std::to_string(shown_); });
}

GameObject* MinimapMarkers::MarkerOf(Pool& pool, size_t index, const Kind& kind) {
  while (pool.markers.size() <= index) pool.markers.emplace_back();
  if (GameObject* marker = pool.markers[index].get()) return marker;
  if (!pool.mesh) {
    MeshBuilder b;
    b.SetPainted(false);
    b.Cylinder(Vec3(0.0f), kind.radius, 0.2f, 20, kind.color);
    pool.mesh = b.Build("MinimapMarker");
  }
  if (!material_) material_ = Material::Create(ShaderKind::Unlit, Color(1, 1, 1, 1), "MinimapMarker");
  // Root objects: a marker must not turn with the camera or the car it marks.
  GameObject* marker = world().CreateObject("MinimapMarker_" + kind.tag);
  marker->layer = markerLayer;
  marker->AddComponent<MeshFilter>(pool.mesh);
  auto* renderer = marker->AddComponent<MeshRenderer>(material_);
  renderer->castShadows = false;
  renderer->receiveShadows = false;
  pool.markers[index] = marker;
  return marker;
}

void MinimapMarkers::HideFrom(Pool& pool, size_t first) {
  for (size_t i = first; i < pool.markers.size(); ++i)
    if (GameObject* marker = pool.markers[i].get()) marker->SetActive(false);
}

void MinimapMarkers::LateUpdate() {
  pools_.resize(kinds.size());
  tags_.clear();
  for (const Kind& kind : kinds) tags_.push_back(kind.tag);
  world().FindGameObjectsWithTags(tags_, found_);
  shown_ = 0;
  for (size_t k = 0; k < kinds.size(); ++k) {
    const std::vector<GameObject*>& targets = found_[k];
    for (size_t i = 0; i < targets.size(); ++i) {
      GameObject* marker = MarkerOf(pools_[k], i, kinds[k]);
      const Vec3 at = targets[i]->transform().position();
      marker->transform().SetPosition({at.x, markerHeight + 0.1f * static_cast<float>(k), at.z});
      marker->SetActive(true);
    }
    HideFrom(pools_[k], targets.size());
    shown_ += static_cast<int>(targets.size());
  }
}

void MinimapMarkers::OnDisable() {
  for (Pool& pool : pools_) HideFrom(pool, 0);
  shown_ = 0;
}

}  // namespace vantor::game
