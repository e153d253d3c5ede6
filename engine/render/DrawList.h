#pragma once
// What one camera draws this frame, built on the CPU before any GL call.
#include <memory>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace vantor {

class Mesh;
class MeshRenderer;
class PropertySheet;

struct DrawItem {
  std::shared_ptr<Mesh> mesh;
  const Material* material = nullptr;
  const PropertySheet* block = nullptr;  // per-renderer overrides, may be empty
  Mat4 model{1.0f};
  Bounds bounds;
  float distance = 0.0f;  // from the camera, for ordering
  bool castShadows = true;
  bool receiveShadows = true;
  bool staticGeometry = false;  // the renderer's promise that it stands still
  int layer = 0;
};

// Camera-facing quads of particles and trail ribbons, one batch per emitter.
struct EffectVertex {
  Vec3 position;
  Vec4 color;
  Vec2 uv;  // quad corner in -1..1 (particles) or across the ribbon (trails)
};

enum class EffectShape { SoftCircle, Square, Ribbon };

struct EffectBatch {
  BlendMode blend = BlendMode::Alpha;
  EffectShape shape = EffectShape::SoftCircle;
  int firstIndex = 0;
  int indexCount = 0;
  float distance = 0.0f;
};

struct DrawList {
  std::vector<DrawItem> opaque;       // near to far
  std::vector<DrawItem> transparent;  // far to near
  std::vector<EffectBatch> effects;   // far to near
  std::vector<EffectVertex> effectVertices;
  std::vector<uint32_t> effectIndices;
  bool needsSceneCopy = false;        // a bubble samples the picture behind it

  void Clear();
};

}  // namespace vantor
