#pragma once
// Three levels of detail for an object and everything under it. While the object
// takes few pixels of the main camera's view, its parts are drawn as one simpler
// mesh (merged in the pose they had when first drawn, then simplified by
// MeshSimplifier), with the material of the first part found: fit for parts whose
// own colours live in their vertices; fewer pixels still, as a coarser one. A part that moves on its own (a turret) is
// named in separateParts: its subtree becomes a simpler mesh of its own that still
// follows it. Shadows take the simpler meshes at every distance (simplerShadows),
// the coarse ones once the object itself is drawn simpler.
// The meshes are made once and shared by every copy of the object, so far copies
// batch together. Only drawing changes; nothing the game reads does.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Object.h"
#include "engine/render/Bounds.h"

namespace vantor {

class Camera;
class Mesh;
class MeshRenderer;

class LodGroup : public Component {
 public:
  // The simpler level is drawn once the object's size on screen (the diameter of the
  // sphere round it, in the view's pixels) falls below switchPixels * (1 - hysteresis),
  // the full one again once it is above switchPixels * (1 + hysteresis): no flicker
  // at the edge. Pixels, not a share of the view: a taller view shows more detail.
  float switchPixels = 60.0f;
  float hysteresis = 0.15f;
  // The simpler meshes' grid: this many cells across the object's largest side.
  float cellsAcross = 14.0f;
  // Below coarsePixels (with the same hysteresis) the coarse meshes are drawn, on a
  // grid of coarseCellsAcross: a cell is then at most a pixel or two on screen.
  float coarsePixels = 24.0f;
  float coarseCellsAcross = 9.0f;
  // Shadows drawn with the simpler meshes at every distance: a shadow map's texel is
  // about as large as a cell, so they look the same for a fraction of the work. A far
  // object's shadow is as small on screen as the object, so it takes the coarse ones.
  bool simplerShadows = true;
  std::vector<Ref<GameObject>> separateParts;

  static bool NextSimpler(bool simplerNow, float screenPixels, float switchPixels, float hysteresis);
  // The diameter on screen, in pixels, of a sphere of `radius` at `center`.
  static float ScreenPixels(const Camera& camera, const Vec3& center, float radius);

  // Takes the level `camera` asks for, the full one without a camera (the render
  // system does this each frame).
  void Select(const Camera* camera);
  enum class Level { Full, Simpler, Coarse };
  Level level() const { return level_; }
  bool simpler() const { return level_ != Level::Full; }
  // The parts are gathered at the first Select; again after this (or a disable), for
  // parts added, removed or reshaped since.
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;

 private:
  // Parts drawn as one: `drawer` shows the merged mesh, the others hide meanwhile.
  struct Cluster {
    Ref<MeshRenderer> drawer;
    std::vector<Ref<MeshRenderer>> hidden;
    std::shared_ptr<Mesh> simpler, coarse;
  };
  void Collect();
  void Apply(Level view, Level shadow);

  std::vector<Cluster> clusters_;
  bool collected_ = false;
  Bounds localBounds_;  // in the object's own space
  Level level_ = Level::Full;
  Level shadowLevel_ = Level::Full;
};

}  // namespace vantor
