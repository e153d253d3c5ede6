/*
 * Lays pooled marker objects over the active objects whose tags are listed in kinds. LateUpdate
 * renews the target lists through FindTargets every few frames, takes one marker per live target
 * from MarkerOf, and lets HideFrom switch off the rest of the pool. Pools, target lists and kinds
 * share one index, so their sizes are brought into line before the loop.
 */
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
  // A slot whose marker is gone reads as null and is filled again below.
  if (GameObject* marker = pool.markers[index].get()) return marker;
  // Built once per pool, with the radius and colour the kind has at that moment.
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

void MinimapMarkers::FindTargets() {
  tags_.clear();
  for (const Kind& kind : kinds) tags_.push_back(kind.tag);
  world().FindGameObjectsWithTags(tags_, found_);
  targets_.resize(kinds.size());
  // Kept as Refs because the lists outlive this frame and a target may go before the next search.
  for (size_t k = 0; k < kinds.size(); ++k) targets_[k].assign(found_[k].begin(), found_[k].end());
  framesSinceSearch_ = 0;
}

void MinimapMarkers::LateUpdate() {
  pools_.resize(kinds.size());
  // The search passes over every object of the world; the markers follow their
  // objects every frame in between, and one that is gone or hidden drops at once.
  if (targets_.size() != kinds.size() || ++framesSinceSearch_ >= kFramesBetweenSearches) FindTargets();
  shown_ = 0;
  for (size_t k = 0; k < kinds.size(); ++k) {
    size_t shownHere = 0;
    for (const Ref<GameObject>& target : targets_[k]) {
      const GameObject* object = target.get();
      if (!object || !object->activeInHierarchy() || object->tag != kinds[k].tag) continue;
      // Live targets fill slots without gaps: for live, gone, live, slots 0 and 1 are used and
      // shownHere ends at 2.
      GameObject* marker = MarkerOf(pools_[k], shownHere++, kinds[k]);
      const Vec3 at = object->transform().position();
      // Each kind lies 0.1 above the one before, so overlapping markers share no plane: at
      // markerHeight 30, kinds 0, 1 and 2 sit at 30.0, 30.1 and 30.2.
      marker->transform().SetPosition({at.x, markerHeight + 0.1f * static_cast<float>(k), at.z});
      marker->SetActive(true);
    }
    HideFrom(pools_[k], shownHere);
    shown_ += static_cast<int>(shownHere);
  }
}

void MinimapMarkers::OnDisable() {
  for (Pool& pool : pools_) HideFrom(pool, 0);
  // With the lists empty their count no longer matches kinds, so the next LateUpdate searches at
  // once.
  targets_.clear();
  shown_ = 0;
}

}  // namespace vantor::game
