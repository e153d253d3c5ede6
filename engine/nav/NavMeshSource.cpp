#include "engine/nav/NavMeshSource.h"

namespace vantor {
namespace {

// Corners clockwise as seen from the side the face looks at: that is the
// winding Recast reads as facing up for a floor.
void AddQuad(NavMeshSource& s, uint32_t a, uint32_t b, uint32_t c, uint32_t d, NavArea area) {
  s.indices.insert(s.indices.end(), {a, b, c, a, c, d});
  s.areas.insert(s.areas.end(), {area, area});
}

}  // namespace

void NavMeshSource::AddBox(const Vec3& center, const Vec3& size, NavArea area) {
  if (areas.size() < triangleCount()) areas.resize(triangleCount(), NavArea::Walkable);
  Vec3 h = 0.5f * size;
  auto base = static_cast<uint32_t>(vertices.size());
  for (int i = 0; i < 8; ++i)
    vertices.push_back(center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z));
  // Corners: bit 0 = +x, bit 1 = +y, bit 2 = +z.
  AddQuad(*this, base + 2, base + 6, base + 7, base + 3, area);  // top
  AddQuad(*this, base + 0, base + 1, base + 5, base + 4, area);  // bottom
  AddQuad(*this, base + 0, base + 2, base + 3, base + 1, area);  // -z
  AddQuad(*this, base + 4, base + 5, base + 7, base + 6, area);  // +z
  AddQuad(*this, base + 0, base + 4, base + 6, base + 2, area);  // -x
  AddQuad(*this, base + 1, base + 3, base + 7, base + 5, area);  // +x
}

void NavMeshSource::AddGround(float minX, float minZ, float maxX, float maxZ, float y) {
  if (areas.size() < triangleCount()) areas.resize(triangleCount(), NavArea::Walkable);
  auto base = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {{minX, y, minZ}, {maxX, y, minZ}, {maxX, y, maxZ}, {minX, y, maxZ}});
  AddQuad(*this, base, base + 3, base + 2, base + 1, NavArea::Walkable);
}

}  // namespace vantor
