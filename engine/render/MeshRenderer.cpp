/*
 * Manages a renderer's material and world bounds, and lists it with the world's RenderSystem while
 * enabled.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/RenderSystem.h"

namespace vantor {

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
  // The first call clones the shared material, or makes a default one if there is none. From then
  // on sharedMaterial() returns the clone too, until SetSharedMaterial replaces it and clears the
  // flag.
  if (!ownsMaterial_) {
    material_ = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
    material_->name += " (Instance)";
    ownsMaterial_ = true;
  }
  return *material_;
}

MeshFilter* MeshRenderer::filter() const { return GetComponent<MeshFilter>(); }

Bounds MeshRenderer::bounds() const {
  MeshFilter* f = filter();
  if (!f || !f->mesh) return {transform().position(), Vec3(0.0f)};
  return f->mesh->bounds().Transformed(transform().localToWorldMatrix());
}

void MeshRenderer::OnEnable() { RenderSystem::Of(world()).Register(this); }
void MeshRenderer::OnDisable() { RenderSystem::Of(world()).Unregister(this); }

}  // namespace vantor
