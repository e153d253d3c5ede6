/*
 * Replaces a group of mesh parts with merged, simplified meshes while they look small, and brings
 * the parts back when they grow. The first Select after a Refresh runs Collect, which sorts the
 * renderers into clusters, measures the object and gets each cluster's two meshes from a cache
 * that all groups share. Each Select then turns the size on screen into a level, and Apply writes
 * it into the renderers only when the view or shadow level changes. Apply reaches the renderers
 * through the clusters, so these must outlive whatever it has set.
 */
#include "engine/render/LodGroup.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MeshSimplifier.h"
#include "engine/render/RenderSystem.h"

namespace vantor {
namespace {

// Null for a renderer with nothing to merge, which Collect then leaves out of its clusters. The
// result points at the filter's own pointer and doesn't keep the mesh alive.
const std::shared_ptr<Mesh>* MeshOf(const MeshRenderer& r) {
  const MeshFilter* filter = r.filter();
  if (!filter || !filter->mesh || filter->mesh->triangles().empty()) return nullptr;
  return &filter->mesh;
}

// One mesh of `parts`, each placed by its matrix into the drawer's space.
std::shared_ptr<Mesh> Merge(const std::vector<std::pair<const Mesh*, Mat4>>& parts) {
  std::vector<Vec3> positions, normals;
  std::vector<Color> colors;
  std::vector<uint32_t> indices;
  for (const auto& [mesh, m] : parts) {
    const auto base = static_cast<uint32_t>(positions.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(m)));
    const bool mirrored = glm::determinant(glm::mat3(m)) < 0.0f;
    for (size_t i = 0; i < mesh->vertices().size(); ++i) {
      positions.push_back(Vec3(m * Vec4(mesh->vertices()[i], 1.0f)));
      // Missing normals and colours get defaults, so that all three arrays stay as long as the
      // positions the indices refer to.
      normals.push_back(mesh->normals().empty() ? Vec3(0, 1, 0) : math::Normalize(turn * mesh->normals()[i]));
      colors.push_back(mesh->colors().empty() ? Color(1, 1, 1, 1) : mesh->colors()[i]);
    }
    const auto& tris = mesh->triangles();
    for (size_t t = 0; t + 2 < tris.size(); t += 3) {
      indices.push_back(base + tris[t]);
      // Mirroring reverses the winding, so two corners are swapped to keep the triangle facing
      // outward: with base 10, corners 0, 1, 2 become 10, 12, 11.
      indices.push_back(base + tris[t + (mirrored ? 2 : 1)]);
      indices.push_back(base + tris[t + (mirrored ? 1 : 2)]);
    }
  }
  auto merged = std::make_shared<Mesh>(parts.front().first->name + " (merged)");
  merged->SetVertices(std::move(positions));
  merged->SetNormals(std::move(normals));
  merged->SetColors(std::move(colors));
  merged->SetTriangles(std::move(indices));
  return merged;
}

// Merged and simplified meshes by what went into them (each part's mesh, version and
// placement, and the cell size), shared while any group holds one.
std::shared_ptr<Mesh> SharedMergedSimpler(const std::vector<std::pair<std::shared_ptr<Mesh>, Mat4>>& parts,
                                          float cellSize) {
  struct Entry {
    std::vector<std::weak_ptr<Mesh>> sources;
    std::weak_ptr<Mesh> simpler;
  };
  static std::map<std::vector<float>, Entry> made;
  // Keys hold mesh addresses, and a new mesh may reuse the address of a dead one. Dropping entries
  // with an expired source before the lookup stops such a key from finding the old shape.
  std::erase_if(made, [](const auto& e) {
    return e.second.simpler.expired() ||
           std::any_of(e.second.sources.begin(), e.second.sources.end(), [](const auto& s) { return s.expired(); });
  });
  std::vector<float> key{cellSize};
  for (const auto& [mesh, m] : parts) {
    uintptr_t address = reinterpret_cast<uintptr_t>(mesh.get());
    float words[sizeof(address) / sizeof(float)];
    std::memcpy(words, &address, sizeof(address));
    key.insert(key.end(), std::begin(words), std::end(words));
    key.push_back(static_cast<float>(mesh->version()));
    // Rounded, so copies placed a hair apart share one mesh.
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 3; ++r) key.push_back(std::round(m[c][r] * 1e4f) / 1e4f);
  }
  Entry& entry = made[key];
  if (std::shared_ptr<Mesh> simpler = entry.simpler.lock()) return simpler;
  std::vector<std::pair<const Mesh*, Mat4>> placed;
  entry.sources.clear();
  for (const auto& [mesh, m] : parts) {
    placed.emplace_back(mesh.get(), m);
    entry.sources.push_back(mesh);
  }
  std::shared_ptr<Mesh> simpler = SimplifyMesh(*Merge(placed), cellSize);
  // Held weakly: the clusters own the mesh, and the entry goes at a later call once the last of
  // them lets go.
  entry.simpler = simpler;
  return simpler;
}

