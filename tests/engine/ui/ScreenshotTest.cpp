/*
 * Draws the interface with OpenGL into a real window, reads the pixels back and compares colours
 * at chosen points. A window must be open before anything is drawn, as the GL calls need its
 * context; when none can be opened the test is skipped. Tests then give Screen a size, step the
 * world so that queued input and changes take effect, and draw and read back through
 * DrawOverBlack. Elements are laid out in units of a 1920 by 1080 screen, so offsets from an
 * element's centre are scaled to the real window. The icon rasterizer and the atlas are shared and
 * outlive a single test's world.
 */
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GlWindow.h"
#include "engine/render/Overlay.h"
#include "engine/render/PngWriter.h"
#include "engine/ui/Button.h"
#include "engine/ui/IconRasterizer.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

// Looks the name up first because registering a name twice throws. Once a name is known the
// function passed in is ignored, so two callers using one name, as with "disc", must mean the same
// shape.
IconId ShapeIcon(const char* name, std::function<float(Vec2)> sdf) {
  IconRasterizer& icons = IconRasterizer::Shared();
  if (auto id = icons.Find(name)) return *id;
  return icons.Register(name, {{IconLayer::Add, 1.0f, std::move(sdf)}});
}

// A sample screen drawn in a real window and read back: panel, buttons,
// icons, text in several sizes and a focused input field with text.
class SampleScreen {
 public:
  // Builds the whole screen at once from the helpers below. The world is held by reference and the
  // elements by plain pointer, so the TestWorld must outlive this object.
  explicit SampleScreen(TestWorld& tw) : tw_(tw), canvas_(ui::CreateCanvas(tw.world(), "Canvas")) {
    Transform* root = &canvas_->transform();
    Image* backdrop = Box("Backdrop", root, {0.5f, 0.5f}, {0, 0}, {1920, 1080}, {1, 1, 1, 1});
    backdrop->sprite = Sprite().WithGradient({0.05f, 0.07f, 0.16f, 1}, {0.16f, 0.2f, 0.38f, 1});
    // The alpha of 0.96 lets 4% of the backdrop's gradient through; the panel colour expected in
    // the tests is worked out from this colour and that share, so they have to change together.
    panel = Box("Panel", root, {0.5f, 0.5f}, {0, 0}, {1100, 760}, {0.12f, 0.14f, 0.22f, 0.96f});
    panel->sprite = Sprite::Panel(36, 6, {0.98f, 0.75f, 0.2f, 1});
    Transform* p = &panel->transform();
    Label("Title", p, {0.5f, 1}, {0, -40}, {1000, 90}, "GARAGE", 72, TextAnchor::MiddleCenter);
    Label("Body", p, {0.5f, 1}, {0, -150}, {1000, 120},
          "Pick a car, paint it and enter the arena. Long lines wrap inside the panel instead of spilling out.", 30,
          TextAnchor::UpperCenter);
    Label("Small", p, {0.5f, 1}, {0, -270}, {1000, 40}, "1,234,567 coins  ·  07:05  ·  Игрок  ·  Παίκτης  ·  \xEE\x80\x80",
          22, TextAnchor::MiddleCenter);
    const IconId icons[] = {
        ShapeIcon("disc", [](Vec2 q) { return icon::Circle(q, {0, 0}, 0.9f); }),
        ShapeIcon("bar", [](Vec2 q) { return icon::Box(q, {0, 0}, {0.8f, 0.25f}, 0.1f); }),
        ShapeIcon("triangle", [](Vec2 q) { return icon::Polygon(q, {{-0.8f, -0.7f}, {0.8f, -0.7f}, {0.0f, 0.8f}}); }),
        ShapeIcon("slash", [](Vec2 q) { return icon::Segment(q, {-0.7f, -0.7f}, {0.7f, 0.7f}, 0.15f); })};
    // Fifteen icons 70 units apart run from x = -490 to -490 + 70 * 14 = 490. With a width of 60
    // the row spans -520 to 520 and stays inside the panel's half width of 550. The index modulo 4
    // repeats the shapes, so the last icon is a triangle.
    for (int i = 0; i < 15; ++i) {
      Image* icon = Box("Icon", p, {0.5f, 0.5f}, {-490 + 70.0f * i, 40}, {60, 60}, {1, 0.85f, 0.3f, 1});
      icon->sprite = Sprite::IconShape(icons[i % 4]);
    }
    Image* ring = Box("Ring", p, {0, 0}, {120, 250}, {110, 110}, {0.3f, 0.85f, 1, 1});
    ring->sprite = Sprite::RingShape(12);
    Image* timer = Box("Timer", p, {0, 0}, {260, 250}, {110, 110}, {1, 0.35f, 0.35f, 1});
    timer->sprite = Sprite::CircleShape();
    timer->fillMethod = FillMethod::Radial360;
    timer->fillOrigin = 2;
    timer->fillAmount = 0.7f;
    Image* barBack = Box("BarBack", p, {0, 0}, {560, 250}, {420, 36}, {0.05f, 0.05f, 0.08f, 1});
    barBack->sprite = Sprite::Panel(18);
    // Same size as its backing, so the unfilled part shows the dark bar behind: at 0.65 the fill
    // covers 273 of the 420 units.
    Image* bar = Box("Bar", &barBack->transform(), {0.5f, 0.5f}, {0, 0}, {420, 36}, {0.3f, 0.9f, 0.4f, 1});
    bar->sprite = Sprite::Panel(18);
    bar->fillMethod = FillMethod::Horizontal;
    bar->fillAmount = 0.65f;

    play = Button("Play", p, {-260, -300}, "PLAY", {0.2f, 0.75f, 0.35f, 1});
    locked = Button("Buy", p, {260, -300}, "BUY 2,500", {0.95f, 0.6f, 0.15f, 1});
    locked->GetComponent<vantor::Button>()->interactable = false;

    Image* fieldBack = Box("Nick", p, {0.5f, 0.5f}, {0, -170}, {560, 80}, {0.95f, 0.95f, 0.97f, 1});
    fieldBack->sprite = Sprite::Panel(14, 3, {0.4f, 0.5f, 0.9f, 1});
    field = fieldBack->gameObject().AddComponent<InputField>();
    // Starts empty: the text seen in the picture is typed through the input queue by the test,
    // which reaches this element through textComponent.
    Text* fieldText = Label("Text", &fieldBack->transform(), {0.5f, 0.5f}, {0, 0}, {520, 70}, "", 40,
                            TextAnchor::MiddleLeft);
    fieldText->color = {0.1f, 0.1f, 0.15f, 1};
    // Label gives each text a dark shadow; a clear colour takes it away again for the dark letters
    // on this light field.
    fieldText->shadowColor = {0, 0, 0, 0};
    field->textComponent = fieldText;
  }

