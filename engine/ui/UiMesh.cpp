#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace vantor {

uint32_t PackColor(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void UiMesh::Add(const UiDrawContext& context, const UiQuad& q) {
  const Vec2 corners[4] = {{q.rect.x, q.rect.y},
                           {q.rect.x, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y}};
  const Vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}};
  auto base = static_cast<uint32_t>(vertices_.size());
  uint32_t border = PackColor(q.borderColor);
  Vec4 shape(q.shapeHalf, q.radius, q.border);
  Vec4 fill(q.radialAmount, q.radialStart, q.radialDirection, static_cast<float>(q.mode));
  for (int i = 0; i < 4; ++i) {
    UiVertex v;
    v.position = context.toClip * Vec4(corners[i], 0.0f, 1.0f);
    v.local = corners[i] - q.shapeCenter;
    v.uv = uvs[i];
    v.color = PackColor(q.corner[i]);
    v.borderColor = border;
    v.shape = shape;
    v.fill = fill;
    v.clip = context.clip;
    vertices_.push_back(v);
  }
  for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
}

}  // namespace vantor
