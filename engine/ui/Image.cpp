/*
 * Turns a sprite and its fill settings into one quad for the mesh. The element's rectangle is
 * narrowed to a centred square for icons, then described as a shape, then cut down by the fill,
 * and last coloured at its corners. The shape and gradient stay tied to the uncut rectangle, so a
 * changing fill reveals more or less of a fixed picture instead of squashing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/IconRasterizer.h"
#include "engine/ui/RectTransform.h"

namespace vantor {
namespace {

// t runs from 0 at the left or bottom edge to 1 at the right or top. The division relies on
// Populate having rejected empty rectangles.
Color GradientAt(const Sprite& s, const Rect& r, Vec2 p) {
  float t = s.gradientDirection == Sprite::Direction::Vertical ? (p.y - r.y) / r.height : (p.x - r.x) / r.width;
  return Color::Lerp(s.gradientFrom, s.gradientTo, t);
}

// The part of the rectangle a linear fill leaves visible.
Rect LinearFill(const Rect& r, FillMethod method, int origin, float amount) {
  Rect out = r;
  if (method == FillMethod::Horizontal) {
    out.width = r.width * amount;
    // Filling from the far side moves the start so the far edge stays put: x 10, width 200 and
    // amount 0.25 give width 50 at x 160.
    if (origin == 1) out.x = r.x + r.width - out.width;
  } else if (method == FillMethod::Vertical) {
    out.height = r.height * amount;
    if (origin == 1) out.y = r.y + r.height - out.height;
  }
  return out;
}

// Angles are in radians with right as zero and top as a quarter turn; an origin outside 1 to 3
// starts at the bottom.
float RadialStartAngle(int origin) {
  constexpr float kQuarter = math::kPi * 0.5f;
  switch (origin) {
    case 1: return 0.0f;
    case 2: return kQuarter;
    case 3: return 2.0f * kQuarter;
    default: return -kQuarter;
  }
}

}  // namespace

void Image::Populate(UiMesh& mesh, const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect full = rt->rect();
  // Written as a negated test so that a NaN size is rejected along with zero and negative ones.
  if (!(full.width > 0.0f && full.height > 0.0f)) return;
  float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (fillMethod != FillMethod::None && amount <= 0.0f) return;

  UiQuad q;
  Color base = drawColor();
  if (sprite.shape == Sprite::Shape::Icon) {
    IconRasterizer& icons = IconRasterizer::Shared();
    if (!icons.Has(sprite.icon)) return;
    // Icons keep their square shape, centred in the rectangle.
    float side = std::min(full.width, full.height);
    full = Rect{full.x + (full.width - side) * 0.5f, full.y + (full.height - side) * 0.5f, side, side};
    // Rasterising at the size on screen keeps the icon sharp; the minimum of 1 covers sides that
    // round to zero pixels.
    int pixels = std::max(1, static_cast<int>(std::lround(side * context.pixelsPerUnit)));
    const UiAtlas::Region& region = icons.Get(sprite.icon, pixels);
    q.mode = UiQuadMode::Textured;
    // The v coordinates are swapped because icon pixels start with the top row while the
    // rectangle's y grows upwards.
    q.uv = Vec4(region.x, region.y + region.height, region.x + region.width, region.y);
  }
  q.shapeCenter = Vec2(full.x + full.width * 0.5f, full.y + full.height * 0.5f);
  q.shapeHalf = Vec2(full.width, full.height) * 0.5f;
  float halfMin = std::min(q.shapeHalf.x, q.shapeHalf.y);
  switch (sprite.shape) {
    case Sprite::Shape::Rect: break;
    case Sprite::Shape::RoundedRect:
      q.radius = std::clamp(sprite.cornerRadius, 0.0f, halfMin);
      q.border = std::max(sprite.borderWidth, 0.0f);
      q.borderColor = Multiply(sprite.borderColor, tint);
      break;
    case Sprite::Shape::Circle:
      q.radius = halfMin;
      q.border = std::max(sprite.borderWidth, 0.0f);
      q.borderColor = Multiply(sprite.borderColor, tint);
      break;
    case Sprite::Shape::Ring:
      q.radius = halfMin;
      q.border = std::clamp(sprite.borderWidth, 0.0f, halfMin);
      q.borderColor = base;
      // A ring is all border: the colour moves to the border first, and only then does the
      // interior lose its alpha. Swapping these two lines would hide the ring as well.
      base.a = 0.0f;
      break;
    case Sprite::Shape::Icon: break;
  }

  if (fillMethod == FillMethod::Radial360) {
    // A radial fill keeps the full quad and passes the sweep along as amount, start and direction.
    q.rect = full;
    q.radialAmount = amount;
    q.radialStart = RadialStartAngle(fillOrigin);
    q.radialDirection = fillClockwise ? -1.0f : 1.0f;
  } else {
    q.rect = fillMethod == FillMethod::None ? full : LinearFill(full, fillMethod, fillOrigin, amount);
  }
  if (q.mode == UiQuadMode::Textured && fillMethod != FillMethod::Radial360 && fillMethod != FillMethod::None) {
    // Crop the icon's atlas rectangle with the quad.
    float u0 = (q.rect.x - full.x) / full.width, u1 = (q.rect.x + q.rect.width - full.x) / full.width;
    float v0 = (q.rect.y - full.y) / full.height, v1 = (q.rect.y + q.rect.height - full.y) / full.height;
    Vec4 uv = q.uv;
    q.uv = Vec4(uv.x + (uv.z - uv.x) * u0, uv.y + (uv.w - uv.y) * v0, uv.x + (uv.z - uv.x) * u1, uv.y + (uv.w - uv.y) * v1);
  }
  const Vec2 corners[4] = {{q.rect.x, q.rect.y},
                           {q.rect.x, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y + q.rect.height},
                           {q.rect.x + q.rect.width, q.rect.y}};
  // Sampling the gradient against the full rectangle means a half-filled horizontal bar ends at
  // the middle colour, not at gradientTo.
  for (int i = 0; i < 4; ++i) q.corner[i] = Multiply(base, GradientAt(sprite, full, corners[i]));
  mesh.Add(context, q);
}

}  // namespace vantor