  Image* panel = nullptr;
  Image* play = nullptr;
  Image* locked = nullptr;
  InputField* field = nullptr;

 private:
  Image* Box(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, Color color) {
    auto* image = ui::Create<Image>(tw_.world(), name, parent);
    image->rectTransform()->Place(anchor, pos, size);
    image->color = color;
    return image;
  }
  Text* Label(const char* name, Transform* parent, Vec2 anchor, Vec2 pos, Vec2 size, const char* text, float fontSize,
              TextAnchor alignment) {
    auto* label = ui::Create<Text>(tw_.world(), name, parent);
    label->rectTransform()->Place(anchor, pos, size);
    label->text = text;
    label->fontSize = fontSize;
    label->alignment = alignment;
    label->shadowColor = {0, 0, 0, 0.6f};
    return label;
  }
  // Inside this class the name Button means this helper, which is why the component type is
  // written vantor::Button. The returned Image carries the base colour that the tests multiply by
  // the expected tint.
  Image* Button(const char* name, Transform* parent, Vec2 pos, const char* text, Color color) {
    Image* image = Box(name, parent, {0.5f, 0.5f}, pos, {380, 110}, color);
    image->sprite = Sprite::Panel(55, 5, {1, 1, 1, 0.9f});
    image->gameObject().AddComponent<vantor::Button>();
    Label("Label", &image->transform(), {0.5f, 0.5f}, {0, 0}, {360, 100}, text, 44, TextAnchor::MiddleCenter);
    return image;
  }

  TestWorld& tw_;
  Canvas* canvas_;
};

