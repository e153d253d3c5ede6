/*
 * Draws icons from layered signed distance functions and caches the pixels in the shared atlas.
 * Register hands out ids, and Get rasterises an icon at a size on first use and again whenever the
 * atlas generation has changed.
 */
#include "engine/ui/IconRasterizer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace vantor {

IconRasterizer& IconRasterizer::Shared() {
  static IconRasterizer rasterizer;
  return rasterizer;
}

IconId IconRasterizer::Register(const std::string& name, IconDrawing drawing) {
  if (drawing.empty()) throw std::invalid_argument("icon '" + name + "' has no layers");
  if (ids_.contains(name)) throw std::invalid_argument("an icon named '" + name + "' is already registered");
  // Taken before the push because Rasterise uses the id as an index into icons_.
  const IconId id = count();
  icons_.push_back({name, std::move(drawing)});
  ids_.emplace(name, id);
  return id;
}

std::optional<IconId> IconRasterizer::Find(std::string_view name) const {
  auto it = ids_.find(name);
  if (it == ids_.end()) return std::nullopt;
  return it->second;
}

std::vector<uint8_t> IconRasterizer::Rasterise(IconId icon, int size) const {
  return Rasterise(icons_.at(static_cast<size_t>(icon)).drawing, size);
}

std::vector<uint8_t> IconRasterizer::Rasterise(const IconDrawing& layers, int size) {
  size = std::clamp(size, 1, kMaxPixelSize);
  std::vector<uint8_t> out(static_cast<size_t>(size) * size * 4, 0);
  float pixelsPerUnit = size / 2.0f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Samples pixel centres in a -1 to 1 square: at size 4, x = 0 maps to 0.5 / 2 - 1 = -0.75.
      Vec2 p((x + 0.5f) / pixelsPerUnit - 1.0f, (y + 0.5f) / pixelsPerUnit - 1.0f);
      float shade = 0.0f, alpha = 0.0f;
      for (const IconLayer& layer : layers) {
        // The distance is converted to pixels, giving a one-pixel soft edge: 0.5 on the outline, 1
        // from half a pixel inside.
        float coverage = std::clamp(0.5f - layer.sdf(p) * pixelsPerUnit, 0.0f, 1.0f);
        if (layer.op == IconLayer::Cut) {
          alpha *= 1.0f - coverage;
          continue;
        }
        float newAlpha = coverage + alpha * (1.0f - coverage);
        // Dividing by the new alpha keeps the shade unpremultiplied, and the check avoids dividing
        // by zero where nothing is drawn yet.
        if (newAlpha > 0.0f) shade = (layer.shade * coverage + shade * alpha * (1.0f - coverage)) / newAlpha;
        alpha = newAlpha;
      }
      // y points up in icon space, so the bottom row, y = 0, is written last in the buffer.
      uint8_t* px = &out[(static_cast<size_t>(size - 1 - y) * size + x) * 4];
      px[0] = px[1] = px[2] = static_cast<uint8_t>(std::lround(shade * 255.0f));
      px[3] = static_cast<uint8_t>(std::lround(alpha * 255.0f));
    }
  }
  return out;
}

const UiAtlas::Region& IconRasterizer::Get(IconId icon, int size) {
  if (!Has(icon)) throw std::out_of_range("no icon with id " + std::to_string(icon));
  size = std::clamp(size, 1, kMaxPixelSize);
  UiAtlas& atlas = UiAtlas::Shared();
  Entry& e = cache_[{icon, size}];
  if (e.generation != atlas.generation()) {
    std::vector<uint8_t> pixels = Rasterise(icon, size);
    atlas.Allocate(size, size, e.region);
    e.generation = atlas.generation();
    atlas.Write(e.region, pixels.data());
  }
  return e.region;
}

void IconRasterizer::Reset() {
  icons_.clear();
  ids_.clear();
  // The cache is keyed by id, so old entries would otherwise show up under reused ids.
  cache_.clear();
}

}  // namespace vantor
