/*
 * Follows pointers from the input queue to the component that gets their events: which element is
 * hit, how an event climbs to a handler, and what a press, a drag and a release produce. Tests
 * queue events under a pointer id, step a frame so that they are routed, and then read a
 * recorder's list or a button's click count. Overlay, world-space and camera canvases are covered,
 * the latter two being hit through their camera.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiObjects.h"
#include "engine/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

// Records the pointer events it is given, as a game component would receive them.
class Recorder : public Component {
 public:
  // The list is not cleared between taps, so tests compare everything received so far. Two clicks
  // read "down up click down up click".
  std::vector<std::string> events;
  Vec2 lastPosition{0.0f};
  void OnPointerDown(PointerEventData& e) override { Record("down", e); }
  void OnPointerUp(PointerEventData& e) override { Record("up", e); }
  void OnPointerClick(PointerEventData& e) override { Record("click", e); }
  void OnBeginDrag(PointerEventData& e) override { Record("begin", e); }
  void OnDrag(PointerEventData& e) override { Record("drag", e); }
  void OnEndDrag(PointerEventData& e) override { Record("end", e); }
  // One string holds the order as well as the kinds of events, so a single comparison checks both.
  std::string joined() const {
    std::string out;
    for (const auto& e : events) out += (out.empty() ? "" : " ") + e;
    return out;
  }

 private:
  void Record(const char* what, PointerEventData& e) {
    events.push_back(what);
    lastPosition = e.position;
  }
};

struct Fixture {
  TestWorld tw;
  Canvas* canvas = ui::CreateCanvas(tw.world(), "Canvas");

  // The position is that of the box's bottom-left corner, measured from the parent's. On the
  // overlay canvas at 1920x1080 these units are screen pixels, so tests can tap at the same
  // numbers.
  Image* Box(const std::string& name, Vec2 position, Vec2 size, Transform* parent = nullptr) {
    RectTransform* rt = ui::CreateElement(tw.world(), name, parent ? parent : &canvas->transform());
    rt->Place({0, 0}, position, size);
    return rt->gameObject().AddComponent<Image>();
  }
  Recorder* Listen(Image* image) { return image->gameObject().AddComponent<Recorder>(); }
  void Frame() { tw.StepFrames(1); }
  // Press and release go into separate frames, so a test sees the two routed one after the other.
  void Tap(int id, Vec2 at) {
    Input::QueuePointerDown(id, at);
    Frame();
    Input::QueuePointerUp(id, at);
    Frame();
  }
};

TEST(PointerRoutingTest, TopmostElementTakesThePointerBySiblingOrder) {
  Fixture f;
  Recorder* back = f.Listen(f.Box("Back", {100, 100}, {300, 300}));
  Recorder* front = f.Listen(f.Box("Front", {200, 200}, {300, 300}));
  f.Tap(1, {250, 250});  // both overlap here; the later sibling is on top
  EXPECT_EQ(front->joined(), "down up click");
  EXPECT_EQ(back->joined(), "");
  // The boxes overlap from {200, 200} to {400, 400}. Reordering alone has to change who gets the
  // same tap there.
  back->gameObject().transform().SetAsLastSibling();
  f.Tap(1, {250, 250});
  EXPECT_EQ(back->joined(), "down up click");
  f.Tap(1, {450, 450});  // only the front box covers this point
  EXPECT_EQ(front->joined(), "down up click down up click");
}

TEST(PointerRoutingTest, HitTestFlagDisabledComponentsAndInactiveObjectsLetPointersThrough) {
  Fixture f;
  Recorder* back = f.Listen(f.Box("Back", {0, 0}, {500, 500}));
  Image* cover = f.Box("Cover", {0, 0}, {500, 500});
  Recorder* coverRecorder = f.Listen(cover);
  cover->raycastTarget = false;
  f.Tap(1, {100, 100});
  EXPECT_EQ(back->joined(), "down up click");
  cover->raycastTarget = true;
  cover->SetEnabled(false);
  f.Tap(1, {100, 100});
  cover->SetEnabled(true);
  cover->gameObject().SetActive(false);
  f.Tap(1, {100, 100});
  // Three taps went past the cover, with its hit flag off, its component disabled and its object
  // inactive. At three events each that makes 9, and the count must stay there once the cover is
  // back.
  EXPECT_EQ(back->events.size(), 9u);
  cover->gameObject().SetActive(true);
  f.Tap(1, {100, 100});
  EXPECT_EQ(coverRecorder->joined(), "down up click");
  EXPECT_EQ(back->events.size(), 9u);
}

TEST(PointerRoutingTest, HigherCanvasSortOrderIsOnTop) {
  Fixture f;
  Recorder* low = f.Listen(f.Box("Low", {0, 0}, {400, 400}));
  Canvas* popups = ui::CreateCanvas(f.tw.world(), "Popups", RenderMode::ScreenSpaceOverlay, 5);
  Recorder* high = f.Listen(f.Box("High", {0, 0}, {400, 400}, &popups->transform()));
  f.Tap(1, {50, 50});
  EXPECT_EQ(high->joined(), "down up click");
  EXPECT_EQ(low->joined(), "");
}

TEST(PointerRoutingTest, EventsBubbleFromPassiveChildrenToTheHandler) {
  Fixture f;
  Image* button = f.Box("Button", {100, 100}, {300, 120});
  auto* b = button->gameObject().AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  // The label covers {110, 110} to {310, 190}, so the tap at {150, 150} hits it first. It has no
  // handler, and the press has to climb to the button for the click to count.
  f.Box("Label", {10, 10}, {200, 80}, &button->transform());  // a passive image on top of the button
  f.Tap(1, {150, 150});
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  f.Tap(1, {150, 150});
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRoutingTest, TwoPointersAtOnceEachReachTheirOwnElement) {
  Fixture f;
  Recorder* stick = f.Listen(f.Box("Stick", {0, 0}, {600, 600}));
  Recorder* boost = f.Listen(f.Box("Boost", {1500, 100}, {300, 300}));
  // Each pointer id keeps its own press, so releasing 11 must leave the drag of 10 running.
  Input::QueuePointerDown(10, {300, 300});
  Input::QueuePointerDown(11, {1600, 200});
  f.Frame();
  EXPECT_EQ(stick->joined(), "down");
  EXPECT_EQ(boost->joined(), "down");
  for (int i = 1; i <= 3; ++i) {  // the thumb drags the stick while boost is held
    Input::QueuePointerMove(10, {300.0f + 20.0f * i, 300});
    f.Frame();
  }
  EXPECT_EQ(stick->joined(), "down begin drag drag drag");  // past the threshold at the first move
  EXPECT_FLOAT_EQ(stick->lastPosition.x, 360.0f);
  EXPECT_EQ(boost->joined(), "down");
  Input::QueuePointerUp(11, {1600, 200});
  f.Frame();
  EXPECT_EQ(boost->joined(), "down up click");
  // The drag does not cost the stick its click, as the pointer is let go over the element it was
  // pressed on. The end of the drag comes after up and click.
  Input::QueuePointerUp(10, {360, 300});
  f.Frame();
  EXPECT_EQ(stick->joined(), "down begin drag drag drag up click end");
}

TEST(PointerRoutingTest, ReleaseOffTheElementGivesUpButNoClick) {
  Fixture f;
  Image* image = f.Box("Button", {100, 100}, {200, 100});
  auto* b = image->gameObject().AddComponent<Button>();
  int clicks = 0;
  b->onClick.AddListener([&] { ++clicks; });
  Input::QueuePointerDown(1, {150, 150});
  f.Frame();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(image->tint, b->colors.pressed);
  // This point is off the button. The release still reaches the element that was pressed, so it
  // does not stay in its pressed state, but a click needs the pointer to be over it.
  Input::QueuePointerMove(1, {900, 900});
  f.Frame();
  Input::QueuePointerUp(1, {900, 900});
  f.Frame();
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(image->tint, b->colors.normal);
}

TEST(PointerRoutingTest, ScrollViewTakesTheDragFromAButtonInsideIt) {
  Fixture f;
  Image* viewportImage = f.Box("View", {100, 100}, {400, 300});
  viewportImage->gameObject().AddComponent<RectMask>();
  auto* scroll = viewportImage->gameObject().AddComponent<ScrollRect>();
  RectTransform* content = ui::CreateElement(f.tw.world(), "Content", &viewportImage->transform());
  // The content hangs from the top edge of the view and is as wide as the view. With 900 units of
  // height in a view of 300 there are 600 to scroll, and a normalized position of 1 means the top.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 900});
  scroll->content = content;
  Image* row = f.Box("Row", {0, -100}, {400, 100}, &content->transform());
  // This replaces the placement Box made: the row now fills the top 100 units of the content,
  // which is y 300 to 400 on the screen while the view is at the top. The press at {300, 350}
  // therefore starts on the button.
  row->rectTransform()->Place({0, 1}, {0, 0}, {400, 100});
  auto* button = row->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  f.Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f);

  Input::QueuePointerDown(1, {300, 350});
  f.Frame();
  // Dragging up by 200 in all pulls the content along and shows what lies below, so the normalized
  // position falls from 1. The button must lose its press to the scroll view, or letting go would
  // count as a choice.
  for (int i = 1; i <= 5; ++i) {
    Input::QueuePointerMove(1, {300, 350.0f + 40.0f * i});
    f.Frame();
  }
  Input::QueuePointerUp(1, {300, 550});
  f.Frame();
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->pressed());
  EXPECT_LT(scroll->verticalNormalizedPosition(), 1.0f);
  // Out of the viewport the row no longer takes taps.
  scroll->SetVerticalNormalizedPosition(0.0f);
  f.Frame();
  // Scrolled to the end, the row has moved up by 600 to y 900 to 1000, outside the view's mask,
  // and this point shows a lower part of the content. Going back to 1 puts the row under the same
  // tap again.
  f.Tap(1, {300, 350});
  EXPECT_EQ(clicks, 0);
  scroll->SetVerticalNormalizedPosition(1.0f);
  f.Frame();
  f.Tap(1, {300, 350});
  EXPECT_EQ(clicks, 1);
}

TEST(PointerRoutingTest, RotatedAndScaledElementsAreHitInTheirOwnShape) {
  Fixture f;
  Image* bar = f.Box("Bar", {0, 0}, {400, 40});
  // Centred placement puts the pivot in the middle, so the bar turns about {960, 540}. Upright it
  // covers x 940 to 980 and y 340 to 740: the tap 150 above the centre hits, and the one 150 to
  // the right, which the unturned bar would have taken, misses.
  bar->rectTransform()->Place({0.5f, 0.5f}, {0, 0}, {400, 40});
  bar->transform().SetLocalEulerAngles({0, 0, 90});  // now a vertical bar through the centre
  Recorder* r = f.Listen(bar);
  f.Tap(1, {960, 540 + 150});
  f.Tap(1, {960 + 150, 540});
  EXPECT_EQ(r->joined(), "down up click");
  bar->transform().SetLocalScale({0, 0, 1});  // a pop-up closed to scale 0 takes nothing
  f.Tap(1, {960, 540});
  // Still the three events of the first tap, so neither the miss nor the zero scale added one.
  EXPECT_EQ(r->events.size(), 3u);
}

TEST(PointerRoutingTest, WorldAndCameraCanvasesAreHitThroughTheirCamera) {
  Fixture f;
  GameObject* camObject = f.tw.Create("Main Camera");
  // The tag is what makes this the camera that Camera::main() returns.
  camObject->tag = "MainCamera";
  camObject->transform().SetPosition({0, 0, -10});
  Camera* camera = camObject->AddComponent<Camera>();

  // A bar over a car: a world-space canvas 2 x 0.5 units at the origin, facing the camera.
  Canvas* bar = ui::CreateCanvas(f.tw.world(), "Bar", RenderMode::WorldSpace);
  bar->rectTransform()->SetSizeDelta({2.0f, 0.5f});
  Image* strip = ui::Create<Image>(f.tw.world(), "Health", &bar->transform());
  strip->rectTransform()->Stretch();
  Recorder* r = f.Listen(strip);
  f.Frame();
  ASSERT_EQ(Camera::main(), camera);
  // The bar was given no camera of its own, so it has to fall back on the main one.
  ASSERT_EQ(bar->eventCamera(), camera);
  ASSERT_TRUE(f.tw.world().GetSystem<UiSystem>()->Raycast({960, 540}));
  Vec2 centre = RectTransformUtility::WorldToScreenPoint(camera, Vec3(0.0f));
  EXPECT_NEAR(centre.x, 960.0f, 0.5f);
  f.Tap(1, centre);
  f.Tap(1, centre + Vec2(300.0f, 0.0f));  // beside the bar
  EXPECT_EQ(r->joined(), "down up click");

  // A camera-mode canvas fills the view: reference units land where an overlay would put them.
  Canvas* hud = ui::CreateCanvas(f.tw.world(), "Hud", RenderMode::ScreenSpaceCamera);
  hud->worldCamera = camera;
  // The plane lies 5 units from the camera, in front of the bar at 10. The distance must not
  // change where elements appear on the screen, so the corner at {100, 100} still projects to
  // pixel {100, 100}.
  hud->planeDistance = 5.0f;
  Image* stick = f.Box("Stick", {100, 100}, {300, 300}, &hud->transform());
  Recorder* s = f.Listen(stick);
  f.Frame();
  Vec3 corners[4];
  stick->rectTransform()->GetWorldCorners(corners);
  Vec2 bottomLeft = RectTransformUtility::WorldToScreenPoint(camera, corners[0]);
  EXPECT_NEAR(bottomLeft.x, 100.0f, 0.5f);
  EXPECT_NEAR(bottomLeft.y, 100.0f, 0.5f);
  f.Tap(2, {250, 250});
  EXPECT_EQ(s->joined(), "down up click");
  Vec2 local;
  // The result is in the rectangle's own units, counted from its pivot: 250 - 100 = 150 on both
  // axes.
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*stick->rectTransform(), {250, 250}, camera, local));
  EXPECT_NEAR(local.x, 150.0f, 0.05f);  // from the stick's bottom-left pivot
  EXPECT_NEAR(local.y, 150.0f, 0.05f);
}

}  // namespace
}  // namespace vantor