// RGBA, rows top first.
std::vector<uint8_t> ReadBack(int w, int h) {
  // The cast to size_t comes first so that the whole product is computed in that type and not in
  // int. topDown takes its size from bottomUp, which therefore has to be declared before it.
  std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 4), topDown(bottomUp.size());
  // Asks for rows without padding, as the copy below steps through the buffer by exactly w * 4
  // bytes a row.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  // OpenGL returns the bottom row first, so row y is taken from h - 1 - y: with h = 1080, row 0
  // comes from row 1079.
  for (int y = 0; y < h; ++y)
    std::copy_n(&bottomUp[static_cast<size_t>(h - 1 - y) * w * 4], static_cast<size_t>(w) * 4,
                &topDown[static_cast<size_t>(y) * w * 4]);
  return topDown;
}

// Screen positions count y upwards from the bottom while the rows are stored top first, hence the
// flip: with h = 1080, y = 540.7 is cut to 540 and read from row 539. The point must lie inside
// the picture, as the index is not checked. Alpha is not read but set to 1.
Color PixelAt(const std::vector<uint8_t>& rgba, int w, int h, Vec2 screen) {
  int x = static_cast<int>(screen.x), y = h - 1 - static_cast<int>(screen.y);
  const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
}

// Corners 0 and 2 lie on a diagonal, so half their sum is the middle. The result is used directly
// as a pixel position, both for pointer input and for PixelAt.
Vec2 CenterOf(const Graphic& g) {
  Vec3 c[4];
  g.rectTransform()->GetWorldCorners(c);
  return Vec2(c[0] + c[2]) * 0.5f;
}

// The tolerance of 0.05 is about 13 of 255 steps, enough for rounding to bytes and small blending
// differences. Alpha is not compared.
void ExpectColor(Color found, Color wanted, const char* what) {
  EXPECT_NEAR(found.r, wanted.r, 0.05f) << what;
  EXPECT_NEAR(found.g, wanted.g, 0.05f) << what;
  EXPECT_NEAR(found.b, wanted.b, 0.05f) << what;
}

// The interface drawn over black as the renderer draws it, read back.
std::vector<uint8_t> DrawOverBlack(UiSystem& ui, int w, int h) {
  // Needs a current GL context. The picture is read straight after drawing, with no buffer swap
  // between. GL keeps an error until it is asked for, so one left by an earlier call also fails
  // the check here.
  glViewport(0, 0, w, h);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SetOverlayState();
  ui.DrawOverlay(w, h);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  return ReadBack(w, h);
}

// Returns null when no window can be opened and leaves the reason in error, which callers print as
// they skip.
std::unique_ptr<GlWindow> OpenHiddenWindow(std::string& error) {
  WindowSettings settings;
  settings.hidden = true;
  settings.vsync = false;
  return GlWindow::Open(settings, error);
}

