#pragma once
// The dashed ring on the ground around the player's car at the gun's range. It
// builds its own mesh from a few parameters, follows its target, turns slowly and
// rebuilds whenever a parameter changes.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace vantor

namespace vantor::game {

class AimRing : public Component {
 public:
  // Finer than this many segments per turn shows nothing more and would only cost memory.
  static constexpr int kMaxDetalisation = 3600;

  float Radius = 20.0f;
  float RadiusUp = 0.0f;
  float Width = 1.0f;
  int Detalisation = 180;
  float StripeLength = 1.0f;
  float GapLength = 1.0f;
  float rotationSpeed = 15.0f;
  MeshFilter* meshFilter = nullptr;
  MeshRenderer* meshRenderer = nullptr;
  std::shared_ptr<Mesh> mesh;
  std::vector<Vec3> vertices;
  std::vector<uint32_t> triangles;
  Transform* target = nullptr;

  void Awake() override;
  void Update() override;

  void Show();
  void Hide();
  void OnPlayerDestroyed();
  void GenerateMesh();
  void UpdatePosition();
  static Vec3 GetPoint(float radius, float angle, const Vec3& center);

  int rebuildCount() const { return rebuilds_; }

 private:
  void AddSegment(float from, float c, float inner, float outer);

  float _radius = 20.0f, _radiusUp = 0.0f, _width = 1.0f;
  int _detalisation = 180;
  float _stripeLength = 1.0f, _gapLength = 1.0f;
  int rebuilds_ = 0;
};

}  // namespace vantor::game
