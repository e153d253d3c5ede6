#pragma once
// Low-poly models authored in code: boxes, wedges, cylinders, cones, chamfered
// ("rounded") boxes, balls and flat panels, flat shaded with one colour a part.
//
//   MeshBuilder b;
//   b.Box({0, 0.5f, 0}, {2, 0.6f, 4}, kRed);                 // painted body
//   b.SetPainted(false);
//   b.Cylinder({1, 0.4f, 1.3f}, 0.4f, 0.3f, 10, kTyre, {0, 0, 90});
//   meshFilter->mesh = b.Build("Car");
//
// Painted parts take the material's "_Color" as a tint; fixed parts keep their own
// colour (the lit shader reads the vertex colour's alpha as that mask).
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Mesh.h"

namespace vantor {

class MeshBuilder {
 public:
  // Everything added afterwards is placed through this matrix (identity at start).
  void SetTransform(const Mat4& m) { transform_ = m; }
  void SetPainted(bool painted) { painted_ = painted; }

  // rotation: Euler degrees about the part's own centre.
  void Box(const Vec3& center, const Vec3& size, const Color& color, const Vec3& rotation = Vec3(0.0f));
  // A ramp: full height at the back (-Z), none at the front (+Z).
  void Wedge(const Vec3& center, const Vec3& size, const Color& color, const Vec3& rotation = Vec3(0.0f));
  // Upright along Y; `segments` sides (at least 3).
  void Cylinder(const Vec3& center, float radius, float height, int segments, const Color& color,
                const Vec3& rotation = Vec3(0.0f));
  void Cone(const Vec3& center, float bottomRadius, float topRadius, float height, int segments, const Color& color,
            const Vec3& rotation = Vec3(0.0f));
  // A box with its edges and corners cut at `bevel` (clamped to half the smallest side).
  void RoundedBox(const Vec3& center, const Vec3& size, float bevel, const Color& color,
                  const Vec3& rotation = Vec3(0.0f));
  void Ball(const Vec3& center, float radius, int rings, int segments, const Color& color);
  // A flat rectangle facing +Y.
  void Panel(const Vec3& center, const Vec2& size, const Color& color, const Vec3& rotation = Vec3(0.0f));
  // Any convex polygon; wound so that it faces away from `inside`.
  void Face(std::span<const Vec3> points, const Vec3& inside, const Color& color);

  int vertexCount() const { return static_cast<int>(positions_.size()); }
  std::shared_ptr<Mesh> Build(std::string name) const;
  void Clear();

 private:
  Mat4 PartMatrix(const Vec3& center, const Vec3& rotation) const;
  void ConvexFace(const Mat4& m, std::vector<Vec3> points, const Vec3& inside, const Color& color);

  Mat4 transform_{1.0f};
  bool painted_ = true;
  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Color> colors_;
};

}  // namespace vantor
