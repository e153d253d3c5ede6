#pragma once
// The world's drawing service. Renderers, cameras, lights, emitters, trails and
// post volumes register while enabled. At the end of every frame it advances
// particles and trails and, when a device is attached (a window exists), draws
// every enabled camera in ascending depth and then the overlays. Without a
// device no GL call is ever made.
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/DrawList.h"
#include "engine/render/PostProcessProfile.h"

namespace vantor {

class Camera;
class Frustum;
class Light;
class LodGroup;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class PostProcessVolume;
class TrailRenderer;

class RenderDevice {
 public:
  virtual ~RenderDevice() = default;
  virtual void RenderFrame(class RenderSystem& scene) = 0;
};

class RenderSystem : public WorldSystem {
 public:
  explicit RenderSystem(World&) {}
  static RenderSystem& Of(World& world) { return world.GetOrAddSystem<RenderSystem>(); }

  int order() const override { return 100; }
  void EndFrame() override;

  // Not owned; null switches drawing off.
  void SetDevice(RenderDevice* device) { device_ = device; }
  RenderDevice* device() const { return device_; }
  // A run that will never draw (no window): emitters and trails do nothing and the
  // frame ends at once. Nothing but drawing reads them.
  void SetNeverDrawn(bool never) { neverDrawn_ = never; }
  bool neverDrawn() const { return neverDrawn_; }

  void Register(MeshRenderer* r) { renderers_.push_back(r); }
  void Register(Camera* c) { cameras_.push_back(c); }
  void Register(Light* l) { lights_.push_back(l); }
  void Register(ParticleSystem* p) { particles_.push_back(p); }
  void Register(TrailRenderer* t) { trails_.push_back(t); }
  void Register(PostProcessVolume* v) { volumes_.push_back(v); }
  void Register(LodGroup* g) { lodGroups_.push_back(g); }
  void Unregister(MeshRenderer* r) { std::erase(renderers_, r); }
  void Unregister(Camera* c) { std::erase(cameras_, c); }
  void Unregister(Light* l) { std::erase(lights_, l); }
  void Unregister(ParticleSystem* p) { std::erase(particles_, p); }
  void Unregister(TrailRenderer* t) { std::erase(trails_, t); }
  void Unregister(PostProcessVolume* v) { std::erase(volumes_, v); }
  void Unregister(LodGroup* g) { std::erase(lodGroups_, g); }

  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<Camera*>& cameras() const { return cameras_; }  // in the order they were enabled
  std::vector<Camera*> camerasByDepth() const;
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<TrailRenderer*>& trails() const { return trails_; }
  PostProcessSettings postProcess() const;

  // Every level-of-detail group takes the level the main camera asks for (done by
  // EndFrame before drawing); with levels of detail off, the full one.
  void SelectLevelsOfDetail();
  void SetLevelsOfDetail(bool on) { levelsOfDetail_ = on; }
  bool levelsOfDetail() const { return levelsOfDetail_; }
  // Advances emitters and trails by the frame's time (done by EndFrame).
  void AdvanceEffects(float dt, float now);
  // The meshes, see-through meshes, particles and trails one camera sees.
  void BuildDrawList(const Camera& camera, DrawList& out) const;
  // Every shadow-casting mesh whose bounds touch the light's clip box.
  void CollectShadowCasters(const Mat4& lightViewProjection, std::vector<DrawItem>& out) const;
  // A view a shadow may fall into, and the layers whose casters count for it: one
  // that does not draw a caster's layer has no use for its shadow either.
  struct ShadowView {
    Mat4 viewProjection{1.0f};
    uint32_t cullingMask = ~0u;
  };
  // The same, less those whose shadow cannot fall inside any of `views` that counts
  // them (see DropCastersUnseen).
  void CollectShadowCasters(const Mat4& lightViewProjection, std::span<const ShadowView> views,
                            const Vec3& lightDirection, std::vector<DrawItem>& casters) const;
  // Takes out of `casters` those whose shadow cannot fall inside any of `views` that
  // counts them: a caster's box swept along the light's direction `lightDirection`
  // (pointing down) to the lowest point of any mesh, where every shadow ends.
  void DropCastersUnseen(std::span<const ShadowView> views, const Vec3& lightDirection,
                         std::vector<DrawItem>& casters) const;

 private:
  void AddEffects(const Camera& camera, const Frustum& frustum, DrawList& out) const;
  void MergeEffectBatches(DrawList& out) const;
  // While the device draws a frame nothing moves, so each renderer's item (its place
  // and bounds) is made once for all cameras and the shadow pass; outside a frame
  // the items are made as they are asked for.
  void MakeFrameItems();
  // The renderer's item in the view or the shadow pass: this frame's, or one made in
  // `scratch` outside a frame; null when it has nothing to draw there.
  const DrawItem* ItemOf(size_t index, bool forShadow, DrawItem& scratch) const;
  float LowestPoint() const;
  // What an orthographic camera looking along `direction` (world space) draws of a
  // static renderer's mesh placed by `model`.
  const std::shared_ptr<Mesh>& FacingMeshOf(const std::shared_ptr<Mesh>& mesh, const Mat4& model,
                                            const Vec3& direction) const;

  RenderDevice* device_ = nullptr;
  bool neverDrawn_ = false;
  bool levelsOfDetail_ = true;
  std::vector<MeshRenderer*> renderers_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
  std::vector<PostProcessVolume*> volumes_;
  std::vector<LodGroup*> lodGroups_;
  mutable std::vector<uint32_t> mergeScratch_;
  mutable std::vector<Vec3> lineScratch_;  // a trail's points and head, reused between trails
  std::vector<DrawItem> frameItems_, frameShadowItems_;
  float frameLowest_ = 0.0f;
  struct FacingMesh {
    std::weak_ptr<Mesh> source;
    uint32_t version = 0;
    Vec3 direction{0.0f};  // in the source's own space
    std::shared_ptr<Mesh> mesh;
  };
  mutable std::unordered_map<const Mesh*, FacingMesh> facing_;
  bool inFrame_ = false;
};

}  // namespace vantor
