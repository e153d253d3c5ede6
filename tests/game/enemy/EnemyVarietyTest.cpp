/*
 * Exercises the numbers that float up over hits and wrecks, the random choice of an enemy's paint
 * and smoke, and the split of layers between the match camera and the minimap. The number tests
 * build the game scene in a bare test world and step two frames before they go through the
 * managers' static instances. The randomizer test wires a car by hand, and the minimap test plays
 * into a real match. Time moves only through the step calls, so the order of steps and checks is
 * part of each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/enemy/DamageNumbersManager.h"
#include "game/enemy/EnemyRandomizer.h"
#include "game/scene/CarModels.h"
#include "game/scene/GameScene.h"
#include "game/scene/PresentationBuilder.h"
#include "tests/game/GameFixture.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// Follows one number through its life: it takes its target's x while the target exists, keeps its
// last place once the target is destroyed, and is gone after its lifetime.
TEST(FloatingNumbers, OnlySpawnedNumbersShowAndEachRisesFadesAndGoes) {
  testing::TestWorld tw;
  BuildGameScene(tw.world());
  tw.StepFrames(2);
  EXPECT_TRUE(tw.world().FindObjectsOfType<FloatingNumber>(true).empty());  // templates never show
  auto* m = DamageNumbersManager::instance;
  ASSERT_NE(m, nullptr);
  GameObject* anchor = tw.Create("Anchor");
  // The 19.6 tests the rounding: the label must read -20, where cutting off the fraction would
  // give -19.
  FloatingNumber* n = DamageNumbersManager::Spawn(m->_DamageNumber, m->_DamageNumberSettings, Vec3(0, 3, 0), 19.6f,
                                                  &anchor->transform());
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->label->text, "-20");
  tw.StepFrames(1);
  anchor->transform().SetPosition({10, 0, 0});
  tw.StepFrames(5);
  const Vec3 p = n->transform().position();
  EXPECT_FLOAT_EQ(p.x, 10.0f);  // follows
  EXPECT_GT(p.y, 3.0f);         // rises
  const float alpha = n->label->color.a;
  Destroy(anchor);  // a vanished target leaves the number where it was
  // The six frames above already count towards the lifetime, so less than 0.2 s is left here and n
  // can still be read. The 0.3 s that follows outlasts it, and n must not be touched after that.
  tw.StepSeconds(m->_DamageNumberSettings.lifetime - 0.2f);
  EXPECT_LT(n->label->color.a, alpha);
  EXPECT_NEAR(n->transform().position().x, 10.0f, 1e-4f);
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(tw.world().FindObjectsOfType<FloatingNumber>().empty());
}

// A hit far out of the camera's sight shows no number (it would rise and fade unseen);
// one in sight does.
TEST(FloatingNumbers, AHitOutOfTheCamerasSightShowsNoNumber) {
  testing::TestWorld tw;
  BuildGameScene(tw.world());
  tw.StepFrames(2);
  ASSERT_NE(Camera::main(), nullptr);
  GameObject* car = tw.Create("Car");
  // Ahead of the camera as it stands now, by `along`, and `aside` to its right.
  const auto numberOver = [&](float along, float aside) {
    // The camera is looked up on each call because the scene keeps running between calls and may
    // have moved it.
    const Transform& cam = Camera::main()->transform();
    car->transform().SetPosition(cam.position() + cam.forward() * along + cam.right() * aside - Vec3(0, 3, 0));
    const bool shown = DamageNumbersManager::SpawnOver(car->transform(), 10.0f, false) != nullptr;
    // Three seconds let a shown number run out, so each call starts with none on screen. The check
    // after the first call proves that this is long enough.
    tw.StepSeconds(3.0f);
    return shown;
  };
  EXPECT_TRUE(numberOver(30.0f, 0.0f));
  EXPECT_TRUE(tw.world().FindObjectsOfType<FloatingNumber>().empty());
  EXPECT_FALSE(numberOver(-10.0f, 0.0f));  // behind
  EXPECT_FALSE(numberOver(30.0f, 400.0f));  // far aside
  EXPECT_TRUE(numberOver(30.0f, 1.0f));
}

// Nothing may show at 0.3 s and both numbers must be there at 0.4 s, which pins the pause between
// the two. The coins come first in the list and the gems stand above them, so the labels do not
// overlap at one height.
TEST(FloatingNumbers, AKillShowsCoinsAndGemsAtTheWreckAfterAShortPause) {
  testing::TestWorld tw;
  BuildGameScene(tw.world());
  tw.StepFrames(2);
  MasterPlayerManager::Instance->EnemyDieCashEffect(Vec3(5, 0, 5));
  tw.StepSeconds(0.3f);
  EXPECT_TRUE(tw.world().FindObjectsOfType<FloatingNumber>().empty());
  tw.StepSeconds(0.1f);
  auto numbers = tw.world().FindObjectsOfType<FloatingNumber>();
  ASSERT_EQ(numbers.size(), 2u);
  EXPECT_EQ(numbers[0]->label->text, "+200");
  EXPECT_EQ(numbers[1]->label->text, "+10");
  EXPECT_GT(numbers[1]->transform().position().y, numbers[0]->transform().position().y);
  EXPECT_EQ(MasterPlayerManager::Instance->PlayerMoney, 2500);  // display only
}

// The picks are random, so the check is repeated on 20 new cars and accepts either paint.
TEST(EnemyRandomizer, PicksFromItsListsAndMakesTheSmokeOpaqueOnBothSides) {
  testing::TestWorld tw;
  for (int run = 0; run < 20; ++run) {
    // The scope stays open while the lists and references are filled in, and is closed before the
    // frame whose picks are checked.
    auto scope = std::make_unique<BuildScope>(tw.world());
    GameObject* car = tw.Create("Enemy");
    auto* r = car->AddComponent<EnemyRandomizer>();
    r->carMeshRenderer = car->AddComponent<MeshRenderer>();
    r->carColors = {Material::Create(ShaderKind::Lit, Color(1, 0, 0)), Material::Create(ShaderKind::Lit, Color(0, 1, 0))};
    r->smokeColors = {Color(1, 0, 0, 0.2f), Color(0, 0, 1, 0.5f)};
    r->leftWheelSmoke = tw.Create("L", &car->transform())->AddComponent<ParticleSystem>();
    r->rightWheelSmoke = tw.Create("R", &car->transform())->AddComponent<ParticleSystem>();
    scope.reset();
    tw.StepFrames(1);
    const auto& chosen = r->carMeshRenderer->sharedMaterial();
    EXPECT_TRUE(chosen == r->carColors[0] || chosen == r->carColors[1]);
    // One colour has to serve both wheels; two separate picks from the list of two would differ in
    // about half of the runs. The listed alphas of 0.2 and 0.5 must both come out as 1.
    EXPECT_EQ(r->leftWheelSmoke->main.startColor, r->rightWheelSmoke->main.startColor);
    EXPECT_EQ(r->leftWheelSmoke->main.startColor.a, 1.0f);
  }
}

// Builds the list the camera would draw, without drawing it. Only opaque items are searched, so a
// layer with nothing opaque in view counts as not drawn.
bool DrawsLayer(RenderSystem& system, const Camera& camera, int layer) {
  DrawList list;
  system.BuildDrawList(camera, list);
  return std::any_of(list.opaque.begin(), list.opaque.end(), [layer](const DrawItem& i) { return i.layer == layer; });
}

// The minimap's markers stand for the cars, so it leaves their drawn parts out; the
// match camera draws them. Nothing on that layer collides, or the layer masks of the
// physics would have to know it.
TEST(EnemyLook, TheMinimapShowsMarkersWhereTheMatchCameraShowsTheCarsParts) {
  GameFixture f(6);
  f.tw.StepSeconds(2.0f);  // the welcome screen and the garage come up
  f.StartMatch();
  f.tw.StepSeconds(0.5f);
  RenderSystem& system = RenderSystem::Of(f.tw.world());
  const Camera* minimap = nullptr;
  // The round viewport is what tells the minimap from the other cameras.
  for (const Camera* c : system.cameras())
    if (c->roundViewport) minimap = c;
  ASSERT_NE(minimap, nullptr);
  EXPECT_TRUE(DrawsLayer(system, *f.director().gameCameraNormal, kCarPartsLayer));
  EXPECT_FALSE(DrawsLayer(system, *minimap, kCarPartsLayer));
  // Gives the check above its meaning: the minimap does draw something, so the car parts are
  // missing by choice and not because its list is empty.
  EXPECT_TRUE(DrawsLayer(system, *minimap, kMinimapLayer));
  for (const Ref<GameObject>& enemy : f.director().createdEnemies) {
    ASSERT_TRUE(enemy);
    std::vector<Collider*> colliders;
    enemy->GetComponentsInChildren<Collider>(colliders, true);
    for (const Collider* c : colliders) EXPECT_NE(c->gameObject().layer, kCarPartsLayer) << c->gameObject().path();
  }
}

}  // namespace
}  // namespace vantor::game
