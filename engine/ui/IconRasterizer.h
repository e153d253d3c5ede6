#pragma once
// Draws the icon set into the shared atlas at the pixel size asked for, from
// signed-distance shapes, so every size is drawn sharp rather than scaled.
// Icons are grey shades with alpha; the image colour tints them.
#include <cstdint>
#include <map>
#include <vector>

#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"

namespace vantor {

class IconRasterizer {
 public:
  static IconRasterizer& Shared();
  static constexpr int kMaxPixelSize = 512;

  // The atlas region of the icon at size x size pixels (size clamped to 1..kMaxPixelSize).
  const UiAtlas::Region& Get(Icon icon, int size);
  // The icon's RGBA pixels, row 0 at the top like the glyphs; used by Get and by tests.
  static std::vector<uint8_t> Rasterise(Icon icon, int size);

 private:
  struct Entry {
    UiAtlas::Region region;
    uint32_t generation = 0;
  };
  std::map<std::pair<int, int>, Entry> cache_;
};

}  // namespace vantor
