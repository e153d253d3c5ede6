/*
 * Turns a string and its settings into glyph quads, caret positions and block measurements. Build
 * fetches the glyphs at the rasterised size, cuts the text into lines, then places each line from
 * its alignment. The work is done in pixels, so that line starts and baselines can be rounded to
 * whole pixels, and results are scaled by toUnits on the way out. Each call replaces what the
 * previous one left.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Font.h"

namespace vantor {

// Floats are compared exactly, so the smallest change makes two settings differ. A field added to
// TextSettings has to be added here too, or a change to it goes unnoticed.
bool TextSettings::operator==(const TextSettings& o) const {
  return font == o.font && fontSize == o.fontSize && lineSpacing == o.lineSpacing && alignment == o.alignment &&
         wrap == o.wrap && overflow == o.overflow && pixelsPerUnit == o.pixelsPerUnit && scrollX == o.scrollX &&
         rect.x == o.rect.x && rect.y == o.rect.y && rect.width == o.rect.width && rect.height == o.rect.height;
}

namespace {

struct Line {
  // The range excludes end. A break at a space or newline sets next to end + 1, swallowing that
  // character; a break inside a word sets next equal to end.
  size_t begin, end;  // characters drawn on the line
  size_t next;        // first character of the next line
  float width;        // pixels
};

// Both helpers rely on TextAnchor listing its values row by row, three to a row: MiddleRight is 5,
// so 5 % 3 = 2 (right) and 5 / 3 = 1 (middle).
int HorizontalPart(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int VerticalPart(TextAnchor a) { return static_cast<int>(a) / 3; }    // 0 upper, 1 middle, 2 lower

}  // namespace

void TextLayout::Build(const std::u32string& text, const TextSettings& s) {
  glyphs_.clear();
  // One entry more than there are characters, so even an empty string has a caret.
  carets_.assign(text.size() + 1, Vec2(0.0f));
  contentSize_ = Vec2(0.0f);
  lines_ = 0;
  Font& font = s.font ? *s.font : Font::Default();
  float ppu = s.pixelsPerUnit > 0.0f ? s.pixelsPerUnit : 1.0f;
  int pixelSize = std::clamp(static_cast<int>(std::lround(s.fontSize * ppu)), 1, 512);
  float toUnits = 1.0f / ppu;
  Font::LineMetrics metrics = font.Metrics(pixelSize);
  float linePx = std::round(metrics.lineHeight * s.lineSpacing);
  lineHeight_ = linePx * toUnits;
  ascender_ = metrics.ascender * toUnits;

  // Pen advance of every character from the one before it on the same line.
  std::vector<const Glyph*> glyph(text.size());
  std::vector<float> advance(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // A newline has no glyph and no advance, and the null also stops kerning across it. The
    // pointers are used again during placement, so earlier glyphs must stay valid while later ones
    // are fetched.
    glyph[i] = text[i] == '\n' ? nullptr : &font.GetGlyph(text[i], pixelSize);
    advance[i] = glyph[i] ? glyph[i]->advance : 0.0f;
  }
  auto kerning = [&](size_t i) {
    return i > 0 && glyph[i] && glyph[i - 1] ? font.Kerning(*glyph[i - 1], *glyph[i], pixelSize) : 0.0f;
  };

  float maxWidth = s.wrap ? s.rect.width * ppu : 1e30f;
  std::vector<Line> lines;
  size_t start = 0;
  // The comparison includes text.size(), so empty text still yields one line and a trailing
  // newline yields an empty last line. A final line's next is text.size() + 1, which ends the
  // loop.
  while (start <= text.size()) {
    float width = 0.0f;
    size_t i = start, lastSpace = std::string::npos;
    float widthAtSpace = 0.0f;
    Line line{start, text.size(), text.size() + 1, 0.0f};
    for (; i < text.size(); ++i) {
      if (text[i] == '\n') {
        line = {start, i, i + 1, width};
        break;
      }
      float step = advance[i] + (i > start ? kerning(i) : 0.0f);
      // The i > start test keeps at least one character on a line however narrow the rectangle, so
      // the loop moves on.
      if (width + step > maxWidth + 0.5f && i > start) {
        // With 10-pixel characters and a limit of 35, "ab cd" overflows at 'c' (40 > 35.5). The
        // line becomes "ab" with width 20, and the next starts at 'c'.
        if (lastSpace != std::string::npos) line = {start, lastSpace, lastSpace + 1, widthAtSpace};
        else line = {start, i, i, width};
        break;
      }
      if (text[i] == ' ') {
        lastSpace = i;
        widthAtSpace = width;
      }
      width += step;
    }
    if (i >= text.size()) line = {start, text.size(), text.size() + 1, width};
    lines.push_back(line);
    start = line.next;
  }
  lines_ = static_cast<int>(lines.size());

  float blockPx = metrics.ascender - metrics.descender + linePx * static_cast<float>(lines.size() - 1);
  float rectTop = (s.rect.y + s.rect.height) * ppu, rectBottom = s.rect.y * ppu;
  float top = rectTop;
  // Y grows upwards: a 40-pixel block in a rectangle from 0 to 100 gets its top at 70, leaving 30
  // on either side.
  if (VerticalPart(s.alignment) == 1) top = (rectTop + rectBottom + blockPx) * 0.5f;
  if (VerticalPart(s.alignment) == 2) top = rectBottom + blockPx;
  float widest = 0.0f;
  for (const Line& l : lines) widest = std::max(widest, l.width);
  contentSize_ = Vec2(widest, blockPx) * toUnits;

  const float left = s.rect.x * ppu, right = (s.rect.x + s.rect.width) * ppu;
  const bool crop = s.overflow == TextOverflow::Clip;
  const float clipL = s.rect.x, clipR = s.rect.x + s.rect.width, clipB = s.rect.y, clipT = s.rect.y + s.rect.height;
  for (size_t n = 0; n < lines.size(); ++n) {
    const Line& l = lines[n];
    float baseline = std::round(top - metrics.ascender - linePx * static_cast<float>(n));
    float pen = left;
    if (HorizontalPart(s.alignment) == 1) pen = (left + right - l.width) * 0.5f;
    if (HorizontalPart(s.alignment) == 2) pen = right - l.width;
    pen = std::round(pen - s.scrollX * ppu);
    // Runs on to the swallowed space or newline, or to the end of the text, so that position gets
    // a caret too.
    for (size_t i = l.begin; i < l.next && i <= text.size(); ++i) {
      if (i < l.end && i > l.begin) pen += kerning(i);
      carets_[i] = Vec2(pen, baseline) * toUnits;
      if (i >= l.end) break;
      const Glyph* g = glyph[i];
      if (g && g->width > 0) {
        float x0 = (pen + g->left) * toUnits, y1 = (baseline + g->top) * toUnits;
        Rect quad{x0, y1 - g->height * toUnits, g->width * toUnits, g->height * toUnits};
        Vec4 uv(g->region.x, g->region.y + g->height, g->region.x + g->width, g->region.y);
        if (crop) {
          float cx0 = std::max(quad.x, clipL), cx1 = std::min(quad.x + quad.width, clipR);
          float cy0 = std::max(quad.y, clipB), cy1 = std::min(quad.y + quad.height, clipT);
          if (cx0 >= cx1 || cy0 >= cy1) {
            // The pen still has to move past a glyph that is cropped away, because continue skips
            // the advance at the end of the loop.
            pen += advance[i];
            continue;
          }
          auto lerp = [](float a, float b, float t) { return a + (b - a) * t; };
          // The texture is cut by the same fraction as the quad: a quad from 10 to 20 clipped at
          // 15 starts halfway across its region.
          Vec4 cropped(lerp(uv.x, uv.z, (cx0 - quad.x) / quad.width), lerp(uv.y, uv.w, (cy0 - quad.y) / quad.height),
                       lerp(uv.x, uv.z, (cx1 - quad.x) / quad.width), lerp(uv.y, uv.w, (cy1 - quad.y) / quad.height));
          quad = Rect{cx0, cy0, cx1 - cx0, cy1 - cy0};
          uv = cropped;
        }
        glyphs_.push_back({quad, uv});
      }
      pen += advance[i];
    }
  }
}

}  // namespace vantor
