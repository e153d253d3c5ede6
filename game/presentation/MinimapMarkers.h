#pragma once
// Flat coloured markers over every live object of the tags it is given, on a
// layer only the minimap camera draws, so cars and power-ups read at a glance
// from above however small they are.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace vantor {
class Material;
class Mesh;
}  // namespace vantor

namespace vantor::game {

class MinimapMarkers : public Component {
 public:
  struct Kind {
    std::string tag;
    Color color;
    float radius = 2.0f;
  };
  std::vector<Kind> kinds;
  int markerLayer = 0;
  float markerHeight = 30.0f;  // above everything in the arena, below the camera

  void Awake() override;
  void LateUpdate() override;
  void OnDisable() override;

  int shownMarkers() const { return shown_; }

 private:
  struct Pool {
    std::shared_ptr<Mesh> mesh;
    std::vector<Ref<GameObject>> markers;
  };
  GameObject* MarkerOf(Pool& pool, size_t index, const Kind& kind);
  void HideFrom(Pool& pool, size_t first);
  void FindTargets();

  std::vector<Pool> pools_;
  static constexpr int kFramesBetweenSearches = 6;  // new objects show within a tenth of a second
  std::vector<std::string> tags_;  // the kinds' tags, for one search over the world
  std::vector<std::vector<GameObject*>> found_;
  std::vector<std::vector<Ref<GameObject>>> targets_;  // per kind, as last found
  int framesSinceSearch_ = 0;
  std::shared_ptr<Material> material_;
  int shown_ = 0;
};

}  // namespace vantor::game
