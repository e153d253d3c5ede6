// Draws the game's menu icon as a PNG with transparency: the crown in gold on a
// rounded night-blue tile with a cyan rim.   vantor-make-icon <file.png> <size>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/ui/IconRasterizer.h"
#include "engine/ui/IconShapes.h"
#include "game/content/GameIcons.h"

namespace {
using namespace vantor;

struct Rgb {
  float r, g, b;
};

// Lays a grey-and-alpha layer, tinted, over the picture.
void Over(std::vector<float>& picture, const std::vector<uint8_t>& layer, Rgb tint) {
  for (size_t i = 0; i < picture.size(); i += 4) {
    const float shade = layer[i] / 255.0f, a = layer[i + 3] / 255.0f;
    const float src[3] = {tint.r * shade, tint.g * shade, tint.b * shade};
    for (int c = 0; c < 3; ++c) picture[i + c] = src[c] * a + picture[i + c] * (1.0f - a);
    picture[i + 3] = a + picture[i + 3] * (1.0f - a);
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int size = argc == 3 ? std::atoi(argv[2]) : 0;
  if (size < 16 || size > IconRasterizer::kMaxPixelSize) {
    std::fprintf(stderr, "usage: vantor-make-icon <file.png> <size 16-%d>\n", IconRasterizer::kMaxPixelSize);
    return 2;
  }
  const IconDrawing rim = {{IconLayer::Add, 1.0f, [](Vec2 p) { return icon::Box(p, {0, 0}, {0.94f, 0.94f}, 0.3f); }}};
  const IconDrawing tile = {{IconLayer::Add, 1.0f, [](Vec2 p) { return icon::Box(p, {0, 0}, {0.86f, 0.86f}, 0.24f); }}};
  std::vector<float> picture(static_cast<size_t>(size) * size * 4, 0.0f);
  Over(picture, IconRasterizer::Rasterise(rim, size), {0.16f, 0.84f, 1.0f});
  Over(picture, IconRasterizer::Rasterise(tile, size), {0.07f, 0.09f, 0.17f});
  // The crown a little smaller than the tile, so the rim frames it.
  const int inner = size * 5 / 8, at = (size - inner) / 2;
  const std::vector<uint8_t> gold = IconRasterizer::Shared().Rasterise(game::GameIcon(game::Icon::Crown), inner);
  std::vector<uint8_t> placed(picture.size(), 0);
  for (int y = 0; y < inner; ++y)
    for (int x = 0; x < inner; ++x)
      for (int c = 0; c < 4; ++c)
        placed[((static_cast<size_t>(y + at) * size) + x + at) * 4 + c] = gold[(static_cast<size_t>(y) * inner + x) * 4 + c];
  Over(picture, placed, {1.0f, 0.8f, 0.22f});
  std::vector<uint8_t> bytes(picture.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    // Colours were laid premultiplied; store them straight as PNG expects.
    const float a = picture[i | 3];
    const float v = (i % 4 == 3) ? a : (a > 0.0f ? picture[i] / a : 0.0f);
    bytes[i] = static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
  }
  if (!stbi_write_png(argv[1], size, size, 4, bytes.data(), size * 4)) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
