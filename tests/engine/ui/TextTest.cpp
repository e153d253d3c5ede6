/*
 * Checks text measuring, layout and icon rasterising through numbers, without opening a window.
 * Text is tested at two levels: Layout and PreferredSize on a single label, and the count of quads
 * UiSystem::BuildMesh makes from the whole canvas. Fields are changed directly on the elements and
 * the next query is expected to reflect them, with no frame stepped between. The icon test stands
 * apart and uses a rasterizer of its own.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/ui/Font.h"
#include "engine/ui/IconRasterizer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Utf8.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

Text* Label(TestWorld& tw, Canvas* canvas, Vec2 size, std::string text) {
  Text* label = ui::Create<Text>(tw.world(), "Label", &canvas->transform());
  label->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, size);
  label->text = std::move(text);
  label->fontSize = 40;
  return label;
}

// Edges may touch, and the small margin absorbs float rounding.
bool Inside(const Rect& inner, const Rect& outer) {
  const float e = 1e-3f;
  return inner.x >= outer.x - e && inner.y >= outer.y - e && inner.x + inner.width <= outer.x + outer.width + e &&
         inner.y + inner.height <= outer.y + outer.height + e;
}

// Depends on the fonts installed on the machine; just the path is looked at, and the message
// prints it to show which font was chosen instead.
TEST(TextTest, TheDefaultFontIsDejaVuSansFromFontconfig) {
  EXPECT_NE(Font::Default().path().find("DejaVuSans"), std::string::npos) << Font::Default().path();
}

TEST(TextTest, MeasuresGrowWithLengthAndSize) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  Text* label = Label(tw, canvas, {800, 100}, "KILL COUNT: 1");
  Vec2 small = label->PreferredSize();
  label->fontSize = 80;
  Vec2 big = label->PreferredSize();
  EXPECT_GT(small.x, 150.0f);
  // Going from size 40 to 80 should double both measures; the ratio may lie between 1.9 and 2.1.
  EXPECT_NEAR(big.x / small.x, 2.0f, 0.1f);
  EXPECT_NEAR(big.y / small.y, 2.0f, 0.1f);
  label->text = "KILL COUNT: 10";
  EXPECT_GT(label->PreferredSize().x, big.x);
}

TEST(TextTest, LongTextWrapsOrIsCroppedButNeverLeavesItsRectangle) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  std::string longText;
  // Sixty short words test breaking at spaces, and the long one added after them can fit a
  // 300-unit line only by breaking between letters.
  for (int i = 0; i < 60; ++i) longText += "word ";
  longText += "Averyveryveryverylongwordwithoutanyspacesthatmustbreakbetweenletters";
  Text* label = Label(tw, canvas, {300, 120}, longText);
  Rect r = label->rectTransform()->rect();
  for (bool wrap : {true, false}) {
    label->wrap = wrap;
    const TextLayout& layout = label->Layout();
    EXPECT_EQ(layout.lineCount() > 1, wrap);
    EXPECT_FALSE(layout.glyphs().empty());
    // ASSERT stops at the first glyph outside the box, so one bad layout does not report a failure
    // for each glyph.
    for (const PlacedGlyph& g : layout.glyphs()) ASSERT_TRUE(Inside(g.quad, r)) << "wrap " << wrap;
  }
  label->overflow = TextOverflow::Overflow;  // allowed to spill: the layout is taller than the box
  // The loop above ends with wrapping off, so it is turned on again to give the many lines that
  // make the layout taller than the box.
  label->wrap = true;
  EXPECT_GT(label->Layout().contentSize().y, r.height);
}

TEST(TextTest, MissingCharactersShowAVisibleReplacementAndOtherScriptsDraw) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  // Cyrillic, Greek and a private-use character no font has; then malformed UTF-8.
  for (const char* text : {"Игрок", "Παίκτης", "\xEE\x80\x80", "ab\xFF\xC3"}) {
    Text* label = Label(tw, canvas, {800, 100}, text);
    const TextLayout& layout = label->Layout();
    // One glyph for each decoded character, drawn or replaced: "Игрок" is ten bytes but five
    // glyphs. Broken bytes must not vanish either.
    EXPECT_EQ(layout.glyphs().size(), utf8::Length(text)) << text;
    EXPECT_GT(layout.contentSize().x, 0.0f) << text;
  }
  EXPECT_TRUE(Font::Default().Covers(U'Ж'));
}

TEST(TextTest, EmptyAndZeroSizeElementsDrawNothing) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  Text* label = Label(tw, canvas, {0, 0}, "hidden");
  Text* empty = Label(tw, canvas, {300, 100}, "");
  UiSystem* ui = tw.world().GetSystem<UiSystem>();
  EXPECT_EQ(ui->BuildMesh().quadCount(), 0u);
  label->rectTransform()->SetSizeDelta({300, 100});
  empty->text = "x";
  // One quad a character: six for "hidden", now that it has a size, and one for "x".
  EXPECT_EQ(ui->BuildMesh().quadCount(), 7u);
}

// A clear backdrop that only catches taps costs no pixels; its border, when it has one, still shows.
TEST(TextTest, ClearImagesDrawOnlyTheirBorder) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  Image* backdrop = ui::Create<Image>(tw.world(), "Backdrop", &canvas->transform());
  backdrop->rectTransform()->Stretch();
  backdrop->color = Color(0, 0, 0, 0);
  UiSystem* ui = tw.world().GetSystem<UiSystem>();
  EXPECT_EQ(ui->BuildMesh().quadCount(), 0u);
  backdrop->sprite = Sprite::Panel(8.0f, 2.0f, Color(1, 1, 1, 1));
  EXPECT_EQ(ui->BuildMesh().quadCount(), 1u);
  backdrop->sprite = Sprite::Panel(8.0f, 2.0f, Color(1, 1, 1, 0));
  EXPECT_EQ(ui->BuildMesh().quadCount(), 0u);
  // Clear means an alpha of exactly zero here: even 0.01 gets the fill drawn again, with the
  // border still clear.
  backdrop->color = Color(0, 0, 0, 0.01f);
  EXPECT_EQ(ui->BuildMesh().quadCount(), 1u);
}

// A disc with a square hole: drawn sharp at every size, its hole cut through.
TEST(TextTest, RegisteredIconsAreDrawnSharpAtEverySize) {
  // A separate rasterizer, so the names registered here do not stay in the shared one.
  IconRasterizer icons;
  const IconId ring = icons.Register("ring", {{IconLayer::Add, 1.0f, [](Vec2 p) { return icon::Circle(p, {0, 0}, 0.9f); }},
                                              {IconLayer::Cut, 0.0f, [](Vec2 p) { return icon::Box(p, {0, 0}, {0.3f, 0.3f}); }}});
  EXPECT_EQ(icons.Find("ring"), ring);
  EXPECT_EQ(icons.name(ring), "ring");
  EXPECT_FALSE(icons.Find("square").has_value());
  EXPECT_THROW(icons.Register("ring", {{IconLayer::Add, 1.0f, [](Vec2) { return -1.0f; }}}), std::invalid_argument);
  EXPECT_THROW(icons.Register("empty", {}), std::invalid_argument);
  // Both calls above threw, so ring is the one icon registered and the next id belongs to none.
  EXPECT_THROW(icons.Get(ring + 1, 16), std::out_of_range);
  for (int size : {12, 48, 200}) {
    std::vector<uint8_t> px = icons.Rasterise(ring, size);
    int opaque = 0, partial = 0;
    // Starts at byte 3 and steps by 4 to visit the alpha of each RGBA pixel.
    for (size_t p = 3; p < px.size(); p += 4) {
      if (px[p] == 255) {
        ++opaque;
      } else if (px[p] > 0) {
        ++partial;
      }
    }
    // A loose lower bound: the disc covers about 64% of the square and the hole takes away 9%,
    // leaving some 55%, against the 25% asked for.
    EXPECT_GT(opaque, size * size / 4) << size;
    // The centre pixel's alpha: at size 12 that is row 6, column 6, byte (6 * 12 + 6) * 4 + 3 =
    // 315.
    EXPECT_EQ(px[(static_cast<size_t>(size / 2) * size + size / 2) * 4 + 3], 0) << "the hole is cut at " << size;
    // Edges are about a pixel wide: partly covered pixels grow with the outline, not the area.
    if (size == 200) {
      // At 200 the two outlines are about 565 + 240 = 805 pixels long, well under the limit of
      // 2500. At 12 the limit would be 9, fewer than the outline itself needs, so small sizes are
      // left out.
      EXPECT_LT(partial, size * size / 16);
    }
  }
}

}  // namespace
}  // namespace vantor
