#pragma once
// A ribbon left behind a moving object: points older than `time` seconds drop
// off; width and colour run from the head (start) to the tail (end).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"

namespace vantor {

class TrailRenderer : public Component {
 public:
  float time = 1.0f;
  float startWidth = 1.0f;
  float endWidth = 0.0f;
  Color startColor{1, 1, 1, 1};
  Color endColor{1, 1, 1, 0};
  bool emitting = true;
  float minVertexDistance = 0.1f;
  BlendMode blend = BlendMode::Alpha;

  struct Point {
    Vec3 position;
    float birth;  // game time, so a paused game freezes its trails
  };

  void Clear() { points_.clear(); }
  // Oldest first; the live head (the object's position) is not among them.
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }

  // Records the object's position; the render system calls it once a frame.
  void Record(float now);

  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<Point> points_;
};

}  // namespace vantor
