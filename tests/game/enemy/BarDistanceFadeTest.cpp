/*
 * Moves an enemy's bars around a tagged player and checks that opacity follows the distance, that
 * the canvas is switched off at zero, and that the graphics share the alpha. PlaceAt steps one
 * frame after moving, because the fade is updated by the world's frames.
 */
#include <gtest/gtest.h>

#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/enemy/BarDistanceFade.h"
#include "game/scene/EntityBars.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct BarsFixture {
  testing::TestWorld tw;
  GameObject* player = nullptr;
  GameObject* bars = nullptr;

  BarsFixture() {
    player = tw.Create("PlayerCar");
    player->tag = "Player";
    bars = Instantiate(EnemyCarEntityCanvasPrefab(), {0, 3, 0}, Quat(1, 0, 0, 0));
  }
  BarDistanceFade& fade() { return *bars->GetComponent<BarDistanceFade>(); }
  void PlaceAt(float x, float z) {
    bars->transform().SetPosition({x, 3, z});
    tw.StepFrames(1);
  }
};

TEST(BarDistanceFade, EnemyBarsShowNearThePlayerAndFadeOutFarAway) {
  // The flat distances are 10, 25, 34, 50 and 5. The last case reuses the same bars, so a canvas
  // that was switched off must come on again.
  struct Case {
    float x, z, opacity;
  } cases[] = {{0, 10, 1}, {20, -15, 1}, {0, 34, 0.5f}, {-50, 0, 0}, {0, 5, 1}};  // and back near again
  BarsFixture f;
  for (const Case& c : cases) {
    f.PlaceAt(c.x, c.z);
    EXPECT_NEAR(f.fade().opacity(), c.opacity, 1e-4f) << c.x << "," << c.z;
    EXPECT_EQ(f.bars->GetComponent<Canvas>()->enabled(), c.opacity > 0) << c.x << "," << c.z;
    for (Graphic* g : f.bars->GetComponentsInChildren<Graphic>(true)) EXPECT_FLOAT_EQ(g->tint.a, c.opacity);
  }
}

TEST(BarDistanceFade, HeightDoesNotCountAndNoPlayerLeavesTheBarsShown) {
  BarsFixture f;
  // Counting height, the bars would be about 38 units away, past the 34 that gives half opacity.
  f.player->transform().SetPosition({0, 40, 0});
  f.PlaceAt(0, 10);
  EXPECT_FLOAT_EQ(f.fade().opacity(), 1);
  // Faded out first, so the later 1 must come from the player's absence.
  f.PlaceAt(60, 0);
  EXPECT_FLOAT_EQ(f.fade().opacity(), 0);
  f.tw.world().Destroy(f.player);
  f.tw.StepFrames(2);  // gone at the end of the first
  EXPECT_FLOAT_EQ(f.fade().opacity(), 1);
  EXPECT_TRUE(f.bars->GetComponent<Canvas>()->enabled());
}

}  // namespace
}  // namespace vantor::game