float LargestScale(const Mat4& m) {
  return std::max({glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))});
}

}  // namespace

// With 60 pixels and a hysteresis of 0.15, the simpler level starts below 51 and ends above 69; at
// 55 the current one stays. The clamp keeps the lower threshold above zero for a positive
// switchPixels.
bool LodGroup::NextSimpler(bool simplerNow, float screenPixels, float switchPixels, float hysteresis) {
  const float band = std::clamp(hysteresis, 0.0f, 0.9f);
  if (simplerNow) return screenPixels <= switchPixels * (1.0f + band);
  return screenPixels < switchPixels * (1.0f - band);
}

float LodGroup::ScreenPixels(const Camera& camera, const Vec3& center, float radius) {
  const float viewPixels = camera.pixelRect().height;
  if (camera.orthographic) return radius / std::max(camera.orthographicSize, 1e-6f) * viewPixels;
  const float distance = glm::distance(center, camera.transform().position());
  const float halfView = distance * std::tan(camera.fieldOfView * math::kDeg2Rad * 0.5f);
  if (halfView <= radius) return std::numeric_limits<float>::max();  // all round the camera
  // Radius over half the view equals diameter over the whole view. A radius of 2 at distance 100
  // with a 60 degree field of view and 1080 pixels gives 2 / 57.7 * 1080, about 37.
  return radius / halfView * viewPixels;
}

void LodGroup::OnEnable() { RenderSystem::Of(world()).Register(this); }

void LodGroup::OnDisable() {
  RenderSystem::Of(world()).Unregister(this);
  // Restores the full parts, since no Select will do so once the group is unregistered.
  Refresh();
}

void LodGroup::Refresh() {
  // Must come before the clusters are cleared, or hidden parts would stay hidden with nothing left
  // to find them by.
  Apply(Level::Full, Level::Full);
  level_ = Level::Full;
  clusters_.clear();
  collected_ = false;
}

