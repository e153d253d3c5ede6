// Emitters, trails, materials and post volumes keep their state without a window.
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

class EffectsStateTest : public ::testing::Test {
 protected:
  testing::TestWorld tw{0.02f};
};

TEST_F(EffectsStateTest, EmissionRateAndBurstsCountParticles) {
  auto* ps = tw.Create("smoke")->AddComponent<ParticleSystem>();
  ps->emission.rateOverTime = 50.0f;  // one particle a frame at 0.02 s
  ps->emission.bursts = {{0.0f, 30, 1, 0.01f}, {0.5f, 10, 2, 0.1f}};
  ps->main.startLifetime = 10.0f;
  EXPECT_TRUE(ps->isPlaying());  // plays on awake
  tw.StepFrames(1);
  EXPECT_EQ(ps->particleCount(), 31);
  tw.StepFrames(25);  // 0.52 s: 26 from the rate, the first of the two late bursts
  EXPECT_EQ(ps->particleCount(), 30 + 26 + 10);
  tw.StepFrames(5);  // 0.62 s: the second late burst
  EXPECT_EQ(ps->particleCount(), 30 + 31 + 20);
}

TEST_F(EffectsStateTest, StopEndsEmissionWhileParticlesLiveOn) {
  ParticleSystem* ps;
  {
    BuildScope build(tw.world());  // authored values are in place before it wakes
    ps = tw.Create("sparks")->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startLifetime = 0.1f;
    ps->emission.rateOverTime = 0.0f;
  }
  EXPECT_FALSE(ps->isPlaying());
  ps->Play();
  ps->Emit(5);
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 5);
  tw.StepFrames(6);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_TRUE(ps->isStopped());
  ps->Play();
  ps->Emit(3);
  ps->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(EffectsStateTest, OneShotSystemPlaysUntilItsLastParticleDies) {
  GameObject* root = tw.Create("explosion");
  auto* ps = root->AddComponent<ParticleSystem>();
  auto* debris = tw.Create("debris", &root->transform())->AddComponent<ParticleSystem>();
  for (ParticleSystem* p : {ps, debris}) {
    p->main.playOnAwake = false;
    p->main.loop = false;
    p->main.duration = 0.2f;
    p->main.startLifetime = 0.5f;
    p->emission.rateOverTime = 0.0f;
    p->emission.bursts = {{0.0f, 20, 1, 0.01f}};
  }
  ps->Play();  // the children play along
  EXPECT_TRUE(debris->isPlaying());
  tw.StepFrames(11);  // past the duration: no new particles, the burst still alive
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_FALSE(ps->isEmitting());
  EXPECT_EQ(ps->particleCount(), 20);
  tw.StepFrames(20);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(debris->particleCount(), 0);
}

TEST_F(EffectsStateTest, GravityAndWorldSpaceLeaveParticlesBehindAMovingEmitter) {
  GameObject* o = tw.Create("wheel smoke");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->main.simulationSpace = ParticleSimulationSpace::World;
  ps->main.startSpeed = 0.0f;
  ps->main.gravityModifier = 1.0f;
  ps->emission.rateOverTime = 0.0f;
  ps->shape.enabled = false;
  ps->Emit(1);
  o->transform().SetPosition({10, 0, 0});
  tw.StepFrames(50);  // one second of free fall
  const Particle& p = ps->particles().front();
  EXPECT_NEAR(p.position.x, 0.0f, 1e-4f);
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.01f);
}

TEST_F(EffectsStateTest, DeactivationClearsAndReactivationPlaysAgain) {
  GameObject* o = tw.Create("smoke");
  auto* ps = o->AddComponent<ParticleSystem>();
  ps->Emit(4);
  o->SetActive(false);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  o->SetActive(true);
  EXPECT_TRUE(ps->isPlaying());
}

