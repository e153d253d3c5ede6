#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/car/ObstacleFader.h"
#include "game/scene/GameScene.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// The match camera 20 above and 25 behind a car, a building between them, one beside.
struct FaderFixture {
  testing::TestWorld tw;
  Camera* camera = nullptr;
  ObstacleFader* fader = nullptr;
  GameObject* car = nullptr;
  GameObject* between = nullptr;

  FaderFixture() {
    NameGameLayers();
    car = tw.Create("PlayerCar");
    between = Box("Between", {0, 6, -10}, {8, 12, 4}, "Obstacle");
    Box("Beside", {30, 6, -10}, {8, 12, 4}, "Obstacle");
    Box("Ground", {0, -0.5f, 0}, {200, 1, 200}, "Ground");
    GameObject* eye = tw.Create("GameCamera");
    eye->transform().SetPosition({0, 20, -25});
    eye->transform().LookAt({0, 0, 0});
    camera = eye->AddComponent<Camera>();
    fader = eye->AddComponent<ObstacleFader>();
    fader->target = &car->transform();
  }
  GameObject* Box(const char* name, Vec3 center, Vec3 size, const char* layer) {
    GameObject* o = tw.Create(name);
    o->layer = Layers::NameToLayer(layer);
    o->transform().SetPosition(center);
    o->AddComponent<BoxCollider>()->SetSize(size);
    return o;
  }
};

TEST(ObstacleFader, WhatStandsBetweenCameraAndCarFadesAndComesBackWhenTheCarMoves) {
  FaderFixture f;
  f.tw.StepSeconds(0.1f);
  ASSERT_EQ(f.camera->fadeVolumes.size(), 1u);  // only the building on the line, not the ground
  const float partway = f.camera->fadeVolumes[0].opacity;
  EXPECT_GT(partway, f.fader->fadedOpacity);
  EXPECT_LT(partway, 1.0f);
  f.tw.StepSeconds(0.5f);
  ASSERT_EQ(f.camera->fadeVolumes.size(), 1u);
  EXPECT_FLOAT_EQ(f.camera->fadeVolumes[0].opacity, f.fader->fadedOpacity);
  EXPECT_EQ(f.fader->fadedCount(), 1);

  // The volume covers the building above its floor: its middle and roof are inside, the road below is not.
  const Mat4& toBox = f.camera->fadeVolumes[0].worldToBox;
  auto inside = [&](Vec3 p) {
    Vec3 q = Vec3(toBox * Vec4(p, 1.0f));
    return std::abs(q.x) <= 0.5f && std::abs(q.y) <= 0.5f && std::abs(q.z) <= 0.5f;
  };
  EXPECT_TRUE(inside({0, 6, -10}));
  EXPECT_TRUE(inside({4.3f, 13.2f, -10}));  // a roof's lip and units stand past the collider
  EXPECT_FALSE(inside({0, 0, -10}));
  EXPECT_FALSE(inside({30, 6, -10}));

  f.car->transform().SetPosition({60, 0, 40});  // the line now passes clear of both
  f.tw.StepSeconds(0.1f);
  ASSERT_EQ(f.camera->fadeVolumes.size(), 1u);  // fading back in
  f.tw.StepSeconds(0.5f);
  EXPECT_TRUE(f.camera->fadeVolumes.empty());
  EXPECT_EQ(f.fader->fadedCount(), 0);

  f.car->transform().SetPosition({0, 0, 0});  // and fades again the second time round
  f.tw.StepSeconds(0.5f);
  EXPECT_EQ(f.fader->fadedCount(), 1);
}

TEST(ObstacleFader, ADestroyedObstacleOrNoTargetLeavesNothingSeenThrough) {
  FaderFixture f;
  f.tw.StepSeconds(0.5f);
  ASSERT_EQ(f.fader->fadedCount(), 1);
  f.tw.world().Destroy(f.between);
  f.tw.StepFrames(2);
  EXPECT_TRUE(f.camera->fadeVolumes.empty());
  f.tw.StepSeconds(0.5f);
  f.fader->target = nullptr;
  f.tw.StepFrames(1);
  EXPECT_TRUE(f.camera->fadeVolumes.empty());
}

}  // namespace
}  // namespace vantor::game
