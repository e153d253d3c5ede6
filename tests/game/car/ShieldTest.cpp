/*
 * Checks the shield's fade and its hit ripple on a bare object, without a car or a match. The
 * Bubble fixture adds the components the shield works with and sets its speeds and curve. The
 * tests call the shield directly, step frames and read the fade from disolve(), where 1 is closed
 * and 0 is fully open.
 */
#include <gtest/gtest.h>

#include "engine/physics/Collision.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Shield.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

struct Bubble {
  testing::TestWorld tw;
  Shield* shield;
  Bubble() {
    BuildScope scope(tw.world());
    GameObject* o = tw.Create("Bubble");
    o->AddComponent<MeshFilter>();
    o->AddComponent<MeshRenderer>(std::make_shared<Material>(ShaderKind::Bubble));
    shield = o->AddComponent<Shield>();
    shield->_collider = o->AddComponent<SphereCollider>();
    // At 4 per second the whole fade takes 0.25 s, so the test can catch it midway after 8 frames
    // and finished after 16.
    shield->_DisolveSpeed = 4.0f;
    shield->_LerpSpeed = 2.0f;
    shield->_DisplacementCurve = AnimationCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
    shield->SetFloat(1.0f);
  }
  // Makes up a collision with a single contact, so a ripple can be started without any bodies
  // meeting.
  Collision Hit(const Vec3& at) {
    Collision c;
    c.contactCount = 1;
    c.contacts[0].point = at;
    c.contacts[0].normal = {0, 0, -1};
    return c;
  }
};

TEST(Shield, FadesInOverAQuarterSecondAndBackFromWhereverItWas) {
  Bubble b;
  EXPECT_FALSE(b.shield->_renderer->enabled());  // closed: not drawn at all
  b.shield->OpenCloseShield(true);
  EXPECT_TRUE(b.shield->open());
  b.tw.StepFrames(8);
  const float half = b.shield->disolve();
  EXPECT_GT(half, 0.0f);
  EXPECT_LT(half, 1.0f);
  EXPECT_TRUE(b.shield->_renderer->enabled());
  b.shield->OpenCloseShield(false);
  EXPECT_FALSE(b.shield->open());
  b.tw.StepFrames(1);
  EXPECT_GT(b.shield->disolve(), half);  // back toward closed from where it was
  // One frame moves the fade by a small step only; a jump to either end would break this bound.
  EXPECT_LT(b.shield->disolve(), half + 0.1f);
  b.tw.StepFrames(16);
  EXPECT_EQ(b.shield->disolve(), 1.0f);
  EXPECT_FALSE(b.shield->_renderer->enabled());
  b.shield->OpenCloseShield(true);
  b.tw.StepFrames(16);
  EXPECT_EQ(b.shield->disolve(), 0.0f);
}

TEST(Shield, ANewHitReplacesTheRippleAndNoMarkerOutlivesIt) {
  Bubble b;
  b.shield->HitShield(b.Hit({0, 0, -1}));
  b.tw.StepFrames(2);
  b.shield->HitShield(b.Hit({1, 0, 0}));
  b.tw.StepFrames(1);
  EXPECT_EQ(b.shield->liveMarkers(), 1);
  EXPECT_EQ(Vec3(b.shield->_renderer->material().GetVector("_HitPos")), Vec3(1, 0, 0));
  // With _LerpSpeed at 2, the curve's unit length plays in half a second and ends on 0, so 0.6 s
  // is past the end of the second ripple.
  b.tw.StepSeconds(0.6f);
  EXPECT_EQ(b.shield->liveMarkers(), 0);
  EXPECT_NEAR(b.shield->_renderer->material().GetFloat("_DisplacementStrength"), 0.0f, 0.01f);
}

}  // namespace
}  // namespace vantor::game
