/*
 * Turns the registered renderers, emitters and trails into sorted lists for drawing. EndFrame()
 * advances the effects, picks levels of detail, prepares one view item and one shadow item per
 * renderer and hands itself to the device. While RenderFrame() runs, BuildDrawList() and the
 * shadow caster methods read those prepared items through ItemOf(); at other times they make them
 * on the spot. The const methods still write to shared scratch buffers and the cache of facing
 * meshes, so draw lists must not be built on two threads at once.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <limits>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/PropertySheet.h"
#include "engine/render/TrailRenderer.h"

namespace vantor {

void DrawList::Clear() {
  // Clearing keeps the vectors' storage, so a list reused for the next frame need not allocate
  // again.
  opaque.clear();
  transparent.clear();
  effects.clear();
  effectVertices.clear();
  effectIndices.clear();
  needsSceneCopy = false;
}

void RenderSystem::EndFrame() {
  if (neverDrawn_) return;
  // Comes before the device check, so effects also advance without a device.
  AdvanceEffects(Time::deltaTime, Time::time);
  if (!device_) return;
  // Must come before the items are made, because they store the mesh of the chosen level.
  SelectLevelsOfDetail();
  MakeFrameItems();
  // From here the prepared items are matched to renderers_ by index, so that list must not change
  // until the flag is cleared.
  inFrame_ = true;
  device_->RenderFrame(*this);
  inFrame_ = false;
  frameItems_.clear();  // holds no mesh past its frame
  frameShadowItems_.clear();
  // The cache holds its source meshes weakly; entries whose mesh is gone are dropped here.
  std::erase_if(facing_, [](const auto& entry) { return entry.second.source.expired(); });
}

std::vector<Camera*> RenderSystem::camerasByDepth() const {
  std::vector<Camera*> sorted = cameras_;
  std::stable_sort(sorted.begin(), sorted.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  return sorted;
}

PostProcessSettings RenderSystem::postProcess() const { return PostProcessVolume::Resolve(volumes_); }

void RenderSystem::SelectLevelsOfDetail() {
  const Camera* view = levelsOfDetail_ ? Camera::main() : nullptr;
  for (LodGroup* group : lodGroups_) group->Select(view);
}

void RenderSystem::AdvanceEffects(float dt, float now) {
  for (ParticleSystem* p : particles_) p->Simulate(dt);
  for (TrailRenderer* t : trails_) t->Record(now);
}

namespace {

// False means nothing to draw and leaves the item without a mesh if it had none, which ItemOf()
// relies on for prepared items. The material and block are borrowed pointers, so an item must not
// outlive them.
bool MakeItem(const MeshRenderer& r, bool forShadow, DrawItem& item) {
  const MeshRenderer::DrawnLevel& level = forShadow ? r.shadowLevel : r.viewLevel;
  if (level.hidden) return false;
  const MeshFilter* filter = r.filter();
  if (!filter || !filter->mesh || filter->mesh->triangles().empty()) return false;
  // The level's mesh replaces the filter's, but the filter's own mesh must still have triangles to
  // get this far.
  item.mesh = level.mesh ? level.mesh : filter->mesh;
  item.material = r.sharedMaterial().get();
  item.block = r.propertyBlock().isEmpty() ? nullptr : &r.propertyBlock().values();
  item.model = r.transform().localToWorldMatrix();
  item.bounds = item.mesh->bounds().Transformed(item.model);
  item.castShadows = r.castShadows;
  item.receiveShadows = r.receiveShadows;
  item.staticGeometry = r.staticGeometry;
  item.layer = r.gameObject().layer;
  return true;
}

// A layer outside 0 to 31 is in no mask; testing it first also avoids an undefined shift.
bool InMask(uint32_t mask, int layer) { return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0; }

// An outline is drawn from the mesh's far side, which a facing copy has dropped.
bool HasOutline(const DrawItem& item) {
  static const int outline = ShaderPropertyId("_Outline"), damage = ShaderPropertyId("_DamageOutline");
  for (int id : {outline, damage}) {
    // A block entry wins even when it is 0, so it can switch off an outline the material asks for.
    // The item must have a material by now.
    const Vec4* v = item.block ? item.block->Find(id) : nullptr;
    if (!v) v = item.material->values().Find(id);
    if (v && v->x > 0.0f) return true;
  }
  return false;
}

}  // namespace

void RenderSystem::BuildDrawList(const Camera& camera, DrawList& out) const {
  out.Clear();
  Frustum frustum(camera.projectionMatrix() * camera.viewMatrix());
  Vec3 eye = camera.transform().position();
  Vec3 forward = camera.transform().forward();
  // Stands in for a missing material; static because the items in the list point to it after this
  // call.
  static const Material kDefault;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (!InMask(camera.cullingMask, renderers_[i]->gameObject().layer)) continue;
    DrawItem scratch;
    const DrawItem* made = ItemOf(i, false, scratch);
    if (!made || !frustum.Intersects(made->bounds)) continue;
    // Copied, because a prepared item is shared by every camera and the changes below are for this
    // one.
    DrawItem item = *made;
    if (!item.material) item.material = &kDefault;
    // A mirrored placement turns the winding, and so which faces the view culls.
    if (camera.orthographic && renderers_[i]->staticGeometry && !item.material->transparent() && !HasOutline(item) &&
        glm::determinant(glm::mat3(item.model)) > 0.0f)
      item.mesh = FacingMeshOf(item.mesh, item.model, forward);
    // Depth along the view direction, not the straight distance to the eye.
    item.distance = glm::dot(item.bounds.center - eye, forward);
    if (item.material->shader() == ShaderKind::Bubble) out.needsSceneCopy = true;
    (item.material->transparent() ? out.transparent : out.opaque).push_back(std::move(item));
  }
  // Opaque goes near to far, so that hidden surfaces can fail the depth test early. Transparent
  // goes far to near, so that nearer surfaces blend over those behind.
  std::stable_sort(out.opaque.begin(), out.opaque.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
  std::stable_sort(out.transparent.begin(), out.transparent.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
  AddEffects(camera, frustum, out);
}

const std::shared_ptr<Mesh>& RenderSystem::FacingMeshOf(const std::shared_ptr<Mesh>& mesh, const Mat4& model,
                                                        const Vec3& direction) const {
  // Takes the view direction into the mesh's own space, where its triangles can be compared with
  // it. Scale in the model changes the length, hence the normalising.
  const Vec3 own = math::Normalize(glm::inverse(glm::mat3(model)) * direction);
  // One entry per mesh: placements of the same mesh with different rotations replace each other's
  // copy, so the returned reference should be copied before the next call.
  FacingMesh& entry = facing_[mesh.get()];
  // The address alone is not enough, as a new mesh may reuse that of a freed one; the version
  // catches edits to the same mesh.
  const bool same = entry.source.lock() == mesh && entry.version == mesh->version() &&
                    glm::all(glm::epsilonEqual(entry.direction, own, 1e-5f));
  if (!same) entry = {mesh, mesh->version(), own, FacingTriangles(*mesh, own)};
  return entry.mesh;
}

void RenderSystem::MakeFrameItems() {
  // Cleared after each frame, so a renderer with nothing to draw is left without a mesh.
  frameItems_.resize(renderers_.size());
  frameShadowItems_.resize(renderers_.size());
  // Stays at the largest float when nothing is drawn.
  frameLowest_ = std::numeric_limits<float>::max();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (MakeItem(*renderers_[i], false, frameItems_[i]))
      frameLowest_ = std::min(frameLowest_, frameItems_[i].bounds.min().y);
    MakeItem(*renderers_[i], true, frameShadowItems_[i]);
  }
}

// The result points into the frame's items or at scratch, so scratch must live as long as the
// pointer is used. Null means the renderer has nothing to draw.
const DrawItem* RenderSystem::ItemOf(size_t index, bool forShadow, DrawItem& scratch) const {
  if (!inFrame_) return MakeItem(*renderers_[index], forShadow, scratch) ? &scratch : nullptr;
  const DrawItem& made = (forShadow ? frameShadowItems_ : frameItems_)[index];
  return made.mesh ? &made : nullptr;
}

float RenderSystem::LowestPoint() const {
  if (inFrame_) return frameLowest_;
  float lowest = std::numeric_limits<float>::max();
  DrawItem item;
  for (const MeshRenderer* r : renderers_)
    if (MakeItem(*r, false, item)) lowest = std::min(lowest, item.bounds.min().y);
  return lowest;
}

void RenderSystem::CollectShadowCasters(const Mat4& lightViewProjection, std::vector<DrawItem>& out) const {
  out.clear();
  Frustum frustum(lightViewProjection);
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (!renderers_[i]->castShadows) continue;
    DrawItem scratch;
    const DrawItem* item = ItemOf(i, true, scratch);
    // Unlike in the view, a missing material is not replaced: such an item casts no shadow.
    if (!item || item->material == nullptr || item->material->transparent() || !frustum.Intersects(item->bounds))
      continue;
    out.push_back(*item);
  }
}

void RenderSystem::CollectShadowCasters(const Mat4& lightViewProjection, std::span<const ShadowView> views,
                                        const Vec3& lightDirection, std::vector<DrawItem>& casters) const {
  CollectShadowCasters(lightViewProjection, casters);
  DropCastersUnseen(views, lightDirection, casters);
}

void RenderSystem::DropCastersUnseen(std::span<const ShadowView> views, const Vec3& lightDirection,
                                     std::vector<DrawItem>& out) const {
  if (lightDirection.y > -0.05f) return;  // a low sun throws shadows too far to bound
  // The lowest point of everything drawn, not just of the casters: no drawn receiver lies below
  // it, so shadows need not be followed further.
  const float floor = LowestPoint();
  std::vector<Frustum> frustums;
  for (const ShadowView& view : views) frustums.emplace_back(view.viewProjection);
  std::erase_if(out, [&](const DrawItem& item) {
    Vec3 lo = item.bounds.min(), hi = item.bounds.max();
    // Follows the light from the top of the box down to the floor. With light (0.6, -0.8, 0), a
    // top at 4 and a floor at 0, the factor is 5 and the reach (3, -4, 0).
    Vec3 reach = lightDirection * (std::max(hi.y - floor, 0.0f) / -lightDirection.y);
    // Encloses the box both in place and moved by the reach, so it may keep a caster too many but
    // covers the whole path of the shadow.
    Bounds swept = Bounds::FromMinMax(glm::min(lo, lo + reach), glm::max(hi, hi + reach));
    // One view that shows the caster's layer and touches the swept box is enough to keep it. With
    // no views at all, every caster goes.
    for (size_t i = 0; i < views.size(); ++i)
      if (InMask(views[i].cullingMask, item.layer) && frustums[i].Intersects(swept)) return false;
    return true;
  });
}

void RenderSystem::AddEffects(const Camera& camera, const Frustum& frustum, DrawList& out) const {
  Vec3 eye = camera.transform().position();
  Vec3 forward = camera.transform().forward();
  Vec3 right = camera.transform().right(), up = camera.transform().up();
  auto quad = [&](uint32_t base) {
    // Two triangles over four corners given in order around the square; they share the diagonal
    // from 0 to 2.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) out.effectIndices.push_back(base + i);
  };
  // A trail wholly outside the view is taken back out.
  auto finish = [&](EffectBatch& batch, size_t firstVertex, const Vec3& lo, const Vec3& hi) {
    batch.indexCount = static_cast<int>(out.effectIndices.size()) - batch.firstIndex;
    if (batch.indexCount > 0 && frustum.Intersects(Bounds::FromMinMax(lo, hi))) {
      out.effects.push_back(batch);
      return;
    }
    // Both arrays shrink back together, so the next batch starts where this one did.
    out.effectVertices.resize(firstVertex);
    out.effectIndices.resize(static_cast<size_t>(batch.firstIndex));
  };
  constexpr float kFar = std::numeric_limits<float>::max();
  for (const ParticleSystem* ps : particles_) {
    if (ps->particles().empty() || !InMask(camera.cullingMask, ps->gameObject().layer)) continue;
    // An emitter wholly outside the view makes no quads: most of a crowd's smoke is.
    const Mat4 toWorld = ps->simulationToWorld();
    // Starts inside out, so the first particle sets both ends.
    Vec3 lo(kFar), hi(-kFar);
    for (const Particle& p : ps->particles()) {
      const Vec3 center = Vec3(toWorld * Vec4(p.position, 1.0f));
      const float half = ps->SizeOf(p) * 0.5f;
      lo = glm::min(lo, center - half);
      hi = glm::max(hi, center + half);
    }
    if (!frustum.Intersects(Bounds::FromMinMax(lo, hi))) continue;
    EffectBatch batch;
    batch.blend = ps->renderer.blend;
    batch.shape = ps->renderer.sprite == ParticleSprite::Square ? EffectShape::Square : EffectShape::SoftCircle;
    batch.firstIndex = static_cast<int>(out.effectIndices.size());
    // The whole emitter sorts by its own position; its particles keep the order they are stored
    // in.
    batch.distance = glm::dot(ps->transform().position() - eye, forward);
    for (const Particle& p : ps->particles()) {
      const Vec3 center = Vec3(toWorld * Vec4(p.position, 1.0f));
      const float half = ps->SizeOf(p) * 0.5f;
      Color c = ps->ColorOf(p);
      Vec4 color{c.r, c.g, c.b, c.a};
      auto base = static_cast<uint32_t>(out.effectVertices.size());
      for (Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)})
        out.effectVertices.push_back({center + (right * corner.x + up * corner.y) * half, color, corner});
      quad(base);
    }
    batch.indexCount = static_cast<int>(out.effectIndices.size()) - batch.firstIndex;
    out.effects.push_back(batch);
  }
  std::vector<Vec3>& line = lineScratch_;
  for (const TrailRenderer* t : trails_) {
    if (!InMask(camera.cullingMask, t->gameObject().layer)) continue;
    line.clear();
    for (const auto& p : t->points()) line.push_back(p.position);
    Vec3 head = t->transform().position();
    // The live position closes the gap since the last recorded point. A head that has barely moved
    // is left out, as it would make a segment with no direction.
    if (line.empty() || glm::distance(line.back(), head) > 1e-4f) line.push_back(head);
    if (line.size() < 2) continue;
    EffectBatch batch;
    batch.blend = t->blend;
    batch.shape = EffectShape::Ribbon;
    batch.firstIndex = static_cast<int>(out.effectIndices.size());
    batch.distance = glm::dot(head - eye, forward);
    const size_t firstVertex = out.effectVertices.size();
    Vec3 lo(kFar), hi(-kFar);
    size_t n = line.size();
    for (size_t i = 0; i < n; ++i) {
      // 0 at the tail, 1 at the head: the head wears the start width and colour.
      float f = static_cast<float>(i) / static_cast<float>(n - 1);
      // Uses the neighbours on both sides, so the ribbon bends smoothly; an end point uses its
      // single neighbour.
      Vec3 along = line[std::min(i + 1, n - 1)] - line[i > 0 ? i - 1 : 0];
      // At right angles to both the trail and the line of sight, which turns the ribbon's flat
      // side to the camera.
      Vec3 side = math::Normalize(glm::cross(along, line[i] - eye));
      float half = math::LerpUnclamped(t->endWidth, t->startWidth, f) * 0.5f;
      lo = glm::min(lo, line[i] - half);
      hi = glm::max(hi, line[i] + half);
      Color c = Color::Lerp(t->endColor, t->startColor, f);
      Vec4 color{c.r, c.g, c.b, c.a};
      auto base = static_cast<uint32_t>(out.effectVertices.size());
      out.effectVertices.push_back({line[i] - side * half, color, Vec2(-1, 0)});
      out.effectVertices.push_back({line[i] + side * half, color, Vec2(1, 0)});
      // Each point adds two vertices, and offsets 2 and 3 belong to the next point, so the last
      // one starts no segment. Three points give 6 vertices and 12 indices.
      if (i + 1 < n)
        for (uint32_t k : {0u, 1u, 3u, 0u, 3u, 2u}) out.effectIndices.push_back(base + k);
    }
    finish(batch, firstVertex, lo, hi);
  }
  // Emitters and trails are sorted together, far to near, for blending. Merging must follow, since
  // it joins only batches that are neighbours in this order.
  std::stable_sort(out.effects.begin(), out.effects.end(),
                   [](const EffectBatch& a, const EffectBatch& b) { return a.distance > b.distance; });
  MergeEffectBatches(out);
}

// Lays the indices out in drawing order, so neighbouring batches with the same look
// become one draw with the very same triangles in the very same order.
void RenderSystem::MergeEffectBatches(DrawList& out) const {
  std::vector<uint32_t>& sorted = mergeScratch_;
  sorted.clear();
  sorted.reserve(out.effectIndices.size());
  // Batches are compacted in place: kept does not pass the batch being read, so no unread one is
  // overwritten.
  size_t kept = 0;
  for (const EffectBatch& b : out.effects) {
    auto first = static_cast<int>(sorted.size());
    auto from = out.effectIndices.begin() + b.firstIndex;
    sorted.insert(sorted.end(), from, from + b.indexCount);
    // Two alike batches of 6 and 12 indices followed by a different one of 6 become one of 18 at
    // index 0 and one of 6 at index 18.
    if (kept > 0 && out.effects[kept - 1].blend == b.blend && out.effects[kept - 1].shape == b.shape) {
      out.effects[kept - 1].indexCount += b.indexCount;
      continue;
    }
    EffectBatch merged = b;
    merged.firstIndex = first;
    out.effects[kept++] = merged;
  }
  out.effects.resize(kept);
  // The swap hands the old index storage to the scratch buffer for the next call to reuse.
  out.effectIndices.swap(sorted);
}

}  // namespace vantor
