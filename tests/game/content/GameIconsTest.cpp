/*
 * Draws every game icon through the one shared rasterizer and checks its registration and its
 * pixels. GameIcon yields an id, which then serves to look up the name and to rasterise at three
 * sizes.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/ui/IconRasterizer.h"
#include "game/content/GameIcons.h"

namespace vantor::game {
namespace {

TEST(GameIcons, EachIconRegistersOnceUnderItsOwnNameAndIsDrawnSharp) {
  std::set<std::string> names;
  for (int i = 0; i < static_cast<int>(Icon::Count); ++i) {
    const Icon icon = static_cast<Icon>(i);
    const IconId id = GameIcon(icon);
    EXPECT_EQ(GameIcon(icon), id) << "a second use registers nothing new";
    EXPECT_EQ(IconRasterizer::Shared().name(id), IconName(icon));
    EXPECT_TRUE(names.insert(IconName(icon)).second) << IconName(icon);
    for (int size : {12, 48, 200}) {
      std::vector<uint8_t> px = IconRasterizer::Shared().Rasterise(id, size);
      int opaque = 0, partial = 0;
      // Starting at 3 and stepping by 4 reads the fourth byte of each pixel, its coverage.
      for (size_t p = 3; p < px.size(); p += 4) {
        if (px[p] == 255) {
          ++opaque;
        } else if (px[p] > 0) {
          ++partial;
        }
      }
      // At size 12 more than 9 pixels must be solid, so a blank icon fails.
      EXPECT_GT(opaque, size * size / 16) << IconName(icon) << " at " << size;
      // Edges are about a pixel wide: partly covered pixels grow with the outline, not the area.
      if (size == 200) {
        // At 200 the bound is 5000 pixels.
        EXPECT_LT(partial, size * size / 8) << IconName(icon);
      }
    }
  }
  EXPECT_EQ(IconRasterizer::Shared().count(), static_cast<int>(Icon::Count));
}

}  // namespace
}  // namespace vantor::game
