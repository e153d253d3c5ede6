#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

namespace vantor {

uint32_t PackColor(const Color& c) {
  auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
  return byte(c.r) | (byte(c.g) << 8) | (byte(c.b) << 16) | (byte(c.a) << 24);
}

UiQuad SolidQuad(const Rect& rect, const Color& color) {
  UiQuad q;
  q.rect = rect;
  q.shapeHalf = Vec2(rect.width, rect.height) * 0.5f;
  q.shapeCenter = Vec2(rect.x, rect.y) + q.shapeHalf;
  for (Color& c : q.corner) c = color;
  return q;
}

Color Multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

namespace {
bool Invisible(const UiQuad& q) {
  for (const Color& c : q.corner)
    if (c.a > 0.0f) return false;
  return q.border <= 0.0f || q.borderColor.a <= 0.0f;
}
}  // namespace

void UiMesh::Add(const UiDrawContext& context, const UiQuad& q) {
  // A clear quad (a backdrop that only catches taps) would cost its every pixel for nothing.
  if (Invisible(q)) return;
  // The quad's corners in clip space from one corner and its two edges: a rectangle stays a parallelogram.
  const Mat4& m = context.toClip;
  Vec4 origin = m[0] * q.rect.x + m[1] * q.rect.y + m[3];
  Vec4 across = m[0] * q.rect.width, up = m[1] * q.rect.height;
  const Vec4 positions[4] = {origin, origin + up, origin + across + up, origin + across};
  const Vec2 corners[4] = {{q.rect.x, q.rect.y},
                           {q.rect.x, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y}};
  const Vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}};
  const bool oneColor = q.corner[0] == q.corner[1] && q.corner[0] == q.corner[2] && q.corner[0] == q.corner[3];
  const uint32_t first = PackColor(q.corner[0]);
  const uint32_t border = PackColor(q.borderColor);
  const Vec4 shape(q.shapeHalf, q.radius, q.border);
  const Vec4 fill(q.radialAmount, q.radialStart, q.radialDirection, static_cast<float>(q.mode));
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.resize(vertices_.size() + 4);
  UiVertex* v = &vertices_[base];
  for (int i = 0; i < 4; ++i) {
    v[i].position = positions[i];
    v[i].local = corners[i] - q.shapeCenter;
    v[i].uv = uvs[i];
    v[i].color = oneColor || i == 0 ? first : PackColor(q.corner[i]);
    v[i].borderColor = border;
    v[i].shape = shape;
    v[i].fill = fill;
    v[i].clip = context.clip;
  }
  size_t at = indices_.size();
  indices_.resize(at + 6);
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) indices_[at + static_cast<size_t>(i)] = base + order[i];
}

}  // namespace vantor
