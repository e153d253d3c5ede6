#pragma once
// Places the glyphs of a string in a rectangle: lines broken at spaces (a word
// too long for a line is broken between letters), aligned, and cropped to the
// rectangle unless overflow is allowed. Positions are in element units; glyphs
// are rasterised at the pixel size the canvas scale asks for.
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Screen.h"

namespace vantor {

class Font;

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight
};
enum class TextOverflow { Clip, Overflow };

struct TextSettings {
  Font* font = nullptr;
  float fontSize = 32.0f;       // units
  float lineSpacing = 1.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  TextOverflow overflow = TextOverflow::Clip;
  float pixelsPerUnit = 1.0f;
  float scrollX = 0.0f;         // units the text is shifted left (a field keeping its caret in view)
  Rect rect;

  bool operator==(const TextSettings&) const;
};

struct PlacedGlyph {
  Rect quad;  // units
  Vec4 uv;    // atlas pixels: left, bottom, right, top
};

class TextLayout {
 public:
  void Build(const std::u32string& text, const TextSettings& settings);

  const std::vector<PlacedGlyph>& glyphs() const { return glyphs_; }
  int lineCount() const { return lines_; }
  // Width of the widest line and height of all lines, in units, before cropping.
  Vec2 contentSize() const { return contentSize_; }
  // Pen position before each character and after the last (size n + 1), in
  // units, and the baseline of the line each one sits on.
  const std::vector<Vec2>& caretPositions() const { return carets_; }
  float lineHeight() const { return lineHeight_; }
  float ascender() const { return ascender_; }

 private:
  std::vector<PlacedGlyph> glyphs_;
  std::vector<Vec2> carets_;
  Vec2 contentSize_{0.0f};
  int lines_ = 0;
  float lineHeight_ = 0.0f, ascender_ = 0.0f;
};

}  // namespace vantor
