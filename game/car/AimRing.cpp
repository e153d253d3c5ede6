/*
 * Builds a flat ring of dashes as a mesh in the XZ plane and rebuilds it when a public parameter
 * no longer equals its underscored copy. Update makes that comparison, and GenerateMesh reads only
 * the copies, so a new value must reach its copy before the call. A rebuild fills the vertex and
 * triangle lists anew and hands them to a new mesh.
 */
#include "game/car/AimRing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {
namespace {

// Segments that fit in `length` along the ring; 0 for anything not a finite positive count.
int SegmentsFor(float length, float ringLength, float c, int limit) {
  // 180 / (pi * radius) turns a length into degrees, and dividing by c turns those into segments.
  // With length 1, radius 20, RadiusUp 0 and 180 segments, 180 / 62.83 / 2 is 1.43, so 1 segment.
  const double q = static_cast<double>(length) * 180.0 / ringLength / c;
  if (!std::isfinite(q) || q < 1.0) return 0;
  // The limit is tested before the cast, as converting a double too big for int is undefined.
  return q >= limit ? limit : static_cast<int>(std::floor(q));
}

Vec3 Point(float radius, float degrees) {
  const float a = glm::radians(degrees);
  return {std::cos(a) * radius, 0.0f, std::sin(a) * radius};
}

}  // namespace

void AimRing::Awake() {
  if (!meshFilter) meshFilter = GetComponent<MeshFilter>();
  if (!meshRenderer) meshRenderer = GetComponent<MeshRenderer>();
  if (!mesh) {
    _radius = Radius;
    _radiusUp = RadiusUp;
    _width = Width;
    _detalisation = Detalisation;
    _stripeLength = StripeLength;
    _gapLength = GapLength;
    GenerateMesh();
  }
}

void AimRing::Update() {
  if (mesh) {
    auto changed = [this](auto& copy, auto value) {
      // Works per parameter, so two changed in one frame cause two rebuilds.
      if (copy == value) return;
      copy = value;
      GenerateMesh();
    };
    changed(_radius, Radius);
    changed(_radiusUp, RadiusUp);
    changed(_width, Width);
    changed(_detalisation, Detalisation);
    changed(_stripeLength, StripeLength);
    changed(_gapLength, GapLength);
  }
  UpdatePosition();
}

void AimRing::UpdatePosition() {
  if (target) transform().SetPosition(target->position() + Vec3(0, 0.15f, 0));
  transform().Rotate(Vec3(0, rotationSpeed * Time::deltaTime, 0));
}

// The angle is in radians here, while Point takes degrees.
Vec3 AimRing::GetPoint(float radius, float angle, const Vec3& center) {
  return {std::cos(angle) * radius + center.x, center.y, std::sin(angle) * radius + center.z};
}

void AimRing::Show() {
  if (meshRenderer) meshRenderer->SetEnabled(true);
}

void AimRing::Hide() {
  if (meshRenderer) meshRenderer->SetEnabled(false);
}

void AimRing::OnPlayerDestroyed() { Destroy(&gameObject()); }

void AimRing::AddSegment(float from, float c, float inner, float outer) {
  // Read before the insert, so the indices start at this segment's own six vertices. Both
  // triangles run the same way round, which they must to face the same side.
  const uint32_t b = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), {Point(inner, from), Point(outer, from), Point(inner, from + c), Point(outer, from),
                                   Point(outer, from + c), Point(inner, from + c)});
  triangles.insert(triangles.end(), {b + 2, b + 1, b, b + 5, b + 4, b + 3});
}

// Angles advance by whole segments, so the walk always ends: no segment count
// outside 1..kMaxDetalisation, and dash and gap lengths that both round to no
// segment at all give an empty ring instead of a walk that never moves on.
void AimRing::GenerateMesh() {
  mesh = std::make_shared<Mesh>("Generated Mesh");  // the old mesh goes with its last holder
  if (meshFilter) meshFilter->mesh = mesh;
  ++rebuilds_;
  vertices.clear();
  triangles.clear();
  const int segments = std::min(_detalisation, kMaxDetalisation);
  if (segments > 0) {
    const float c = 360.0f / static_cast<float>(segments);
    const float ringLength = std::numbers::pi_v<float> * _radius + _radiusUp;
    const int dash = SegmentsFor(_stripeLength, ringLength, c, segments);
    const int gap = SegmentsFor(_gapLength, ringLength, c, segments);
    // RadiusUp acts as a percentage here: radius 20 with RadiusUp 10 gives 22.
    const float inner = _radius * (_radiusUp / 100.0f + 1.0f);
    const float outer = inner + _width;
    if (dash > 0 && std::isfinite(inner) && std::isfinite(outer)) {
      int i = 0;
      while (i < segments) {
        // The second test cuts the last dash at the full turn: with 180 segments, dash 7 and gap
        // 4, the dash that starts at 176 gets only 4 segments.
        for (int k = 0; k < dash && i < segments; ++k, ++i) AddSegment(static_cast<float>(i) * c, c, inner, outer);
        i += gap;
      }
    }
  }
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
}

}  // namespace vantor::game