TEST(ScreenshotTest, SampleScreenDrawsInAWindow) {
  std::string error;
  WindowSettings settings;
  settings.title = "interface sample";
  settings.vsync = false;
  auto window = GlWindow::Open(settings, error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  TestWorld tw;
  Screen::SetSize(w, h);
  SampleScreen screen(tw);
  Input::QueuePointerDown(1, CenterOf(*screen.play));  // held: the play button shows its pressed tint
  tw.StepFrames(1);
  // The field is activated after the frame that handles the press, and the text is queued after
  // that, so the next frame delivers it to a focused field.
  screen.field->ActivateInputField();
  TextInput::QueueText("Игрок Neo");
  tw.StepFrames(1);

  std::vector<uint8_t> pixels = DrawOverBlack(*tw.world().GetSystem<UiSystem>(), w, h);
  // The picture goes to the directory named by the variable, or to the working directory when it
  // is unset. It is written before the colour checks, so a failed comparison still leaves an image
  // to look at.
  const char* dir = std::getenv("VANTOR_SCREENSHOT_DIR");
  std::string path = std::string(dir ? dir : ".") + "/ui_sample_screen.png";
  ASSERT_TRUE(WritePng(path, pixels, w, h, error)) << error;
  std::printf("sample screen written to %s (%dx%d)\n", path.c_str(), w, h);

  // 150 units above the panel's centre is clear of the icon row, whose top edge is at 40 + 30 =
  // 70.
  Vec2 panelPoint = CenterOf(*screen.panel) + Vec2(0, 150.0f * h / 1080.0f);
  // The panel at 96% over the gradient's value there at 4%. For red that is 0.1152 + 0.0036 =
  // 0.1188.
  ExpectColor(PixelAt(pixels, w, h, panelPoint), {0.12f * 0.96f + 0.09f * 0.04f, 0.14f * 0.96f + 0.12f * 0.04f, 0.22f * 0.96f + 0.25f * 0.04f}, "panel");
  // 140 units right of the centre is still inside the button, whose half width is 190, but away
  // from the short label in the middle, so the plain fill is read.
  Vec2 playEdge = CenterOf(*screen.play) + Vec2(140.0f * w / 1920.0f, 0);
  ExpectColor(PixelAt(pixels, w, h, playEdge), Multiply(screen.play->color, {0.78f, 0.78f, 0.78f, 1}), "pressed play");
  Vec2 buyEdge = CenterOf(*screen.locked) + Vec2(140.0f * w / 1920.0f, 0);
  Color disabled = PixelAt(pixels, w, h, buyEdge);
  // The bound is what the pressed tint would give, 0.95 * 0.78 = 0.741 in red; the disabled button
  // over the dark panel has to come out darker still.
  EXPECT_LT(disabled.r, screen.locked->color.r * 0.78f) << "the disabled button is drawn half transparent";
  EXPECT_EQ(screen.field->text(), "Игрок Neo");
  EXPECT_TRUE(screen.field->isFocused());
  // Input is reached through static calls and is not part of this world, so the press is ended
  // here and not carried into the next test.
  Input::QueuePointerUp(1, CenterOf(*screen.play));
  tw.StepFrames(1);
}

TEST(ScreenshotTest, ATinyWindowDrawsNothingAndRecovers) {
  std::string error;
  auto window = OpenHiddenWindow(error);
  if (!window) GTEST_SKIP() << "no window: " << error;
  TestWorld tw;
  SampleScreen screen(tw);
  UiSystem* ui = tw.world().GetSystem<UiSystem>();
  // Calls DrawOverlay directly, since there are no useful pixels to read at these sizes; what is
  // checked is that GL reports no error.
  for (int size : {1, 0}) {
    Screen::SetSize(size, size);
    tw.StepFrames(1);
    SetOverlayState();
    ui->DrawOverlay(size, size);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  // Back at the window's real size, the same elements must lay themselves out again from a
  // zero-sized screen and give the usual panel colour.
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  Screen::SetSize(w, h);
  tw.StepFrames(1);
  std::vector<uint8_t> pixels = DrawOverBlack(*ui, w, h);
  ExpectColor(PixelAt(pixels, w, h, CenterOf(*screen.panel) + Vec2(0, 150.0f * h / 1080.0f)),
              {0.12f * 0.96f + 0.09f * 0.04f, 0.14f * 0.96f + 0.12f * 0.04f, 0.22f * 0.96f + 0.25f * 0.04f}, "panel");
}

// A hidden window with a screen canvas at its size.
class InterfaceInAWindow : public ::testing::Test {
 protected:
  // A skip during set-up also keeps the test body from running, so the tests below can rely on an
  // open window and a canvas.
  void SetUp() override {
    std::string error;
    window_ = OpenHiddenWindow(error);
    if (!window_) GTEST_SKIP() << "no window: " << error;
    window_->DrawableSize(w_, h_);
    Screen::SetSize(w_, h_);
    canvas_ = ui::CreateCanvas(tw_.world(), "Canvas");
  }
  // The next frame, stepped and its interface drawn over black.
  std::vector<uint8_t> Frame() {
    tw_.StepFrames(1);
    return DrawOverBlack(*tw_.world().GetSystem<UiSystem>(), w_, h_);
  }

  // Members are destroyed in reverse order, so the world goes while the window and its GL context
  // still exist.
  std::unique_ptr<GlWindow> window_;
  int w_ = 0, h_ = 0;
  TestWorld tw_;
  Canvas* canvas_ = nullptr;
};

// The texture alone holds the atlas: when the atlas grows, what was drawn before is carried
// into the bigger texture, and what is placed after lands in the new part.
TEST_F(InterfaceInAWindow, IconsStayDrawnWhenTheAtlasGrows) {
  IconId disc = ShapeIcon("disc", [](Vec2 q) { return icon::Circle(q, {0, 0}, 0.9f); });
  auto addDisc = [&](const char* name, float x, Color color) {
    auto* image = ui::Create<Image>(tw_.world(), name, &canvas_->transform());
    image->rectTransform()->Place({0.5f, 0.5f}, {x, 0}, {300, 300});
    image->color = color;
    image->sprite = Sprite::IconShape(disc);
    return image;
  };
  Image* before = addDisc("Before", -400, {1, 0, 0, 1});
  // The picture is not needed; drawing this frame is what puts the first disc into the atlas while
  // it still has its initial size.
  Frame();
  ASSERT_EQ(UiAtlas::Shared().size(), UiAtlas::kInitialSize);

  // Nothing is drawn into this block; it takes up room so that the atlas has to grow between the
  // two discs.
  UiAtlas::Region filler;
  ASSERT_TRUE(UiAtlas::Shared().Allocate(1000, 1000, filler));
  ASSERT_GT(UiAtlas::Shared().size(), UiAtlas::kInitialSize);
  Image* after = addDisc("After", 400, {0, 1, 0, 1});
  after->rectTransform()->Place({0.5f, 0.5f}, {400, 0}, {310, 310});  // another size: a new block
  std::vector<uint8_t> pixels = Frame();
  ExpectColor(PixelAt(pixels, w_, h_, CenterOf(*before)), {1, 0, 0}, "the disc placed before the growth");
  ExpectColor(PixelAt(pixels, w_, h_, CenterOf(*after)), {0, 1, 0}, "the disc placed after it");
  // 0.49 * 300 = 147 units above the centre lies within the image's half height of 150 but beyond
  // the disc's radius of 0.9 * 150 = 135.
  ExpectColor(PixelAt(pixels, w_, h_, CenterOf(*before) + Vec2(0, 0.49f * 300 * h_ / 1080.0f)), {0, 0, 0},
              "outside the disc the texture is transparent");
}

// The interface's buffers are kept from frame to frame: a frame with many more quads than
// any before grows them, and a frame with fewer after it draws only its own.
TEST_F(InterfaceInAWindow, AFrameDrawsOnlyItsOwnQuadsWhateverCameBefore) {
  auto* marker = ui::Create<Image>(tw_.world(), "Marker", &canvas_->transform());
  marker->rectTransform()->Place({0.5f, 0.5f}, {-600, 0}, {100, 100});
  marker->color = {0, 0, 1, 1};
  GameObject& crowd = ui::CreateElement(tw_.world(), "Crowd", &canvas_->transform())->gameObject();
  // Forty columns by thirty rows, 10 units apart: centres run from 0 to 390 across and 0 to 290
  // up, which keeps them clear of the marker at x = -600.
  for (int i = 0; i < 1200; ++i) {  // about 400 KB of vertices
    auto* cell = ui::Create<Image>(tw_.world(), "Cell", &crowd.transform());
    cell->rectTransform()->Place({0.5f, 0.5f}, {static_cast<float>(i % 40) * 10.0f, static_cast<float>(i / 40) * 10.0f},
                                 {14, 14});  // overlapping: no soft edges between them
    cell->color = {1, 0, 0, 1};
  }
  // The middle of the grid, (195, 145), where neighbouring cells overlap, so solid red is expected
  // when the crowd is shown.
  const Vec2 inCrowd = Vec2(w_ * 0.5f, h_ * 0.5f) + Vec2(195, 145) * (h_ / 1080.0f);
  const Color markerColors[] = {{0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 1}, {0, 1, 1, 1}};
  int round = 0;
  // Few quads, many, few, many: the third round would show the crowd if quads from the second were
  // drawn again. There is one marker colour for each round.
  for (bool shown : {false, true, false, true}) {
    crowd.SetActive(shown);
    marker->color = markerColors[round++];  // this frame's, not a kept one's
    std::vector<uint8_t> pixels = Frame();
    ExpectColor(PixelAt(pixels, w_, h_, CenterOf(*marker)), marker->color, "the marker");
    ExpectColor(PixelAt(pixels, w_, h_, inCrowd), shown ? Color{1, 0, 0, 1} : Color{0, 0, 0, 1},
                shown ? "the crowd shown" : "the crowd hidden");
  }
}

}  // namespace
}  // namespace vantor
