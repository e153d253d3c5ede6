#pragma once
// The named icons the application registers, drawn into the shared atlas at the
// pixel size asked for from their signed-distance layers, so every size is drawn
// sharp rather than scaled. Icons are grey shades with alpha; the image colour
// tints them.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/IconShapes.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiAtlas.h"

namespace vantor {

class IconRasterizer {
 public:
  static IconRasterizer& Shared();
  static constexpr int kMaxPixelSize = 512;

  // Throws std::invalid_argument when the name is taken or the drawing is empty.
  IconId Register(const std::string& name, IconDrawing drawing);
  std::optional<IconId> Find(std::string_view name) const;
  bool Has(IconId icon) const { return icon >= 0 && icon < count(); }
  int count() const { return static_cast<int>(icons_.size()); }
  const std::string& name(IconId icon) const { return icons_.at(static_cast<size_t>(icon)).name; }

  // The atlas region of the icon at size x size pixels (size clamped to 1..kMaxPixelSize).
  // Throws std::out_of_range for an id that was never registered.
  const UiAtlas::Region& Get(IconId icon, int size);
  // RGBA pixels, row 0 at the top like the glyphs; used by Get and by tests.
  std::vector<uint8_t> Rasterise(IconId icon, int size) const;
  static std::vector<uint8_t> Rasterise(const IconDrawing& drawing, int size);

  // Forgets every icon and every placed region (a fresh start for tests).
  void Reset();

 private:
  struct Icon {
    std::string name;
    IconDrawing drawing;
  };
  struct Entry {
    UiAtlas::Region region;
    uint32_t generation = 0;
  };
  std::vector<Icon> icons_;
  std::map<std::string, IconId, std::less<>> ids_;
  std::map<std::pair<int, int>, Entry> cache_;
};

}  // namespace vantor