// The object's own parts make one cluster, each separate part's subtree another;
// inactive parts count too (a gun shown later).
void LodGroup::Collect() {
  collected_ = true;
  struct Gathered {
    GameObject* root;
    std::vector<MeshRenderer*> renderers;
  };
  std::vector<Gathered> gathered{{&gameObject(), {}}};
  for (const Ref<GameObject>& part : separateParts)
    if (part) gathered.push_back({part.get(), {}});
  auto clusterOf = [&](const MeshRenderer& r) {
    // The innermost separate part above the renderer, else the object itself.
    for (const Transform* t = &r.transform(); t; t = t->parent())
      for (size_t i = gathered.size(); i-- > 1;)
        if (&gathered[i].root->transform() == t) return i;
    return size_t{0};
  };
  std::vector<MeshRenderer*> all;
  gameObject().GetComponentsInChildren(all, true);
  // Measuring in the object's own space makes the bounds and cell size independent of where the
  // object stands.
  const Mat4 toLocal = glm::inverse(transform().localToWorldMatrix());
  bool any = false;
  Vec3 lo(0.0f), hi(0.0f);
  for (MeshRenderer* r : all) {
    const std::shared_ptr<Mesh>* mesh = MeshOf(*r);
    if (!mesh) continue;
    gathered[clusterOf(*r)].renderers.push_back(r);
    const Bounds b = (*mesh)->bounds().Transformed(toLocal * r->transform().localToWorldMatrix());
    lo = any ? glm::min(lo, b.min()) : b.min();
    hi = any ? glm::max(hi, b.max()) : b.max();
    any = true;
  }
  localBounds_ = any ? Bounds::FromMinMax(lo, hi) : Bounds{};
  const Vec3 size = localBounds_.size();
  const float largest = std::max({size.x, size.y, size.z});
  const float cell = largest / std::max(cellsAcross, 1.0f), coarseCell = largest / std::max(coarseCellsAcross, 1.0f);
  // Without any usable mesh the size is zero and no clusters are made, so the parts go on being
  // drawn in full. Collecting isn't tried again until Refresh.
  if (!(cell > 0.0f)) return;
  for (const Gathered& g : gathered) {
    if (g.renderers.empty()) continue;
    MeshRenderer& drawer = *g.renderers.front();
    // Parts are placed relative to the drawer, because its transform positions the merged mesh and
    // carries it along when it moves.
    const Mat4 toDrawer = glm::inverse(drawer.transform().localToWorldMatrix());
    std::vector<std::pair<std::shared_ptr<Mesh>, Mat4>> parts;
    Cluster cluster;
    cluster.drawer = &drawer;
    for (MeshRenderer* r : g.renderers) {
      parts.emplace_back(*MeshOf(*r), toDrawer * r->transform().localToWorldMatrix());
      if (r != &drawer) cluster.hidden.emplace_back(r);
    }
    // The object's grid, whatever the drawer's own scale.
    const float drawerScale = LargestScale(toLocal * drawer.transform().localToWorldMatrix());
    auto simplified = [&](float objectCell) {
      return SharedMergedSimpler(parts, std::round(objectCell / drawerScale * 1e4f) / 1e4f);
    };
    cluster.simpler = simplified(cell);
    cluster.coarse = simplified(coarseCell);
    clusters_.push_back(std::move(cluster));
  }
}

void LodGroup::Select(const Camera* camera) {
  if (!collected_) Collect();
  Level next = Level::Full;
  if (camera) {
    const Bounds world = localBounds_.Transformed(transform().localToWorldMatrix());
    const float pixels = ScreenPixels(*camera, world.center, glm::length(world.extents));
    // The coarse level is considered only once the simpler one is due, but a sudden drop in size
    // can go from full straight to coarse.
    if (NextSimpler(level_ != Level::Full, pixels, switchPixels, hysteresis))
      next = NextSimpler(level_ == Level::Coarse, pixels, coarsePixels, hysteresis) ? Level::Coarse : Level::Simpler;
  }
  // Once the view is simplified the shadow is coarse, even with simplerShadows off; that flag
  // matters only while the object is drawn in full.
  Level shadow = next == Level::Full ? Level::Full : Level::Coarse;
  if (camera && simplerShadows && shadow == Level::Full) shadow = Level::Simpler;
  if (next != level_ || shadow != shadowLevel_) Apply(next, shadow);
  level_ = next;
}

void LodGroup::Apply(Level view, Level shadow) {
  // The member pointer lets the same steps set either the view or the shadow choice. References
  // are tested first, as a part may have gone since it was collected.
  auto set = [](Cluster& c, MeshRenderer::DrawnLevel MeshRenderer::*drawn, Level level) {
    const bool simpler = level != Level::Full;
    if (MeshRenderer* drawer = c.drawer.get())
      (drawer->*drawn).mesh = level == Level::Coarse ? c.coarse : simpler ? c.simpler : nullptr;
    for (const Ref<MeshRenderer>& r : c.hidden)
      if (r) (r.get()->*drawn).hidden = simpler;
  };
  for (Cluster& c : clusters_) {
    set(c, &MeshRenderer::viewLevel, view);
    set(c, &MeshRenderer::shadowLevel, shadow);
  }
  // Only the shadow level is recorded here; callers set level_ themselves after this returns.
  shadowLevel_ = shadow;
}

}  // namespace vantor