TEST_F(EffectsStateTest, TrailDropsPointsOlderThanItsTime) {
  GameObject* o = tw.Create("streak");
  auto* trail = o->AddComponent<TrailRenderer>();
  trail->time = 0.09f;
  for (int i = 0; i < 5; ++i) {
    o->transform().SetPosition({static_cast<float>(i), 0, 0});
    tw.StepFrames(1);
  }
  EXPECT_EQ(trail->positionCount(), 5);
  tw.StepFrames(1);  // standing still adds nothing and the oldest point ages out
  EXPECT_EQ(trail->positionCount(), 4);
  trail->emitting = false;
  o->transform().SetPosition({9, 0, 0});
  tw.StepFrames(6);
  EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(EffectsStateTest, OwnMaterialCopiesWhileSharedAndBlocksStayApart) {
  auto shared = Material::Create(ShaderKind::Lit, Color(1, 0, 0, 1), "Paint");
  auto* a = tw.Create("a")->AddComponent<MeshRenderer>(shared);
  auto* b = tw.Create("b")->AddComponent<MeshRenderer>(shared);
  a->material().SetFloat("_Outline", 1.0f);
  EXPECT_EQ(shared->GetFloat("_Outline"), 0.0f);
  EXPECT_EQ(b->sharedMaterial()->GetFloat("_Outline"), 0.0f);
  EXPECT_EQ(&a->material(), a->sharedMaterial().get());  // the copy is made once
  EXPECT_EQ(a->material().color(), Color(1, 0, 0, 1));
  EXPECT_FLOAT_EQ(shared->GetFloat("_OutlineWidth"), 0.06f);  // unset reads the shader's default

  MaterialPropertyBlock block;
  block.SetFloat("_DamageOutline", 0.5f);
  b->SetPropertyBlock(block);
  MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_TRUE(read.isEmpty());
  b->GetPropertyBlock(read);
  EXPECT_EQ(read.GetFloat("_DamageOutline"), 0.5f);
}

TEST_F(EffectsStateTest, PostVolumesApplyOnlyOverriddenValuesByWeightAndPriority) {
  auto* base = tw.Create("base")->AddComponent<PostProcessVolume>();
  auto* hurt = tw.Create("hurt")->AddComponent<PostProcessVolume>();
  base->profile->colorAdjustments.saturation.Override(10.0f);
  base->profile->colorAdjustments.postExposure.value = 5.0f;  // not overridden: ignored
  hurt->priority = 1.0f;
  hurt->weight = 0.5f;
  hurt->profile->colorAdjustments.saturation.Override(-100.0f);
  hurt->profile->chromaticAberration.intensity.Override(3.0f);
  PostProcessSettings s = RenderSystem::Of(tw.world()).postProcess();
  EXPECT_FLOAT_EQ(s.postExposure, 0.0f);
  EXPECT_FLOAT_EQ(s.saturation, -45.0f);
  EXPECT_FLOAT_EQ(s.chromaticAberration, 1.0f);  // clamped to its range
  hurt->SetEnabled(false);
  EXPECT_FLOAT_EQ(RenderSystem::Of(tw.world()).postProcess().saturation, 10.0f);
}

TEST_F(EffectsStateTest, DrawListCullsOrdersAndSplitsSeeThrough) {
  Screen::SetSize(1280, 720);
  auto mesh = std::make_shared<Mesh>("tri");
  mesh->SetVertices({{-1, 0, 0}, {0, 1, 0}, {1, 0, 0}});
  mesh->SetTriangles({0, 1, 2});
  auto opaque = Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1));
  auto bubble = Material::Create(ShaderKind::Bubble, Color(0, 1, 1, 0.4f));
  auto place = [&](const char* name, Vec3 at, const std::shared_ptr<Material>& m) {
    GameObject* o = tw.Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>(mesh);
    o->AddComponent<MeshRenderer>(m);
    return o;
  };
  place("far", {0, 0, 50}, opaque);
  place("near", {0, 0, 5}, opaque);
  place("behind", {0, 0, -5}, opaque);
  place("shield far", {0, 0, 30}, bubble);
  place("shield near", {0, 0, 8}, bubble);
  auto* cam = tw.Create("cam")->AddComponent<Camera>();
  DrawList list;
  RenderSystem::Of(tw.world()).BuildDrawList(*cam, list);
  ASSERT_EQ(list.opaque.size(), 2u);
  EXPECT_LT(list.opaque[0].distance, list.opaque[1].distance);
  ASSERT_EQ(list.transparent.size(), 2u);
  EXPECT_GT(list.transparent[0].distance, list.transparent[1].distance);
  EXPECT_TRUE(list.needsSceneCopy);
}

}  // namespace
}  // namespace vantor
