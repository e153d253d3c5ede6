// Screen and world conversions of the camera, and which camera counts as main.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

// One camera placement for a test. The angles are in degrees and the rect is a share of the
// screen: on 1280 x 720 the minimap's starts at pixel (960, 504) and is 320 x 216 large.
struct Pose {
  const char* name;
  Vec3 position;
  Vec3 euler;
  bool orthographic;
  Rect rect;
};

class CameraTest : public ::testing::Test {
 protected:
  testing::TestWorld tw;
  // Each camera gets its own object and stays in the world until the test ends, so the cameras of
  // earlier poses are still there when a later one is checked.
  Camera* Make(const Pose& pose) {
    GameObject* o = tw.Create(pose.name);
    o->transform().SetPosition(pose.position);
    o->transform().SetEulerAngles(pose.euler);
    auto* c = o->AddComponent<Camera>();
    c->orthographic = pose.orthographic;
    c->orthographicSize = 8.0f;
    c->rect = pose.rect;
    return c;
  }
};

TEST_F(CameraTest, WorldToScreenToWorldRoundTrips) {
  Screen::SetSize(1280, 720);
  const Pose poses[] = {
      {"ahead", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}},
      {"match view", {-40, 20, 35}, {38, 0, 0}, false, {0, 0, 1, 1}},
      {"turned and rolled", {3, 2, 1}, {10, 250, 15}, false, {0, 0, 1, 1}},
      {"minimap", {-60, 80, 60}, {90, 0, 0}, true, {0.75f, 0.7f, 0.25f, 0.3f}},
  };
  const Vec3 points[] = {{0, 0, 10}, {-45, 0, 60}, {5, -3, 40}, {-60, 1, 62}, {2, 2, 2}};
  for (const Pose& pose : poses) {
    Camera* cam = Make(pose);
    for (const Vec3& p : points) {
      Vec3 screen = cam->WorldToScreenPoint(p);
      if (screen.z <= cam->nearClipPlane) continue;  // behind this camera
      Vec3 back = cam->ScreenToWorldPoint(screen);
      // The tolerance grows with distance because float error does: 0.011 at 10 units ahead, 0.061
      // at 60.
      EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f * (1.0f + screen.z)) << pose.name;
      Ray ray = cam->ScreenPointToRay(screen);
      // This is the point of the ray nearest to p, found by projecting p onto the direction, which
      // must have unit length. It equals p only if the ray passes through it.
      Vec3 onRay = ray.origin + ray.direction * glm::dot(p - ray.origin, ray.direction);
      EXPECT_NEAR(glm::distance(onRay, p), 0.0f, 1e-3f * (1.0f + screen.z)) << pose.name;
    }
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftAndZIsDistanceAhead) {
  Screen::SetSize(1280, 720);
  Camera* cam = Make({"c", {0, 0, 0}, {0, 0, 0}, false, {0, 0, 1, 1}});
  Vec3 center = cam->WorldToScreenPoint({0, 0, 10});
  EXPECT_NEAR(center.x, 640.0f, 1e-3f);
  EXPECT_NEAR(center.y, 360.0f, 1e-3f);
  EXPECT_NEAR(center.z, 10.0f, 1e-4f);
  Vec3 rightUp = cam->WorldToScreenPoint({1, 1, 10});
  EXPECT_GT(rightUp.x, 640.0f);  // +X is to the right
  EXPECT_GT(rightUp.y, 360.0f);  // +Y is up on the screen
  Ray ray = cam->ScreenPointToRay({640, 360, 0});
  EXPECT_NEAR(glm::distance(ray.direction, Vec3(0, 0, 1)), 0.0f, 1e-5f);
  // The ray starts on the near plane, although the z passed in was 0.
  EXPECT_NEAR(ray.origin.z, cam->nearClipPlane, 1e-5f);
  // The GL matrices send a point ahead to the middle of the clip volume.
  Vec4 clip = cam->projectionMatrix() * cam->viewMatrix() * Vec4(0, 0, 10, 1);
  EXPECT_NEAR(clip.x / clip.w, 0.0f, 1e-5f);
  EXPECT_GT(clip.w, 0.0f);
}

TEST_F(CameraTest, MainPrefersTaggedThenLowestDepthAmongEnabled) {
  Camera* minimap = Make({"minimap", {}, {}, true, {0, 0, 1, 1}});
  minimap->depth = -5;
  // An untagged camera still serves as main while no tagged one exists.
  EXPECT_EQ(Camera::main(), minimap);
  Camera* game = Make({"game", {}, {}, false, {0, 0, 1, 1}});
  game->depth = 0;
  game->gameObject().tag = "MainCamera";
  Camera* menu = Make({"menu", {}, {}, false, {0, 0, 1, 1}});
  menu->gameObject().tag = "MainCamera";
  menu->depth = -1;
  // Between the two tagged cameras -1 beats 0. The minimap's -5 is lower still but loses for want
  // of the tag.
  EXPECT_EQ(Camera::main(), menu);
  menu->gameObject().SetActive(false);
  EXPECT_EQ(Camera::main(), game);
  // A disabled component drops out just as an inactive object does, which leaves the untagged
  // minimap.
  game->SetEnabled(false);
  EXPECT_EQ(Camera::main(), minimap);
}

}  // namespace
}  // namespace vantor
