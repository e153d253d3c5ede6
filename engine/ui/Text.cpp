/*
 * Lays out a UTF-8 string and emits its glyphs as textured quads, with the shadow first. Populate
 * asks Layout for the glyphs, and Layout rebuilds them only when the text, a setting, the
 * rectangle or the atlas generation differs from the last build.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/Utf8.h"

namespace vantor {

const TextLayout& Text::Layout(float pixelsPerUnit) {
  TextSettings s;
  s.font = font;
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.alignment = alignment;
  s.wrap = wrap;
  s.overflow = overflow;
  s.pixelsPerUnit = pixelsPerUnit;
  s.scrollX = scrollX;
  if (const RectTransform* rt = rectTransform()) s.rect = rt->rect();
  // Read before building, because Build itself can raise it.
  uint32_t generation = UiAtlas::Shared().generation();
  if (laidOutGeneration_ != generation || !(s == laidOutSettings_) || laidOutText_ != text) {
    layout_.Build(utf8::Decode(text), s);
    // Rasterising may have filled the atlas and started it over: lay out again on the fresh one.
    if (UiAtlas::Shared().generation() != generation) layout_.Build(utf8::Decode(text), s);
    laidOutSettings_ = s;
    laidOutText_ = text;
    // Reads the generation again, since the build may have changed it; the older value would force
    // another layout next time.
    laidOutGeneration_ = UiAtlas::Shared().generation();
  }
  return layout_;
}

Vec2 Text::PreferredSize(float pixelsPerUnit) {
  TextSettings s;
  s.font = font;
  s.fontSize = fontSize;
  s.lineSpacing = lineSpacing;
  s.wrap = false;
  s.overflow = TextOverflow::Overflow;
  s.pixelsPerUnit = pixelsPerUnit;
  // A separate layout leaves the cached one for drawing untouched.
  TextLayout measure;
  measure.Build(utf8::Decode(text), s);
  return measure.contentSize();
}

void Text::Populate(UiMesh& mesh, const UiDrawContext& context) {
  const RectTransform* rt = rectTransform();
  if (!rt || text.empty()) return;
  Rect r = rt->rect();
  // Written as a negation so that a NaN size is turned away as well.
  if (!(r.width > 0.0f && r.height > 0.0f)) return;
  const TextLayout& layout = Layout(context.pixelsPerUnit);

  UiDrawContext ctx = context;
  // Snapping needs axes that are not rotated or skewed, and scales that can be divided by.
  if (context.screenSpace && context.toScreen[0][1] == 0.0f && context.toScreen[1][0] == 0.0f &&
      context.toScreen[0][0] != 0.0f && context.toScreen[1][1] != 0.0f) {
    // Put the pixel grid of the layout on the screen's pixel grid.
    Vec4 origin = context.toScreen * Vec4(0, 0, 0, 1);
    Vec2 shift(std::round(origin.x) - origin.x, std::round(origin.y) - origin.y);
    // The shift is in pixels and the matrix works in units: an origin at 100.3 with scale 2 moves
    // by -0.3 pixels, or -0.15 units.
    Mat4 snap = glm::translate(Mat4(1.0f), Vec3(shift.x / context.toScreen[0][0], shift.y / context.toScreen[1][1], 0));
    ctx.toClip = context.toClip * snap;
  }
  auto emit = [&](Vec2 offset, Color c) {
    UiQuad q;
    q.mode = UiQuadMode::Textured;
    for (Color& corner : q.corner) corner = c;
    mesh.AddGlyphs(ctx, q, layout.glyphs(), offset);
  };
  // Emitted before the text so that the text is drawn over it; the tint colours both.
  if (shadowColor.a > 0.0f) emit(shadowOffset, Multiply(shadowColor, tint));
  emit(Vec2(0.0f), drawColor());
}

}  // namespace vantor
