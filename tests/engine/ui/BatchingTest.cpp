/*
 * Checks that the shortcuts in building UI meshes change nothing in the result. Each test sets a
 * fast path against a plain one: KindOf against dynamic_cast, a label's packed glyphs against one
 * quad per glyph, and canvases batched together against the same canvases built one by one. The
 * two mesh tests fill a pair of UiMesh objects and compare them with SameVertices, so the order in
 * which quads are added matters as much as their content.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiKinds.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

// Compares bytes, with no tolerance for rounding. The sizes are compared first, and && stops there
// when they differ, so memcmp never reads past the shorter array.
bool SameVertices(const UiMesh& a, const UiMesh& b) {
  return a.vertices().size() == b.vertices().size() && a.indices() == b.indices() &&
         std::memcmp(a.vertices().data(), b.vertices().data(), a.vertices().size() * sizeof(UiVertex)) == 0;
}

TEST(BatchingTest, KindsAnswerAsTheCastsDoEveryTimeTheyAreAsked) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  GameObject& o = ui::CreateElement(tw.world(), "Element", &canvas->transform())->gameObject();
  std::vector<Component*> parts = {o.GetComponent<RectTransform>(), canvas,
                                   o.AddComponent<Text>(),          o.AddComponent<Image>(),
                                   o.AddComponent<Modal>(),         o.AddComponent<InputField>(),
                                   o.AddComponent<RectMask>(),      o.AddComponent<Button>()};
  // The second round asks about the same components again, so an answer remembered from the first
  // round is checked too.
  for (int round = 0; round < 2; ++round)
    for (Component* c : parts) {
      const UiKind kind = KindOf(*c);
      EXPECT_EQ(kind.graphic, dynamic_cast<Graphic*>(c) != nullptr) << typeid(*c).name();
      EXPECT_EQ(kind.modal, dynamic_cast<Modal*>(c) != nullptr) << typeid(*c).name();
      EXPECT_EQ(kind.inputField, dynamic_cast<InputField*>(c) != nullptr) << typeid(*c).name();
      EXPECT_EQ(kind.rectMask, dynamic_cast<RectMask*>(c) != nullptr) << typeid(*c).name();
    }
}

// A line of glyphs packed once must give the very vertices of one quad per glyph.
TEST(BatchingTest, ALabelsGlyphsAreTheQuadsEachGlyphWouldMake) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  Text* label = ui::Create<Text>(tw.world(), "Label", &canvas->transform());
  label->rectTransform()->Place({0.5f, 0.5f}, {13.3f, -7.7f}, {600, 80});
  label->text = "Nick -120 Игрок";
  label->fontSize = 40;
  label->shadowColor = {0, 0, 0, 0.6f};
  label->color = {1.0f, 0.35f, 0.2f, 0.8f};
  tw.StepFrames(1);

  UiDrawContext context;
  // Shear, an offset and a w of 1.3 make this matrix unlike a plain scale, so a shortcut that
  // drops one of these terms gives different vertices.
  context.toClip = Mat4(0.001f, 0.0002f, 0, 0, -0.0003f, 0.0015f, 0, 0, 0, 0, 1, 0, -0.4f, 0.1f, 0.2f, 1.3f);
  context.clip = {-10, -20, 900, 800};
  UiMesh packed, single;
  label->Populate(packed, context);
  const TextLayout& layout = label->Layout(context.pixelsPerUnit);
  ASSERT_FALSE(layout.glyphs().empty());
  // The shadow pass comes first and the text pass second, as Populate must add them: the text is
  // drawn over its shadow, and the byte comparison depends on this order.
  for (auto [offset, color] : {std::pair{label->shadowOffset, Multiply(label->shadowColor, label->tint)},
                               std::pair{Vec2(0.0f), label->drawColor()}})
    for (const PlacedGlyph& g : layout.glyphs()) {
      UiQuad q;
      q.mode = UiQuadMode::Textured;
      for (Color& corner : q.corner) corner = color;
      q.rect = Rect{g.quad.x + offset.x, g.quad.y + offset.y, g.quad.width, g.quad.height};
      q.shapeCenter = Vec2(q.rect.x, q.rect.y);
      q.uv = g.uv;
      single.Add(context, q);
    }
  // One quad per glyph in each of the two passes, so a layout of 12 glyphs gives 24 quads.
  EXPECT_EQ(packed.quadCount(), 2 * layout.glyphs().size());
  EXPECT_TRUE(SameVertices(packed, single));

  label->color.a = 0.0f;  // clear: its shadow alone is drawn
  label->shadowColor.a = 0.0f;
  UiMesh clear;
  // With both alphas at zero neither pass may add quads, so a fully clear label costs nothing to
  // draw.
  label->Populate(clear, context);
  EXPECT_EQ(clear.quadCount(), 0u);
}

// Bars over cars are seen through the main camera and a map through its own: the matrix
// kept from one canvas must never be used for a canvas of another camera.
TEST(BatchingTest, WorldCanvasesOfTwoCamerasTakenInTurnsEachUseTheirOwn) {
  TestWorld tw;
  Screen::SetSize(1280, 720);
  auto makeCamera = [&](const char* name, Vec3 at, bool main) {
    GameObject* o = tw.Create(name);
    if (main) o->tag = "MainCamera";
    o->transform().SetPosition(at);
    return o->AddComponent<Camera>();
  };
  Camera* near = makeCamera("Main Camera", {0, 0, -10}, true);
  Camera* far = makeCamera("Map Camera", {1, 2, -25}, false);
  auto bar = [&](const char* name, Camera* camera, Vec3 at, int order) {
    Canvas* canvas = ui::CreateCanvas(tw.world(), name, RenderMode::WorldSpace, order);
    canvas->worldCamera = camera;
    canvas->rectTransform()->SetSizeDelta({2.0f, 0.5f});
    canvas->transform().SetPosition(at);
    Image* strip = ui::Create<Image>(tw.world(), "Health", &canvas->transform());
    strip->rectTransform()->Stretch();
    return canvas;
  };
  // The cameras alternate near, far, near, far in sorting order, so the matrix has to change at
  // every step; a stale one would misplace the next bar.
  std::vector<Canvas*> canvases = {bar("A", near, {0, 0, 0}, 0), bar("B", far, {0.5f, 0, 1}, 1),
                                   bar("C", near, {-1, 0.5f, 2}, 2), bar("D", far, {0, -1, 0}, 3)};
  tw.StepFrames(1);

  UiBatcher batcher;
  UiMesh together;
  batcher.Build(canvases, together);
  UiMesh apart;
  // Build adds to the mesh it is given, so four calls with one canvas each must leave the same
  // four quads, one per strip, as the single call.
  for (Canvas* c : canvases) batcher.Build({c}, apart);
  ASSERT_EQ(together.quadCount(), 4u);
  EXPECT_TRUE(SameVertices(together, apart));
}

}  // namespace
}  // namespace vantor
