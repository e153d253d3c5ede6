/*
 * Turns quads given in an element's own space into vertices in clip space and a triangle index
 * list, so a whole interface can go out in one draw. A single quad and a run of glyphs take the
 * same path: the invisible ones are dropped, what the four vertices share is packed, and the
 * corners are transformed and appended. Nothing is sorted, so quads are drawn in the order they
 * were added.
 */
#include "engine/ui/UiMesh.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/TextLayout.h"

namespace vantor {

// Red sits in the lowest byte and alpha in the highest. Channels are clamped first, so a colour
// above 1 cannot spill into its neighbour; 0.5 gives 127.5 + 0.5, stored as 128.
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

UiMesh::Packed UiMesh::Pack(const UiQuad& q) {
  Packed p;
  p.oneColor = q.corner[0] == q.corner[1] && q.corner[0] == q.corner[2] && q.corner[0] == q.corner[3];
  p.first = PackColor(q.corner[0]);
  p.border = PackColor(q.borderColor);
  p.shape = Vec4(q.shapeHalf, q.radius, q.border);
  p.fill = Vec4(q.radialAmount, q.radialStart, q.radialDirection, static_cast<float>(q.mode));
  return p;
}

void UiMesh::Add(const UiDrawContext& context, const UiQuad& q) {
  // A clear quad (a backdrop that only catches taps) would cost its every pixel for nothing.
  if (Invisible(q)) return;
  Emit(context, q, Pack(q));
}

void UiMesh::AddGlyphs(const UiDrawContext& context, const UiQuad& style, const std::vector<PlacedGlyph>& glyphs,
                       Vec2 offset) {
  if (glyphs.empty() || Invisible(style)) return;
  const Packed packed = Pack(style);
  UiQuad q = style;
  for (const PlacedGlyph& g : glyphs) {
    q.rect = Rect{g.quad.x + offset.x, g.quad.y + offset.y, g.quad.width, g.quad.height};
    q.shapeCenter = Vec2(q.rect.x, q.rect.y);
    q.uv = g.uv;
    Emit(context, q, packed);
  }
}

void UiMesh::Emit(const UiDrawContext& context, const UiQuad& q, const Packed& packed) {
  // The quad's corners in clip space from one corner and its two edges: a rectangle stays a parallelogram.
  const Mat4& m = context.toClip;
  // Elements are flat (z is 0), so the matrix's third column drops out.
  Vec4 origin = m[0] * q.rect.x + m[1] * q.rect.y + m[3];
  Vec4 across = m[0] * q.rect.width, up = m[1] * q.rect.height;
  const Vec4 positions[4] = {origin, origin + up, origin + across + up, origin + across};
  const Vec2 corners[4] = {{q.rect.x, q.rect.y},
                           {q.rect.x, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y}};
  const Vec2 uvs[4] = {{q.uv.x, q.uv.y}, {q.uv.x, q.uv.w}, {q.uv.z, q.uv.w}, {q.uv.z, q.uv.y}};
  auto base = static_cast<uint32_t>(vertices_.size());
  vertices_.resize(vertices_.size() + 4);
  // Taken after the resize, which may move the storage.
  UiVertex* v = &vertices_[base];
  for (int i = 0; i < 4; ++i) {
    v[i].position = positions[i];
    v[i].local = corners[i] - q.shapeCenter;
    v[i].uv = uvs[i];
    // Corner 0 is already packed; the others are packed only for a gradient.
    v[i].color = packed.oneColor || i == 0 ? packed.first : PackColor(q.corner[i]);
    v[i].borderColor = packed.border;
    v[i].shape = packed.shape;
    v[i].fill = packed.fill;
    v[i].clip = context.clip;
  }
  size_t at = indices_.size();
  indices_.resize(at + 6);
  // Both triangles share the diagonal from bottom-left to top-right. The second quad starts at
  // vertex 4 and gets 4, 5, 6, 4, 6, 7.
  const uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  for (int i = 0; i < 6; ++i) indices_[at + static_cast<size_t>(i)] = base + order[i];
}

}  // namespace vantor
