/*
 * Checks the garage camera without the authored scene. MakeRig wires a camera controller to a bare
 * target and a drag area, and the tests then step a fixed clock and read back yaw and position.
 * The static easing function is tested by itself, with no world.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/PointerEventData.h"
#include "game/economy/MenuCameraController.h"
#include "game/economy/RotatingCarController.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// Each case turns along the shorter arc: 350 to 10 is +20 degrees, so half of it gives 360, not
// 180. A fraction of 2.5 counts as 1 and lands on the target without overshooting.
TEST(MenuCamera, EasesBackTheShortWayAndAFrameOverASecondSnaps) {
  EXPECT_NEAR(MenuCameraController::EaseYaw(350.0f, 10.0f, 0.5f), 360.0f, 1e-4f);
  EXPECT_NEAR(MenuCameraController::EaseYaw(10.0f, 350.0f, 0.25f), 5.0f, 1e-4f);
  EXPECT_NEAR(MenuCameraController::EaseYaw(-725.0f, 0.0f, 1.0f), -720.0f, 1e-3f);  // same place as rest
  EXPECT_NEAR(MenuCameraController::EaseYaw(100.0f, 10.0f, 2.5f), 10.0f, 1e-4f);
}

struct Rig {
  MenuCameraController* camera;
  RotatingCarController* drag;
};

Rig MakeRig(testing::TestWorld& tw, Vec3 offset) {
  GameObject* target = tw.Create("Stand");
  GameObject* area = tw.Create("DragArea");
  GameObject* cam = tw.Create("Camera");
  Rig rig{cam->AddComponent<MenuCameraController>(), area->AddComponent<RotatingCarController>()};
  rig.camera->target = &target->transform();
  rig.camera->offset = offset;
  rig.camera->currentZoom = 2.0f;
  rig.camera->pitch = 1.0f;
  rig.camera->currentYawOffset = 0.0f;
  rig.camera->rotatingCar = rig.drag;
  return rig;
}

TEST(MenuCamera, StandsAtZoomTimesOffsetAndHoldsAReleasedDragForThreeSeconds) {
  testing::TestWorld tw(0.1f);
  Rig rig = MakeRig(tw, {0, 3, 9});
  tw.StepFrames(1);
  EXPECT_NEAR(glm::length(rig.camera->transform().position() - Vec3(0, 6, 18)), 0.0f, 1e-3f);

  rig.drag->CanRotateCamera = true;  // a drag turns nothing without motion, but resets the rest clock
  tw.StepFrames(1);
  rig.drag->CanRotateCamera = false;
  // Swing the yaw by hand as a drag would have, then watch it wait and come back.
  const float swung = 40.0f;
  rig.drag->CanRotateCamera = true;
  PointerEventData touch;
  touch.pointerId = 3;
  // Works out to 40 * 20 / 10 = 80 units of pointer motion in one 0.1 s frame.
  touch.delta = {swung * 20.0f / (100.0f * 0.1f), 0};  // one frame's finger motion for +40 degrees
  rig.drag->OnDrag(touch);
  tw.StepFrames(1);
  EXPECT_NEAR(rig.camera->yaw(), swung, 1e-3f);
  rig.drag->OnPointerUp(touch);
  tw.StepFrames(29);  // 2.9 s idle
  EXPECT_NEAR(rig.camera->yaw(), swung, 1e-3f);
  const Vec3 held = rig.camera->transform().position();
  // The offset's 9 at zoom 2 gives a circle of radius 18, so x is about 11.6 at 40 degrees.
  EXPECT_NEAR(held.x, 18.0f * std::sin(glm::radians(swung)), 1e-2f);
  // These frames end 5.9 s after the release, leaving about 2.9 s of easing once the hold is over.
  tw.StepFrames(30);
  EXPECT_LT(std::abs(rig.camera->yaw()), 2.0f);
}

}  // namespace
}  // namespace vantor::game
