// Emitters, trails, materials and post volumes keep their state without a window.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/Camera.h"
#include "engine/render/MeshBuilder.h"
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
  // An emitter that bursts two still particles at once and keeps them.
  ParticleSystem* StillBurst(const Vec3& at, BlendMode blend = BlendMode::Alpha) {
    auto* ps = tw.Create("ps")->AddComponent<ParticleSystem>();
    ps->transform().SetPosition(at);
    ps->main.startSpeed = 0.0f;
    ps->main.startLifetime = 10.0f;
    ps->shape.radius = 0.0f;
    ps->emission.rateOverTime = 0.0f;
    ps->emission.bursts = {{0.0f, 2, 1, 0.01f}};
    ps->renderer.blend = blend;
    return ps;
  }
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

// Casters are kept only when their box, swept down the light to the lowest mesh,
// reaches a view: a car beside the view still shades the ground in it.
TEST_F(EffectsStateTest, ShadowCastersWhoseShadowMissesEveryViewAreLeftOut) {
  Screen::SetSize(1280, 720);
  MeshBuilder box;
  box.Box({0, 1, 0}, {2, 2, 2}, Color(1, 1, 1, 1));
  auto boxMesh = box.Build("box");
  MeshBuilder ground;
  ground.Panel({0, 0, 0}, {400, 400}, Color(1, 1, 1, 1));
  auto place = [&](const char* name, const std::shared_ptr<Mesh>& mesh, Vec3 at) {
    GameObject* o = tw.Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>(mesh);
    o->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)))->castShadows =
        std::string(name) != "ground";
    return o;
  };
  place("ground", ground.Build("ground"), {0, 0, 0});
  auto* cam = tw.Create("cam")->AddComponent<Camera>();
  cam->transform().SetPosition({0, 3, 0});
  cam->transform().LookAt({0, 0, 10});
  place("seen", boxMesh, {0, 0, 10});
  // Off the view's right edge, the light falling low toward -X.
  const Vec3 light = math::Normalize(Vec3(-3, -1, 0));
  place("beside", boxMesh, {16, 0, 10});
  place("behind", boxMesh, {0, 0, -20});
  const Mat4 wholeArena = glm::ortho(-300.0f, 300.0f, -300.0f, 300.0f, -300.0f, 300.0f) *
                          glm::lookAt(Vec3(0), light, Vec3(0, 1, 0));
  const RenderSystem::ShadowView views[] = {{cam->projectionMatrix() * cam->viewMatrix()}};
  std::vector<DrawItem> all, kept;
  RenderSystem& system = RenderSystem::Of(tw.world());
  DrawList seen;
  system.BuildDrawList(*cam, seen);
  ASSERT_EQ(seen.opaque.size(), 2u) << "the ground and the box ahead; the others out of sight";
  system.CollectShadowCasters(wholeArena, all);
  system.CollectShadowCasters(wholeArena, views, light, kept);
  EXPECT_EQ(all.size(), 3u);
  ASSERT_EQ(kept.size(), 2u);
  auto placeOf = [](const DrawItem& item) { return item.bounds.center; };
  EXPECT_FLOAT_EQ(placeOf(kept[0]).x, 0.0f);
  EXPECT_FLOAT_EQ(placeOf(kept[1]).x, 16.0f);
  // A second view looking back at the one behind counts it only when it draws its layer.
  auto* back = tw.Create("back")->AddComponent<Camera>();
  back->transform().SetPosition({0, 3, -10});
  back->transform().LookAt({0, 0, -20});
  const int boxLayer = 0;
  for (uint32_t mask : {~0u, ~(1u << boxLayer)}) {
    const RenderSystem::ShadowView both[] = {views[0], {back->projectionMatrix() * back->viewMatrix(), mask}};
    system.CollectShadowCasters(wholeArena, both, light, kept);
    EXPECT_EQ(kept.size(), mask == ~0u ? 3u : 2u);
  }
  // A sun near the horizon throws shadows without a bound: nothing is left out.
  system.CollectShadowCasters(wholeArena, views, math::Normalize(Vec3(-1, -0.01f, 0)), kept);
  EXPECT_EQ(kept.size(), 3u);
}

// Neighbours in the far-to-near order with the same look become one draw over the
// same triangles in the same order.
TEST_F(EffectsStateTest, NeighbouringEffectsOfOneLookMergeIntoOneBatch) {
  auto* cam = tw.Create("cam")->AddComponent<Camera>();
  StillBurst({0, 0, 10}, BlendMode::Additive);
  StillBurst({0, 0, 30});
  StillBurst({0, 0, 20});
  tw.StepFrames(2);
  DrawList list;
  RenderSystem::Of(tw.world()).BuildDrawList(*cam, list);
  ASSERT_EQ(list.effects.size(), 2u);
  EXPECT_EQ(list.effects[0].blend, BlendMode::Alpha);
  EXPECT_EQ(list.effects[0].indexCount, 24);  // both alpha emitters, 2 quads each
  EXPECT_EQ(list.effects[1].blend, BlendMode::Additive);
  EXPECT_EQ(list.effects[1].firstIndex, 24);
  ASSERT_EQ(list.effectIndices.size(), 36u);
  // Far to near: the first quad drawn belongs to the emitter at z = 30.
  EXPECT_NEAR(list.effectVertices[list.effectIndices[0]].position.z, 30.0f, 1.0f);
  EXPECT_NEAR(list.effectVertices[list.effectIndices[12]].position.z, 20.0f, 1.0f);
}

TEST_F(EffectsStateTest, EffectsOutsideTheViewAreLeftOut) {
  auto* cam = tw.Create("cam")->AddComponent<Camera>();
  StillBurst({0, 0, 20});
  StillBurst({0, 0, -20});  // behind the camera
  StillBurst({200, 0, 20});  // far off to the side
  auto* trail = tw.Create("trail")->AddComponent<TrailRenderer>();
  trail->time = 10.0f;
  trail->transform().SetPosition({0, 0, -30});
  tw.StepFrames(2);
  trail->transform().SetPosition({0, 0, -10});  // a ribbon wholly behind
  tw.StepFrames(2);
  DrawList list;
  RenderSystem::Of(tw.world()).BuildDrawList(*cam, list);
  ASSERT_EQ(list.effects.size(), 1u);
  EXPECT_EQ(list.effects[0].indexCount, 12);
  EXPECT_EQ(list.effectVertices.size(), 8u);
  for (const EffectVertex& v : list.effectVertices) EXPECT_NEAR(v.position.z, 20.0f, 1.0f);

  trail->transform().SetPosition({0, 0, 15});  // now it reaches into the view
  tw.StepFrames(1);
  RenderSystem::Of(tw.world()).BuildDrawList(*cam, list);
  EXPECT_EQ(list.effects.size(), 2u);
}

}  // namespace
}  // namespace vantor
