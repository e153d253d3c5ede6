/*
 * Turns simple shapes into flat-shaded triangles. Each shape works out its corners around its own
 * centre and passes them face by face to ConvexFace, which settles the winding, applies the
 * placement and appends to three arrays that grow in step. The transform and the painted flag are
 * read as a part is added, so set them before it; later changes leave earlier parts alone. Build
 * copies the arrays into a new mesh.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <glm/gtc/matrix_transform.hpp>

namespace vantor {

Mat4 MeshBuilder::PartMatrix(const Vec3& center, const Vec3& rotation) const {
  // Read right to left: a point is turned about the part's centre, moved to that centre, then
  // carried through the builder's transform.
  return glm::translate(transform_, center) * glm::mat4_cast(math::Euler(rotation));
}

// Callers may list the corners in either direction, but they must go around the ring, lie in one
// plane and form a convex outline. `inside` is in the same space as the points, before `m`, and
// must lie off the face's plane, or the side test cannot tell front from back.
void MeshBuilder::ConvexFace(const Mat4& m, std::vector<Vec3> points, const Vec3& inside, const Color& color) {
  if (points.size() < 3) return;
  Vec3 centroid = std::accumulate(points.begin(), points.end(), Vec3(0.0f)) / static_cast<float>(points.size());
  Vec3 normal = glm::cross(points[1] - points[0], points[2] - points[0]);
  if (glm::dot(normal, centroid - inside) < 0.0f) std::reverse(points.begin(), points.end());
  std::vector<Vec3> world(points.size());
  for (size_t i = 0; i < points.size(); ++i) world[i] = Vec3(m * Vec4(points[i], 1.0f));
  // A mirroring placement turns the winding inside out.
  if (glm::determinant(glm::mat3(m)) < 0.0f) std::reverse(world.begin(), world.end());
  // Taken from the placed corners, so the normal stays perpendicular to the face even when the
  // matrix scales unevenly.
  Vec3 n = math::Normalize(glm::cross(world[1] - world[0], world[2] - world[0]));
  Color c = color;
  // The caller's alpha is replaced, since this channel carries the tint mask.
  c.a = painted_ ? 1.0f : 0.0f;
  // A fan from corner 0: a quad gives (0,1,2) and (0,2,3), so six vertices. Corners are repeated
  // rather than shared, which keeps each face's normal its own.
  for (size_t i = 1; i + 1 < world.size(); ++i) {
    for (const Vec3& p : {world[0], world[i], world[i + 1]}) {
      positions_.push_back(p);
      normals_.push_back(n);
      colors_.push_back(c);
    }
  }
}

void MeshBuilder::Face(std::span<const Vec3> points, const Vec3& inside, const Color& color) {
  ConvexFace(transform_, std::vector<Vec3>(points.begin(), points.end()), inside, color);
}

void MeshBuilder::Box(const Vec3& center, const Vec3& size, const Color& color, const Vec3& rotation) {
  RoundedBox(center, size, 0.0f, color, rotation);
}

void MeshBuilder::Wedge(const Vec3& center, const Vec3& size, const Color& color, const Vec3& rotation) {
  Mat4 m = PartMatrix(center, rotation);
  Vec3 h = size * 0.5f;
  // Back edge at full height, front edge on the ground.
  Vec3 bl{-h.x, -h.y, -h.z}, br{h.x, -h.y, -h.z}, fl{-h.x, -h.y, h.z}, fr{h.x, -h.y, h.z};
  Vec3 tl{-h.x, h.y, -h.z}, tr{h.x, h.y, -h.z};
  // The centroid of the triangular cross-section. The box centre would not do: the slope runs from
  // (y h, z -h) to (y -h, z h) and passes straight through it.
  Vec3 inside{0, -h.y / 3.0f, -h.z / 3.0f};
  ConvexFace(m, {bl, br, fr, fl}, inside, color);
  ConvexFace(m, {bl, br, tr, tl}, inside, color);
  ConvexFace(m, {tl, tr, fr, fl}, inside, color);
  ConvexFace(m, {bl, tl, fl}, inside, color);
  ConvexFace(m, {br, tr, fr}, inside, color);
}

void MeshBuilder::Cylinder(const Vec3& center, float radius, float height, int segments, const Color& color,
                           const Vec3& rotation) {
  Cone(center, radius, radius, height, segments, color, rotation);
}

void MeshBuilder::Cone(const Vec3& center, float bottomRadius, float topRadius, float height, int segments,
                       const Color& color, const Vec3& rotation) {
  // Fewer than three sides would enclose no volume.
  segments = std::max(segments, 3);
  Mat4 m = PartMatrix(center, rotation);
  float h = height * 0.5f;
  std::vector<Vec3> bottom, top;
  for (int i = 0; i < segments; ++i) {
    float a = 2.0f * math::kPi * static_cast<float>(i) / static_cast<float>(segments);
    Vec3 dir{std::cos(a), 0.0f, std::sin(a)};
    bottom.push_back(dir * bottomRadius + Vec3(0, -h, 0));
    top.push_back(dir * topRadius + Vec3(0, h, 0));
  }
  const Vec3 inside(0.0f);
  // A radius of zero shrinks that end to a point, so it gets no cap.
  if (bottomRadius > 0.0f) ConvexFace(m, bottom, inside, color);
  if (topRadius > 0.0f) ConvexFace(m, top, inside, color);
  for (int i = 0; i < segments; ++i) {
    // The last side wraps to corner 0, closing the ring on exactly the same points.
    int j = (i + 1) % segments;
    std::vector<Vec3> side{bottom[i], bottom[j]};
    // With a pointed top, top[i] and top[j] coincide, so the side is a triangle instead of a quad.
    if (topRadius > 0.0f) {
      side.push_back(top[j]);
      side.push_back(top[i]);
    } else {
      side.push_back(top[i]);
    }
    ConvexFace(m, side, inside, color);
  }
}

void MeshBuilder::RoundedBox(const Vec3& center, const Vec3& size, float bevel, const Color& color,
                             const Vec3& rotation) {
  Mat4 m = PartMatrix(center, rotation);
  Vec3 h = size * 0.5f;
  // For size (2, 0.6, 4) and bevel 0.1, h is (1, 0.3, 2) and `in` is (0.9, 0.2, 1.9). Sizes must
  // not be negative, as std::clamp needs its upper bound at or above the lower one.
  float r = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
  Vec3 in = h - Vec3(r);  // the inner box whose faces are pushed out by r
  const Vec3 inside(0.0f);
  // The six faces.
  for (int axis = 0; axis < 3; ++axis) {
    // The two axes that span the face, taken cyclically: axis 1 gives u = 2 and v = 0.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float s : {-1.0f, 1.0f}) {
      std::vector<Vec3> quad;
      for (auto [su, sv] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
        Vec3 p;
        p[axis] = s * h[axis];
        p[u] = su * in[u];
        p[v] = sv * in[v];
        quad.push_back(p);
      }
      ConvexFace(m, quad, inside, color);
    }
  }
  // Without a bevel `in` equals h, so the faces already meet and the strips and corners below
  // would have no area.
  if (r <= 0.0f) return;
  // Twelve edge bevels: along `axis`, between the faces of the two other axes.
  for (int axis = 0; axis < 3; ++axis) {
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    for (float su : {-1.0f, 1.0f})
      for (float sv : {-1.0f, 1.0f}) {
        std::vector<Vec3> quad;
        for (float sa : {-1.0f, 1.0f})
          for (bool onU : {true, false}) {
            Vec3 p;
            p[axis] = sa * in[axis];
            p[u] = su * (onU ? h[u] : in[u]);
            p[v] = sv * (onU ? in[v] : h[v]);
            quad.push_back(p);
          }
        // The loops yield (-,U), (-,V), (+,U), (+,V), which would cross over itself; the swap
        // makes it (-,U), (-,V), (+,V), (+,U).
        std::swap(quad[2], quad[3]);  // keep the quad's corners in ring order
        ConvexFace(m, quad, inside, color);
      }
  }
  // Eight corner triangles.
  for (float sx : {-1.0f, 1.0f})
    for (float sy : {-1.0f, 1.0f})
      for (float sz : {-1.0f, 1.0f}) {
        // Each corner of the triangle lies on one of the three faces meeting here. With the sizes
        // above, the all-positive one joins (1, 0.2, 1.9), (0.9, 0.3, 1.9) and (0.9, 0.2, 2).
        Vec3 s{sx, sy, sz};
        std::vector<Vec3> tri;
        for (int axis = 0; axis < 3; ++axis) {
          Vec3 p = in * s;
          p[axis] = h[axis] * s[axis];
          tri.push_back(p);
        }
        ConvexFace(m, tri, inside, color);
      }
}

void MeshBuilder::Ball(const Vec3& center, float radius, int rings, int segments, const Color& color) {
  rings = std::max(rings, 2);
  segments = std::max(segments, 3);
  Mat4 m = PartMatrix(center, Vec3(0.0f));
  // Ring 0 is the top pole and ring `rings` the bottom one; segments run around Y.
  auto point = [&](int ring, int seg) {
    float theta = math::kPi * static_cast<float>(ring) / static_cast<float>(rings);
    float phi = 2.0f * math::kPi * static_cast<float>(seg) / static_cast<float>(segments);
    return Vec3(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi)) * radius;
  };
  for (int ring = 0; ring < rings; ++ring)
    for (int seg = 0; seg < segments; ++seg) {
      Vec3 a = point(ring, seg), b = point(ring, seg + 1), c = point(ring + 1, seg + 1), d = point(ring + 1, seg);
      // At the top a and b are both the pole, and at the bottom c and d are, so those rings drop
      // the doubled corner and emit triangles.
      if (ring == 0)
        ConvexFace(m, {a, c, d}, Vec3(0.0f), color);
      else if (ring == rings - 1)
        ConvexFace(m, {a, b, d}, Vec3(0.0f), color);
      else
        ConvexFace(m, {a, b, c, d}, Vec3(0.0f), color);
    }
}

void MeshBuilder::Panel(const Vec3& center, const Vec2& size, const Color& color, const Vec3& rotation) {
  Mat4 m = PartMatrix(center, rotation);
  Vec2 h = size * 0.5f;
  // The reference point below the panel makes ConvexFace turn the front to local +Y, before
  // rotation.
  ConvexFace(m, {{-h.x, 0, -h.y}, {h.x, 0, -h.y}, {h.x, 0, h.y}, {-h.x, 0, h.y}}, Vec3(0, -1, 0), color);
}

std::shared_ptr<Mesh> MeshBuilder::Build(std::string name) const {
  auto mesh = std::make_shared<Mesh>(std::move(name));
  // Positions go in first, since the mesh checks the other arrays against their count.
  mesh->SetVertices(positions_);
  mesh->SetNormals(normals_);
  mesh->SetColors(colors_);
  std::vector<uint32_t> indices(positions_.size());
  // No vertices are shared, so the indices simply count 0, 1, 2 and so on.
  std::iota(indices.begin(), indices.end(), 0u);
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

// The transform and the painted flag survive, so reset them too before starting an unrelated
// model.
void MeshBuilder::Clear() {
  positions_.clear();
  normals_.clear();
  colors_.clear();
}

}  // namespace vantor
