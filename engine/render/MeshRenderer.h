#pragma once
// Draws the object's MeshFilter mesh with a material, optionally with per-renderer
// overrides in a property block.
#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"

namespace vantor {

class Mesh;
class MeshFilter;

class MeshRenderer : public Component {
 public:
  MeshRenderer() = default;
  explicit MeshRenderer(std::shared_ptr<Material> material) : material_(std::move(material)) {}

  // The material as assigned, possibly shared with other renderers.
  const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own copy: made from the shared material on first use, so
  // changing it affects this renderer only.
  Material& material();

  void SetPropertyBlock(const MaterialPropertyBlock& block) { block_ = block; }
  void GetPropertyBlock(MaterialPropertyBlock& out) const { out = block_; }
  const MaterialPropertyBlock& propertyBlock() const { return block_; }

  bool castShadows = true;
  bool receiveShadows = true;
  // Set on scenery that never moves: an orthographic camera (a map seen from above)
  // then draws a copy of its mesh without the triangles turned away from it, made
  // once for that direction, and the shadow pass keeps its depth between frames.
  bool staticGeometry = false;
  // What a LodGroup has this renderer draw, in the view and in the shadow pass: a
  // simpler mesh in place of the filter's while set, nothing while hidden. bounds()
  // and every query outside drawing still go by the filter's mesh.
  struct DrawnLevel {
    std::shared_ptr<Mesh> mesh;
    bool hidden = false;
  };
  DrawnLevel viewLevel, shadowLevel;

  MeshFilter* filter() const;
  // World-space box of the mesh; empty at the origin without a mesh.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::shared_ptr<Material> material_;
  bool ownsMaterial_ = false;
  MaterialPropertyBlock block_;
};

}  // namespace vantor
