/*
 * Checks where the layout puts elements and how a canvas scales its 1920x1080 reference units to
 * other screens. Most tests build a canvas in a fresh world, place elements by anchor, pivot,
 * position and size, and compare the resulting corners, centres or sizes. After a change of the
 * screen size a frame is stepped before the result is read, while a new parent or a parent's new
 * size has to show at once.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

void ExpectNear(Vec2 actual, Vec2 wanted, const char* what) {
  EXPECT_NEAR(actual.x, wanted.x, 1e-3f) << what;
  EXPECT_NEAR(actual.y, wanted.y, 1e-3f) << what;
}

// Corners 0 and 2 are the bottom-left and the top-right one. Being opposite, they have the centre
// halfway between them.
Vec2 Center(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return Vec2(c[0] + c[2]) * 0.5f;
}

Vec2 BottomLeft(const RectTransform& rt) {
  Vec3 c[4];
  rt.GetWorldCorners(c);
  return Vec2(c[0]);
}

TEST(CanvasScalerTest, MatchesWidthAndHeightByHalf) {
  CanvasScaler scaler;
  // The default mode takes the geometric mean of the two ratios, sqrt(w / 1920 * h / 1080). For
  // 3840x1080 that is sqrt(2 * 1), and for 1080x1920 it is sqrt(0.5625 * 1.7778) = 1.
  struct Case {
    Vec2 screen;
    float factor;
  } cases[] = {
      {{1920, 1080}, 1.0f},
      {{1280, 720}, 2.0f / 3.0f},
      {{2560, 1440}, 4.0f / 3.0f},
      {{3840, 1080}, std::sqrt(2.0f)},     // twice as wide: halfway in log space
      {{1080, 1920}, 1.0f},                // portrait: the two ratios cancel
  };
  for (const Case& c : cases) EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.factor, 1e-4f) << c.screen.x;
  EXPECT_GT(scaler.ScaleFactorFor({1, 1}), 0.0f);
  // Zero has no logarithm and canvas units are screen / factor, so even an empty screen must give
  // a factor above zero.
  EXPECT_GT(scaler.ScaleFactorFor({0, 0}), 0.0f);
}

// Expanding keeps the whole reference on every shape; an upright screen measures
// against the upright reference. Canvas units = screen / factor.
TEST(CanvasScalerTest, ExpandFitsTheReferenceOnEveryShape) {
  CanvasScaler scaler;
  scaler.screenMatchMode = ScreenMatchMode::Expand;
  scaler.followOrientation = true;
  // The smaller of the two ratios wins, so the other axis gets extra units. For 800x600 they are
  // 0.417 and 0.556, and 600 / 0.417 gives 1440 units of height. For 1080x2340 the reference is
  // turned to 1080x1920, the ratios are 1 and 1.22, and the height stays 2340.
  struct Case {
    Vec2 screen, units;
  } cases[] = {
      {{1920, 1080}, {1920, 1080}}, {{1280, 720}, {1920, 1080}},  {{800, 600}, {1920, 1440}},
      {{1024, 768}, {1920, 1440}},  {{2560, 1080}, {2560, 1080}}, {{720, 1280}, {1080, 1920}},
      {{1080, 2340}, {1080, 2340}},
  };
  for (const Case& c : cases) {
    const float f = scaler.ScaleFactorFor(c.screen);
    ExpectNear(c.screen / f, c.units, "canvas units");
  }
  scaler.followOrientation = false;
  // Against the unturned reference the width decides: 720 / 1920 = 0.375, and 1280 / 0.375 =
  // 3413.333.
  ExpectNear(Vec2(720, 1280) / scaler.ScaleFactorFor({720, 1280}), {1920, 3413.333f}, "upright, not followed");
}

TEST(LayoutTest, AnchorsAndPivotsPlaceAnElementInTheReferenceUnits) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  // The position runs from the anchor point to the pivot, with y pointing up. For the top edge
  // case the pivot lies at {960, 1080 - 189}; half the width to the left and the full height down
  // from there is {760, 771}.
  struct Case {
    const char* name;
    Vec2 anchor, pivot, position, size;
    Vec2 wantedBottomLeft;  // screen pixels at 1920x1080
  } cases[] = {
      {"centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {860, 490}},
      {"top-left corner", {0, 1}, {0, 1}, {20, -30}, {200, 100}, {20, 950}},
      {"bottom-right, pivot centre", {1, 0}, {0.5f, 0.5f}, {-150, 80}, {100, 60}, {1720, 50}},
      {"top edge, pivot top", {0.5f, 1}, {0.5f, 1}, {0, -189}, {400, 120}, {760, 771}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = ui::CreateElement(tw.world(), c.name, &canvas->transform());
    rt->SetAnchors(c.anchor, c.anchor);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.size);
    ExpectNear(BottomLeft(*rt), c.wantedBottomLeft, c.name);
    ExpectNear(rt->size(), c.size, c.name);
  }
}

TEST(LayoutTest, ScalerKeepsLayoutProportionalAcrossResolutions) {
  struct Case {
    int w, h;
  } cases[] = {{1280, 720}, {2560, 1440}};
  for (const Case& c : cases) {
    TestWorld tw;
    Screen::SetSize(c.w, c.h);
    Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
    RectTransform* corner = ui::CreateElement(tw.world(), "Corner", &canvas->transform());
    // Place uses its first argument as both anchor and pivot, so the position here is that of the
    // element's own top-right corner. Its centre is half a size further in, 100 + 100 and 50 + 50
    // units from the screen's corner.
    corner->Place({1, 1}, {-100, -50}, {200, 100});  // top-right corner 100 and 50 units in
    RectTransform* stretched = ui::CreateElement(tw.world(), "Bar", &canvas->transform());
    stretched->SetAnchors({0, 0}, {1, 0});
    stretched->SetPivot({0.5f, 0});
    // Where the anchors are apart, the size delta is added to the span between them: 1920 - 40 =
    // 1880 units wide, which the centred pivot splits into 20 units free at each end. In y the
    // anchors meet, so 60 is the height itself.
    stretched->SetSizeDelta({-40, 60});
    tw.StepFrames(1);
    // Both screens are 16:9, so the width and height ratios are equal and the width alone gives
    // the factor.
    float s = c.w / 1920.0f;
    ExpectNear(Center(*corner), Vec2(c.w - 200 * s, c.h - 100 * s), "corner");
    Vec3 bar[4];
    stretched->GetWorldCorners(bar);
    ExpectNear(Vec2(bar[0]), Vec2(20 * s, 0), "bar bottom-left");
    ExpectNear(Vec2(bar[2]), Vec2(c.w - 20 * s, 60 * s), "bar top-right");
    EXPECT_NEAR(canvas->scaleFactor(), s, 1e-4f);
  }
}

TEST(LayoutTest, StretchedChildrenFollowAParentResizeAndTheWindow) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* panel = ui::CreateElement(tw.world(), "Panel", &canvas->transform());
  panel->Place({0.5f, 0.5f}, {0, 0}, {400, 300});
  RectTransform* fill = ui::CreateElement(tw.world(), "Fill", &panel->transform());
  // The insets count on both sides: 400 - 10 - 10 = 380 and 300 - 10 - 10 = 280.
  fill->Stretch({10, 10}, {10, 10});
  ExpectNear(fill->size(), {380, 280}, "inset");
  // No frame is stepped before the child is read, so the parent's resize has to reach it directly.
  panel->SetSizeDelta({600, 300});
  ExpectNear(fill->size(), {580, 280}, "after resize");
  ExpectNear(Center(*fill), {960, 540}, "centred");

  Screen::SetSize(1, 1);  // a window shrunk to a pixel lays out without failing
  tw.StepFrames(1);
  EXPECT_TRUE(std::isfinite(Center(*fill).x));
  tw.world().GetSystem<UiSystem>()->BuildMesh();
  // The return to a normal size shows that the one-pixel layout left nothing behind that spoils
  // later ones.
  Screen::SetSize(1280, 720);
  tw.StepFrames(1);
  ExpectNear(Center(*fill), {640, 360}, "recovered");
}

TEST(LayoutTest, HiddenBranchFollowsTheWindowWhenShownAgain) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* panel = ui::CreateElement(tw.world(), "Panel", &canvas->transform());
  panel->Stretch();
  RectTransform* corner = ui::CreateElement(tw.world(), "Corner", &panel->transform());
  corner->Place({1, 1}, {-50, -50}, {100, 100});
  // The branch is hidden while the window changes, so showing it again must bring its layout up to
  // date.
  panel->gameObject().SetActive(false);
  Screen::SetSize(1280, 720);
  tw.StepFrames(1);
  panel->gameObject().SetActive(true);
  // The corner's centre lies 50 + 50 = 100 units in from the top right, which is 66.7 pixels at
  // this factor.
  const float units = 2.0f / 3.0f;  // pixels per interface unit at 1280x720
  ExpectNear(Center(*corner), {1280 - 100 * units, 720 - 100 * units}, "laid out as it is shown, before any frame");
  Screen::SetSize(1920, 1080);
  tw.StepFrames(1);
  ExpectNear(Center(*corner), {1820, 980}, "and from then on every frame");
}

TEST(LayoutTest, CanvasInsideAnotherIsNoRootUntilItLeavesOrTheOuterGoes) {
  TestWorld tw;
  UiSystem& ui = tw.world().GetOrAddSystem<UiSystem>();
  Canvas* outer = ui::CreateCanvas(tw.world(), "Outer");
  RectTransform* holder = ui::CreateElement(tw.world(), "Holder", &outer->transform());
  Canvas* inner = ui::CreateCanvas(tw.world(), "Inner");
  auto roots = [&] { return ui.DrawOrder(); };
  EXPECT_EQ(roots(), (std::vector<Canvas*>{outer, inner}));
  inner->transform().SetParent(&holder->transform());
  EXPECT_EQ(roots(), (std::vector<Canvas*>{outer}));
  inner->transform().SetParent(nullptr);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{outer, inner}));
  inner->transform().SetParent(&holder->transform());
  ASSERT_EQ(roots(), (std::vector<Canvas*>{outer}));
  // Given the component, Destroy takes away only the canvas. The object and its children stay, so
  // the inner canvas survives under the holder and becomes a root.
  Destroy(outer);
  tw.StepFrames(1);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{inner}));
}

TEST(LayoutTest, MovingTheTransformMovesTheAnchoredPosition) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* logo = ui::CreateElement(tw.world(), "Logo", &canvas->transform());
  logo->Place({0.5f, 1}, {0, -200}, {300, 100});
  Vec3 local = logo->transform().localPosition();
  // The layout must take over a position written to the transform instead of resetting it: -200 +
  // 100 gives an anchored y of -100. The local position is checked as well, to see that the frame
  // did not move it back.
  logo->transform().SetLocalPosition(local + Vec3(0, 100, 0));  // a tween on the local position
  tw.StepFrames(1);
  ExpectNear(logo->anchoredPosition(), {0, -100}, "adopted");
  EXPECT_NEAR(logo->transform().localPosition().y, local.y + 100, 1e-3f);

  // Re-parenting with the world pose kept leaves the element where it was on screen.
  RectTransform* other = ui::CreateElement(tw.world(), "Other", &canvas->transform());
  other->Place({0, 0}, {300, 200}, {50, 50});
  Vec2 before = Center(*logo);
  logo->transform().SetParent(&other->transform(), true);
  tw.StepFrames(1);
  ExpectNear(Center(*logo), before, "re-parented");
}

// The layout is not made every frame: a move under another parent lays the branch out
// at once, against the new parent's size.
TEST(LayoutTest, BranchMovedUnderAnotherParentIsLaidOutAgainstItAtOnce) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* small = ui::CreateElement(tw.world(), "Small", &canvas->transform());
  // Centred on x = 960 and 200 wide, it ends at 1060. End's right edge sits 10 units inside that
  // and its centre another 10, hence the 20.
  small->Place({0.5f, 0.5f}, {0, 0}, {200, 100});
  RectTransform* wide = ui::CreateElement(tw.world(), "Wide", &canvas->transform());
  wide->Place({0, 0}, {400, 300}, {800, 200});
  RectTransform* row = ui::CreateElement(tw.world(), "Row", &small->transform());
  row->Stretch();
  RectTransform* end = ui::CreateElement(tw.world(), "End", &row->transform());
  end->Place({1, 0.5f}, {-10, 0}, {20, 20});
  tw.StepFrames(1);
  ExpectNear(Center(*end), {960 + 100 - 20, 540}, "at the small parent's right edge");
  // The row keeps its place at the pivot and stretches over the wide parent.
  row->transform().SetParent(&wide->transform(), false);
  // The row's pivot is its centre, and it now lies on the wide parent's pivot, the bottom-left
  // corner at {400, 300}. Stretched to 800 it reaches 400 to the right, to x = 800, and End's
  // centre is 20 short of that.
  ExpectNear(Center(*end), {400 + 400 - 20, 300}, "at the wide parent's right edge");
}

TEST(LayoutTest, OffsetsAndSizeWithAnchorsAgree) {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");
  RectTransform* rt = ui::CreateElement(tw.world(), "Row", &canvas->transform());
  rt->SetAnchors({0, 0.5f}, {1, 0.5f});
  // Offsets are measured from the anchors to the bottom-left and top-right corners. The width is
  // 1920 - 10 - 30 = 1880, and the height is 20 + 20 because the y anchors meet.
  rt->SetOffsetMin({10, -20});
  rt->SetOffsetMax({-30, 20});
  ExpectNear(rt->size(), {1920 - 40, 40}, "offsets");
  ExpectNear(rt->offsetMin(), {10, -20}, "offsetMin");
  // The anchors stay 1920 apart, so a width of 500 takes a size delta of 500 - 1920 = -1420.
  rt->SetSizeWithCurrentAnchors(RectAxis::Horizontal, 500);
  EXPECT_NEAR(rt->size().x, 500, 1e-3f);
}

}  // namespace
}  // namespace vantor
