/*
 * Runs small presentation components on their own in a bare TestWorld: quality stepping, screen
 * anchoring, following a target, minimap markers and the look target. Each test builds a few
 * objects, sets the component's public fields, steps frames and reads back positions, anchors or
 * levels. Time scale, quality level and screen size are static state outside the world, so the
 * tests that change them set them back at the end. Where an object is destroyed, two frames are
 * stepped, since it goes only at the end of the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiObjects.h"
#include "game/controls/ZekJoystick.h"
#include "game/presentation/Follow.h"
#include "game/presentation/LookTarget.h"
#include "game/presentation/MinimapCamera.h"
#include "game/presentation/MinimapMarkers.h"
#include "engine/render/RenderSystem.h"
#include "game/presentation/QualityManager.h"
#include "game/presentation/SafeArea.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// Writes the inherited reading directly, so a test can hold a deflection without any touch or
// pointer.
class HeldStick : public ZekJoystick {
 public:
  void Hold(Vec2 reading) { input = reading; }
};

// A steady frame rate held for one measuring window, with the level before and after it.
struct QualityCase {
  float fps;
  int target;
  int startLevel;
  int endLevel;
  const char* logLine;  // empty: none
};

TEST(QualityManager, StepsTheLevelByTheMeasuredFrameRate) {
  const int highest = static_cast<int>(QualitySettings::levels().size()) - 1;
  // An assertion that stops the test, because the cases below spell out level numbers: the log
  // line for `highest - 1` is written as level 3.
  ASSERT_EQ(highest, 4);  // five levels
  const QualityCase cases[] = {
      {60.0f, 50, 2, 3, "currentQualityLevel3"},
      {30.0f, 50, 0, 0, ""},
      {60.0f, 50, highest, highest, ""},
      {30.0f, 50, 3, 2, "currentQualityLevel2"},
      // At the top, exactly the target is not good enough to stay (frame times
      // that add up exactly: 21 frames of 0.25 s).
      {4.0f, 4, highest, highest - 1, "currentQualityLevel3"},
  };
  for (const QualityCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.fps) + " fps from level " + std::to_string(c.startLevel));
    // The frame rate is made by the step length: 60 fps is a step of 1/60 second.
    testing::TestWorld tw(1.0f / c.fps);
    std::vector<std::string> lines;
    // Takes lines of every log level, so the comparison below also fails on an unexpected extra
    // line.
    Log::SetListener([&lines](LogLevel, std::string_view line) { lines.emplace_back(line); });
    QualitySettings::SetQualityLevel(c.startLevel);
    // Frames are drawn (by a device that draws nothing): only drawn frames are measured.
    struct NullDevice : RenderDevice {
      void RenderFrame(RenderSystem&) override {}
    } device;
    RenderSystem::Of(tw.world()).SetDevice(&device);
    auto* quality = tw.Create("Quality")->AddComponent<QualityManager>();
    quality->targetFPS = c.target;
    // Paused for an ad: the window still fills on real time.
    Time::timeScale = 0.0f;
    // This step and the next bracket the window's end: nothing may change by 4.8 seconds, and the
    // level must have moved by about 5.05.
    tw.StepUnscaledSeconds(4.8f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.startLevel) << "not before the window has passed";
    tw.StepUnscaledSeconds(0.25f);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.endLevel);
    EXPECT_EQ(quality->currentQualityLevel, c.endLevel);
    EXPECT_NEAR(quality->averageFPS, c.fps, 0.5f);
    // The limit leaves room for the slowest case, where a single frame lasts 0.25 seconds.
    EXPECT_LT(quality->timer, 0.3f);  // the window restarted
    std::vector<std::string> expected;
    // Looks at the first character: an empty text means that no line is expected.
    if (*c.logLine) expected.push_back(c.logLine);
    EXPECT_EQ(lines, expected);
    Time::timeScale = 1.0f;
    // The device is declared after the world and so is destroyed before it; the world must not
    // keep its pointer.
    RenderSystem::Of(tw.world()).SetDevice(nullptr);
    QualitySettings::Reset();
  }
}

TEST(SafeArea, AnchorsItsRectangleToTheSafeArea) {
  struct Case {
    Rect safe;
    Vec2 min, max;
  };
  // Anchors are the rectangle's edges as fractions of the screen: 96 / 1920 and 54 / 1080 both
  // give 0.05, and (96 + 1824) / 1920 gives 1.
  const Case cases[] = {
      {{0, 0, 1920, 1080}, {0, 0}, {1, 1}},
      // A notch of 96 pixels on the left and a home bar of 54 at the bottom.
      {{96, 54, 1824, 1026}, {0.05f, 0.05f}, {1, 1}},
  };
  for (const Case& c : cases) {
    testing::TestWorld tw;
    Screen::SetSize(1920, 1080);
    Screen::safeArea = c.safe;
    RectTransform* rect = ui::CreateElement(tw.world(), "Panel", nullptr);
    rect->Stretch();
    auto* safe = rect->gameObject().AddComponent<SafeArea>();
    tw.StepFrames(1);
    EXPECT_NEAR(safe->minAnchor.x, c.min.x, 1e-5f);
    EXPECT_NEAR(safe->minAnchor.y, c.min.y, 1e-5f);
    EXPECT_NEAR(safe->maxAnchor.x, c.max.x, 1e-5f);
    EXPECT_NEAR(safe->maxAnchor.y, c.max.y, 1e-5f);
    // The component has to write its anchors to the rectangle, not just work them out.
    EXPECT_EQ(rect->anchorMin(), safe->minAnchor);
    EXPECT_EQ(rect->anchorMax(), safe->maxAnchor);
  }
  Screen::SetSize(1920, 1080);
}

// A notch of 120 pixels on the right stays 120 pixels when the window grows or turns upright.
TEST(SafeArea, FollowsTheScreenWhenItsSizeChanges) {
  testing::TestWorld tw;
  // A function, not a fixed rectangle, so the area is worked out anew from the current size.
  Screen::safeAreaSource = [] { return Rect{0, 0, static_cast<float>(Screen::width) - 120, static_cast<float>(Screen::height)}; };
  Screen::SetSize(1280, 720);
  RectTransform* rect = ui::CreateElement(tw.world(), "Panel", nullptr);
  auto* safe = rect->gameObject().AddComponent<SafeArea>();
  tw.StepFrames(1);
  EXPECT_NEAR(safe->maxAnchor.x, 1160.0f / 1280.0f, 1e-5f);
  // The notch's share changes with the width: the right anchor is 1480 / 1600 = 0.925, then 600 /
  // 720, about 0.833.
  for (const auto& [w, h] : {std::pair{1600, 900}, std::pair{720, 1280}}) {
    Screen::SetSize(w, h);
    tw.StepFrames(1);
    EXPECT_NEAR(safe->maxAnchor.x, (static_cast<float>(w) - 120.0f) / static_cast<float>(w), 1e-5f) << w << "x" << h;
    EXPECT_EQ(rect->anchorMax(), safe->maxAnchor);
  }
  Screen::Reset();
}

// With no target from the start the whole object is switched off, unlike the next test, where a
// target lost later leaves it active.
TEST(Follow, SwitchesOffWithoutATarget) {
  testing::TestWorld tw;
  GameObject* o = tw.Create("Follower");
  o->AddComponent<Follow>();
  tw.StepFrames(1);
  EXPECT_FALSE(o->activeSelf());
}

TEST(Follow, PinsToTheTargetAndLetsGoWhenItIsDestroyed) {
  testing::TestWorld tw;
  GameObject* target = tw.Create("Target");
  target->transform().SetPosition({5, 0, 7});
  GameObject* parent = tw.Create("Parent");
  // A parent away from the origin tells world from local position: the target's (5, 0, 7) plus the
  // offset is (5, 2, 7) in the world, and written as a local position it would end up at (6, 2,
  // 7).
  parent->transform().SetPosition({1, 0, 0});
  GameObject* o = tw.Create("Follower", &parent->transform());
  auto* follow = o->AddComponent<Follow>();
  follow->target = target;
  follow->ofset = {0, 2, 0};
  tw.StepFrames(1);
  EXPECT_EQ(o->transform().position(), Vec3(5, 2, 7));
  tw.world().Destroy(target);
  tw.StepFrames(2);
  EXPECT_FALSE(follow->target);
  // The follower stays where it last was instead of jumping to the origin.
  EXPECT_EQ(o->transform().position(), Vec3(5, 2, 7));
  EXPECT_TRUE(o->activeSelf());
}

TEST(MinimapCamera, StaysAboveTheTargetAtItsOwnHeightAndLetsGo) {
  testing::TestWorld tw;
  GameObject* target = tw.Create("Car");
  GameObject* cam = tw.Create("MinimapCamera");
  cam->transform().SetPosition({0, 80, 0});
  auto* minimap = cam->AddComponent<MinimapCamera>();
  minimap->followTarget = target;
  target->transform().SetPosition({12, 3, -4});
  tw.StepFrames(1);
  // x and z come from the target, while the height of 80 is the camera's own; the target's 3 is
  // ignored.
  EXPECT_EQ(cam->transform().position(), Vec3(12, 80, -4));
  tw.world().Destroy(target);
  tw.StepFrames(2);
  EXPECT_EQ(cam->transform().position(), Vec3(12, 80, -4));
}

// The markers follow their cars every frame; a car gone drops its marker at once and
// a new one gets its marker within the tenth of a second between searches.
TEST(MinimapMarkers, FollowEveryFrameDropAtOnceAndFindNewcomersSoon) {
  testing::TestWorld tw;
  auto* markers = tw.Create("MinimapCamera")->AddComponent<MinimapMarkers>();
  // The first entry is the tag that cars are searched by; it also ends the marker's name.
  markers->kinds = {{"Enemy", Color(1, 0, 0, 1), 2.0f}};
  GameObject* first = tw.Create("First");
  first->tag = "Enemy";
  tw.StepFrames(1);
  EXPECT_EQ(markers->shownMarkers(), 1);
  first->transform().SetPosition({5, 0, 7});
  tw.StepFrames(1);
  // The markers carry no tag of their own, so they are looked up among the untagged objects and
  // told apart by name.
  const std::vector<GameObject*> shown = tw.world().FindGameObjectsWithTag("Untagged");
  const auto marker = std::find_if(shown.begin(), shown.end(), [](GameObject* o) { return o->name == "MinimapMarker_Enemy"; });
  ASSERT_NE(marker, shown.end());
  EXPECT_EQ((*marker)->transform().position().x, 5.0f);
  EXPECT_EQ((*marker)->transform().position().z, 7.0f);
  GameObject* second = tw.Create("Second");
  second->tag = "Enemy";
  first->SetActive(false);
  tw.StepFrames(1);
  // Either 0 or 1 is right, depending on whether a search falls in this frame. 2 would mean that
  // the hidden car still has its marker.
  EXPECT_LE(markers->shownMarkers(), 1);
  tw.StepFrames(6);
  EXPECT_EQ(markers->shownMarkers(), 1);  // the newcomer, the hidden one dropped
  tw.world().Destroy(second);  // at the end of the next frame
  tw.StepFrames(2);
  EXPECT_EQ(markers->shownMarkers(), 0);
}

TEST(LookTarget, PlacedFromTheSticksDeflection) {
  testing::TestWorld tw;
  GameObject* parent = tw.Create("Car");
  // The quarter turn separates the two spaces: the position is checked relative to the car, the
  // facing in the world. A target that turned with its car would give a dot product of 0 below.
  parent->transform().SetRotation(math::Euler(0, 90, 0));
  auto* stick = tw.Create("Stick")->AddComponent<HeldStick>();
  GameObject* o = tw.Create("LookTarget", &parent->transform());
  o->AddComponent<LookTarget>()->joystick = stick;
  stick->Hold({-1, -1});
  tw.StepFrames(1);
  const Vec3 local = o->transform().localPosition();
  EXPECT_NEAR(local.x, 2.0f, 1e-5f);
  EXPECT_NEAR(local.z, -2.0f, 1e-5f);
  EXPECT_NEAR(glm::dot(o->transform().forward(), math::kForward), 1.0f, 1e-5f);  // faces world +Z
}

}  // namespace
}  // namespace vantor::game
