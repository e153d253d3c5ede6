#pragma once
// A system font found through fontconfig and rendered by FreeType. Glyphs are
// rasterised at whole pixel sizes into the shared interface atlas. A character
// the font lacks comes from another installed font that has it, and failing
// that shows the replacement glyph, so no text can break drawing.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/ui/UiAtlas.h"

namespace vantor {

struct Glyph {
  float advance = 0.0f;            // pixels
  int left = 0, top = 0;           // bitmap offset from the pen (top: above the baseline)
  int width = 0, height = 0;
  UiAtlas::Region region;          // in the shared atlas
  uint32_t generation = 0;         // atlas generation the region belongs to
  int face = 0;
  uint32_t index = 0;
};

class Font {
 public:
  static constexpr const char* kDefaultFamily = "DejaVu Sans";

  // The default font; throws std::runtime_error when no font can be found at all.
  static Font& Default();
  // Starts looking up the default font's file on a worker; Default() takes it from there.
  static void FindDefaultInBackground();
  // A font by fontconfig family name, loaded once; the nearest match if absent.
  static Font& Get(const std::string& family);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  struct LineMetrics {
    float ascender = 0, descender = 0, lineHeight = 0;  // pixels; descender is negative
  };
  LineMetrics Metrics(int pixelSize);
  const Glyph& GetGlyph(char32_t codePoint, int pixelSize);
  float Kerning(const Glyph& left, const Glyph& right, int pixelSize);
  // True when the font itself, or a fallback font, has the character.
  bool Covers(char32_t codePoint);
  const std::string& path() const;

 private:
  struct Impl;
  explicit Font(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace vantor
