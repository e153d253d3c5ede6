// Draws a small scene in a real GL context (run under xvfb-run on Mesa) and checks
// regions of the read-back frame against the colours they must show.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PngWriter.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

constexpr int kWidth = 640, kHeight = 360;

struct Rgb {
  float r, g, b;
  float luma() const { return 0.2126f * r + 0.7152f * g + 0.0722f * b; }
};

class Frame {
 public:
  std::vector<uint8_t> rgba;
  int width = 0, height = 0;
  // Mean colour of a 5x5 patch around a screen point (origin bottom-left).
  Rgb At(const Vec3& screen) const {
    int cx = static_cast<int>(screen.x), cy = height - 1 - static_cast<int>(screen.y);
    Rgb sum{0, 0, 0};
    int n = 0;
    for (int y = cy - 2; y <= cy + 2; ++y)
      for (int x = cx - 2; x <= cx + 2; ++x) {
        if (x < 0 || y < 0 || x >= width || y >= height) continue;
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        sum.r += p[0] / 255.0f;
        sum.g += p[1] / 255.0f;
        sum.b += p[2] / 255.0f;
        ++n;
      }
    return {sum.r / n, sum.g / n, sum.b / n};
  }
};

class RenderSceneTest : public ::testing::Test {
 protected:
  // One window for the whole run, left open at exit: closing it unloads the GL
  // driver, whose lifetime allocations the leak checker could then not attribute.
  static GlWindow* SharedWindow(std::string& error) {
    static GlWindow* window = [&error] {
      WindowSettings settings;
      settings.width = kWidth;
      settings.height = kHeight;
      settings.hidden = true;
      settings.vsync = false;
      return GlWindow::Open(settings, error).release();
    }();
    return window;
  }

  void SetUp() override {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
    std::string error;
    window_ = SharedWindow(error);
    ASSERT_TRUE(window_) << error;
    int w = 0, h = 0;
    window_->DrawableSize(w, h);
    Screen::SetSize(w, h);
    renderer_ = std::make_unique<GlRenderer>();
    RenderSystem::Of(tw_.world()).SetDevice(renderer_.get());
    QualitySettings::Reset();
    RenderSettings::Reset();
    BuildScene();
  }
  void TearDown() override {
    if (renderer_) RenderSystem::Of(tw_.world()).SetDevice(nullptr);
    renderer_.reset();
  }

  GameObject* Place(const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material, Vec3 at) {
    GameObject* o = tw_.Create(name);
    o->transform().SetPosition(at);
    o->AddComponent<MeshFilter>(std::move(mesh));
    o->AddComponent<MeshRenderer>(std::move(material));
    return o;
  }

  void BuildScene() {
    GameObject* camObject = tw_.Create("Main Camera");
    camObject->transform().SetPosition({0, 7, -12});
    camObject->transform().LookAt({0, 0, 1});
    camera_ = camObject->AddComponent<Camera>();
    camera_->backgroundColor = Color(0.3f, 0.5f, 0.8f, 1);

    GameObject* sunObject = tw_.Create("Sun");
    sunObject->transform().SetEulerAngles({35, -90, 0});  // low, from +X: shadows fall toward -X
    sun_ = sunObject->AddComponent<Light>();
    sun_->shadows = LightShadows::Hard;
    sun_->shadowStrength = 1.0f;

    MeshBuilder ground;
    ground.Panel({0, 0, 0}, {60, 60}, Color(0.6f, 0.6f, 0.55f, 1));
    Place("Ground", ground.Build("Ground"), Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)), {0, 0, 0});

    MeshBuilder box;
    box.Box({0, 1, 0}, {2, 2, 2}, Color(1, 1, 1, 1));
    auto boxMesh = box.Build("Box");
    Place("Red box", boxMesh, Material::Create(ShaderKind::Lit, Color(0.9f, 0.1f, 0.1f, 1)), {0, 0, 0});
    GameObject* flashed = Place("Hit box", boxMesh, Material::Create(ShaderKind::Lit, Color(0.1f, 0.1f, 0.9f, 1)),
                                {-5, 0, -3});
    flashed->transform().SetLocalScale(Vec3(0.5f));
    MaterialPropertyBlock flash;
    flash.SetFloat("_DamageOutline", 1.0f);
    flashed->GetComponent<MeshRenderer>()->SetPropertyBlock(flash);

    MeshBuilder ball;
    ball.Ball({0, 0, 0}, 1.5f, 10, 16, Color(1, 1, 1, 1));
    auto bubble = Material::Create(ShaderKind::Bubble, Color(0.1f, 0.8f, 1.0f, 0.5f));
    bubbleObject_ = Place("Shield", ball.Build("Bubble"), bubble, {4.5f, 1.5f, 2});

    sparks_ = tw_.Create("Sparks")->AddComponent<ParticleSystem>();
    sparks_->transform().SetPosition({-4.5f, 1.5f, 4});
    sparks_->main.startColor = Color(1.0f, 0.85f, 0.1f, 1);
    sparks_->main.startSpeed = 0.2f;
    sparks_->main.startSize = 0.9f;
    sparks_->main.startLifetime = 10.0f;
    sparks_->shape.shapeType = ParticleShapeType::Sphere;
    sparks_->shape.radius = 0.4f;
    sparks_->emission.rateOverTime = 0.0f;
    sparks_->emission.bursts = {{0.0f, 60, 1, 0.01f}};

    GameObject* streak = tw_.Create("Streak");
    streak->transform().SetPosition(kTrailStart);
    trail_ = streak->AddComponent<TrailRenderer>();
    trail_->time = 10.0f;
    trail_->startWidth = trail_->endWidth = 0.8f;
    trail_->startColor = trail_->endColor = Color(0.9f, 0.1f, 0.9f, 1);
  }

  Frame Draw(int frames) {
    for (int i = 0; i < frames; ++i) {
      float t = static_cast<float>(i + 1) / static_cast<float>(frames);
      trail_->transform().SetPosition(kTrailStart + (kTrailEnd - kTrailStart) * t);
      tw_.StepFrames(1);
    }
    Frame f;
    EXPECT_TRUE(renderer_->ReadFrame(f.rgba, f.width, f.height));
    return f;
  }

  void Save(const Frame& f, const std::string& name) {
    const char* dir = std::getenv("VANTOR_SCREENSHOT_DIR");
    std::string error;
    auto path = std::filesystem::path(dir ? dir : std::filesystem::temp_directory_path().string()) / name;
    EXPECT_TRUE(WritePng(path.string(), f.rgba, f.width, f.height, error)) << error;
  }

  Vec3 Screen(const Vec3& world) const { return camera_->WorldToScreenPoint(world); }

  const Vec3 kTrailStart{2.0f, 0.3f, -5.0f}, kTrailEnd{7.0f, 0.3f, -5.0f};
  testing::TestWorld tw_;
  GlWindow* window_ = nullptr;
  std::unique_ptr<GlRenderer> renderer_;
  Camera* camera_ = nullptr;
  Light* sun_ = nullptr;
  ParticleSystem* sparks_ = nullptr;
  TrailRenderer* trail_ = nullptr;
  GameObject* bubbleObject_ = nullptr;
};

TEST_F(RenderSceneTest, LitBoxShadowParticlesTrailAndBubbleShowWhereTheyShould) {
  Frame f = Draw(10);
  Save(f, "render-scene.png");
  ASSERT_EQ(f.width, Screen::width);

  Rgb sky = f.At({5, static_cast<float>(f.height) - 5, 0});
  EXPECT_NEAR(sky.b, 0.8f, 0.03f);
  EXPECT_NEAR(sky.r, 0.3f, 0.03f);

  Rgb boxTop = f.At(Screen({0, 2, 0}));
  EXPECT_GT(boxTop.r, 0.5f);
  EXPECT_LT(boxTop.g, 0.25f);

  // The sun comes from +X at 35 degrees: the box top's shadow lies 2/tan(35) to -X.
  Rgb shadow = f.At(Screen({-2.6f, 0, 0}));
  Rgb lit = f.At(Screen({-2.6f, 0, -3.5f}));
  EXPECT_LT(shadow.luma(), lit.luma() * 0.7f) << "shadow " << shadow.luma() << " lit " << lit.luma();
  Rgb facingAway = f.At(Screen({-1.0f, 1.0f, -1.0f}) + Vec3(3, 0, 0));  // the box side turned from the sun
  EXPECT_LT(facingAway.r, boxTop.r);

  Rgb flash = f.At(Screen({-5, 1, -3}));
  EXPECT_GT(flash.r, 0.4f);  // blue tinted toward white by the damage flash
  EXPECT_GT(flash.b, flash.r);

  Rgb sparks = f.At(Screen(sparks_->transform().position()));
  EXPECT_GT(sparks.r, 0.8f);
  EXPECT_GT(sparks.g, 0.7f);
  EXPECT_LT(sparks.b, sparks.g - 0.2f);

  Rgb streak = f.At(Screen((kTrailStart + kTrailEnd) * 0.5f));
  EXPECT_GT(streak.r, 0.6f);
  EXPECT_GT(streak.b, 0.6f);
  EXPECT_LT(streak.g, 0.3f);

  Rgb groundBehindBubble = lit;
  Rgb bubble = f.At(Screen(bubbleObject_->transform().position()));
  EXPECT_GT(bubble.b, bubble.r + 0.15f);
  EXPECT_GT(bubble.b, groundBehindBubble.b + 0.1f);
}

TEST_F(RenderSceneTest, DissolvedBubbleLeavesTheGroundVisible) {
  bubbleObject_->GetComponent<MeshRenderer>()->material().SetFloat("_Disolve", 1.0f);
  Frame f = Draw(2);
  Rgb center = f.At(Screen(bubbleObject_->transform().position()));
  EXPECT_LT(center.b, center.r + 0.05f);  // the grey ground, no cyan left
}

TEST_F(RenderSceneTest, PostEffectsChangeExposureSaturationAndFringes) {
  Frame plain = Draw(3);
  auto* volume = tw_.Create("Volume")->AddComponent<PostProcessVolume>();
  volume->profile->colorAdjustments.saturation.Override(-100.0f);
  volume->profile->colorAdjustments.postExposure.Override(-1.0f);
  Frame grey = Draw(1);
  Save(grey, "render-post-grey.png");
  Rgb before = plain.At(Screen({0, 2, 0}));
  Rgb after = grey.At(Screen({0, 2, 0}));
  EXPECT_NEAR(after.r, after.g, 0.02f);
  EXPECT_NEAR(after.g, after.b, 0.02f);
  EXPECT_NEAR(after.luma(), before.luma() * 0.5f, 0.04f);  // one stop down halves the light

  volume->profile->colorAdjustments.saturation.Override(0.0f);
  volume->profile->colorAdjustments.postExposure.Override(0.0f);
  volume->profile->chromaticAberration.intensity.Override(1.0f);
  Frame fringed = Draw(1);
  Save(fringed, "render-post-aberration.png");
  Vec3 middle{plain.width * 0.5f, plain.height * 0.5f, 0};
  Rgb a = plain.At(middle), b = fringed.At(middle);
  EXPECT_NEAR(a.r, b.r, 0.03f);  // the centre does not move
  int changed = 0;
  for (size_t i = 0; i < plain.rgba.size(); i += 4)
    if (std::abs(plain.rgba[i] - fringed.rgba[i]) > 40 || std::abs(plain.rgba[i + 2] - fringed.rgba[i + 2]) > 40)
      ++changed;
  EXPECT_GT(changed, 300);
}

// The hit flash bends the 3D view, more towards its edges; a view that opts out of
// post effects (the minimap) keeps its own colours under a drained, split picture.
TEST_F(RenderSceneTest, ColourSplitGrowsToTheEdgesAndSparesViewsOutsidePostEffects) {
  Frame plain = Draw(3);
  auto* volume = tw_.Create("Volume")->AddComponent<PostProcessVolume>();
  volume->profile->chromaticAberration.intensity.Override(1.0f);
  Frame fringed = Draw(1);
  auto changedIn = [&](int x0, int x1) {
    int changed = 0;
    for (int y = 0; y < plain.height; ++y)
      for (int x = x0; x < x1; ++x) {
        size_t i = (static_cast<size_t>(y) * plain.width + x) * 4;
        if (std::abs(plain.rgba[i] - fringed.rgba[i]) > 24 || std::abs(plain.rgba[i + 2] - fringed.rgba[i + 2]) > 24)
          ++changed;
      }
    return changed;
  };
  const int band = plain.width / 8;
  const int centre = changedIn(plain.width / 2 - band / 2, plain.width / 2 + band / 2);
  const int edge = changedIn(0, band) + changedIn(plain.width - band, plain.width);
  EXPECT_GT(edge, 4 * std::max(centre, 1));

  volume->profile->chromaticAberration.intensity.Override(0.0f);
  volume->profile->colorAdjustments.saturation.Override(-100.0f);
  GameObject* inset = tw_.Create("Inset Camera");
  inset->transform().SetPosition({0, 30, 0});
  inset->transform().LookAt({0, 0, 0.01f});
  auto* insetCamera = inset->AddComponent<Camera>();
  insetCamera->depth = 5.0f;
  insetCamera->rect = Rect{0.0f, 0.0f, 0.25f, 0.25f};
  insetCamera->backgroundColor = Color(0.9f, 0.1f, 0.1f, 1);
  insetCamera->cullingMask = 0;  // only its red background
  insetCamera->postProcessing = false;
  Frame drained = Draw(1);
  Save(drained, "render-post-inset.png");
  Rgb inInset = drained.At({plain.width * 0.12f, plain.height * 0.12f, 0});
  Rgb outside = drained.At({plain.width * 0.5f, plain.height * 0.8f, 0});
  EXPECT_GT(inInset.r, inInset.g + 0.5f);
  EXPECT_NEAR(outside.r, outside.b, 0.03f);
}

// Copies of one mesh share a draw call per pass, each with its own place and paint.
TEST_F(RenderSceneTest, CopiesOfAMeshDrawTogetherEachInItsOwnPaint) {
  Draw(2);
  const int before = renderer_->lastDrawCalls();
  auto boxMesh = tw_.world().Find("Red box")->GetComponent<MeshFilter>()->mesh;
  const Color paints[] = {{0.1f, 0.9f, 0.1f, 1}, {0.9f, 0.9f, 0.1f, 1}, {0.1f, 0.9f, 0.9f, 1}};
  std::vector<GameObject*> copies;
  for (int i = 0; i < 3; ++i) {
    copies.push_back(Place("Copy", boxMesh, Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)),
                           {-6.0f + 3.0f * static_cast<float>(i), 0, 6}));
    MaterialPropertyBlock paint;
    paint.SetColor("_Color", paints[i]);
    copies.back()->GetComponent<MeshRenderer>()->SetPropertyBlock(paint);
  }
  Frame f = Draw(2);
  EXPECT_EQ(renderer_->lastDrawCalls(), before);
  for (int i = 0; i < 3; ++i) {
    Rgb top = f.At(Screen(copies[static_cast<size_t>(i)]->transform().position() + Vec3(0, 2, 0)));
    EXPECT_NEAR(top.r / std::max(top.g, 0.01f), paints[i].r / paints[i].g, 0.25f) << "copy " << i;
    EXPECT_NEAR(top.b / std::max(top.g, 0.01f), paints[i].b / paints[i].g, 0.25f) << "copy " << i;
  }
}

TEST_F(RenderSceneTest, WithoutShadowsTheShadowedGroundIsLit) {
  QualitySettings::SetQualityLevel(0);
  Frame f = Draw(2);
  Rgb shadow = f.At(Screen({-2.6f, 0, 0}));
  Rgb lit = f.At(Screen({-2.6f, 0, -3.5f}));
  EXPECT_NEAR(shadow.luma(), lit.luma(), 0.05f);
  QualitySettings::Reset();
}

// The box and the ground stand still: their depth is drawn once and kept; a moving
// caster is drawn over the copy each frame. The picture equals one drawn anew, and
// moving a still thing draws the kept depth again.
TEST_F(RenderSceneTest, ShadowsOfStillThingsAreKeptAndEqualOnesDrawnAnew) {
  GameObject* box = tw_.world().Find("Red box");
  box->GetComponent<MeshRenderer>()->staticGeometry = true;
  tw_.world().Find("Ground")->GetComponent<MeshRenderer>()->staticGeometry = true;
  GameObject* mover = tw_.world().Find("Hit box");
  // Nothing else changes from frame to frame.
  for (GameObject* o : {&sparks_->gameObject(), &trail_->gameObject(), bubbleObject_}) o->SetActive(false);
  Draw(2);
  EXPECT_EQ(renderer_->stillShadowDraws(), 1);
  mover->transform().SetPosition({-5, 0, -1});
  const Frame kept = Draw(1);
  EXPECT_EQ(renderer_->stillShadowDraws(), 1) << "a moving caster leaves the kept depth alone";

  renderer_ = std::make_unique<GlRenderer>();
  RenderSystem::Of(tw_.world()).SetDevice(renderer_.get());
  const Frame anew = Draw(1);
  ASSERT_EQ(renderer_->stillShadowDraws(), 1);
  EXPECT_TRUE(kept.rgba == anew.rgba) << "the kept depth gives the very same picture";

  const Vec3 oldShadow{-2.6f, 0, 0};
  EXPECT_LT(anew.At(Screen(oldShadow)).luma(), anew.At(Screen({-2.6f, 0, -3.5f})).luma() - 0.1f);
  box->transform().SetPosition({0, 0, 6});
  const Frame moved = Draw(1);
  EXPECT_EQ(renderer_->stillShadowDraws(), 2);
  EXPECT_NEAR(moved.At(Screen(oldShadow)).luma(), moved.At(Screen({-2.6f, 0, -3.5f})).luma(), 0.05f)
      << "the shadow left with the box";
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A second camera drawn into a corner through a round viewport: its background
// fills the circle, its view shows inside it, and the first camera's picture
// stays in the corners of the square around it.
TEST_F(RenderSceneTest, RoundViewportDrawsOnlyInsideItsCircle) {
  GameObject* o = tw_.Create("Round Camera");
  o->transform().SetPosition({0, 40, 0});
  o->transform().SetRotation(math::Euler(90, 0, 0));
  auto* round = o->AddComponent<Camera>();
  round->orthographic = true;
  round->orthographicSize = 4.0f;  // the red box's top in the middle
  tw_.world().Find("Ground")->layer = 3;
  round->cullingMask = ~(1u << 3);  // sees the box, not the ground: its background around it
  round->depth = 5.0f;
  round->roundViewport = true;
  round->backgroundColor = Color(0.0f, 1.0f, 0.0f, 1);
  round->rect = {0.0f, 0.0f, 0.5f, 0.5f * kWidth / kHeight};  // a square in the bottom-left corner
  const Frame without = [&] {
    round->SetEnabled(false);
    return Draw(2);
  }();
  round->SetEnabled(true);
  const Frame f = Draw(2);
  Save(f, "render_round_viewport.png");
  const Rect r = round->pixelRect();
  const Vec3 centre{r.x + r.width / 2, r.y + r.height / 2, 0};
  const Rgb inside = f.At(centre);
  EXPECT_GT(inside.r, 0.5f);  // the box seen from above
  EXPECT_LT(inside.g, 0.35f);
  // Near the circle's edge the background shows, outside it the main view.
  const Rgb rim = f.At(centre + Vec3(r.width * 0.42f, 0, 0));
  EXPECT_GT(rim.g, 0.8f);
  EXPECT_LT(rim.r, 0.2f);
  const Vec3 corner{r.x + r.width * 0.04f, r.y + r.height * 0.96f, 0};
  const Rgb a = f.At(corner), b = without.At(corner);
  EXPECT_NEAR(a.r, b.r, 0.02f);
  EXPECT_NEAR(a.g, b.g, 0.02f);
  EXPECT_NEAR(a.b, b.b, 0.02f);
}

// Seen from straight above, static scenery drawn as its facing copy gives the very
// same pixels as the whole mesh: the walls seen edge-on and the bottoms covered nothing.
TEST_F(RenderSceneTest, AMapViewOfStaticSceneryDrawsTheSamePixels) {
  GameObject* o = tw_.Create("Map Camera");
  o->transform().SetPosition({0, 40, 0});
  o->transform().SetRotation(math::Euler(90, 0, 0));
  auto* map = o->AddComponent<Camera>();
  map->orthographic = true;
  map->orthographicSize = 6.0f;
  map->depth = 5.0f;
  map->roundViewport = true;
  map->rect = {0.0f, 0.0f, 0.5f, 0.5f * kWidth / kHeight};
  map->cullingMask = 1u << 3;
  MeshBuilder block;  // a turned block beside the box, to show its walls would they draw
  block.SetTransform(glm::rotate(Mat4(1.0f), glm::radians(25.0f), Vec3(0, 1, 0)));
  block.Box({0, 0.75f, 0}, {1.5f, 1.5f, 3.0f}, Color(0.2f, 0.7f, 0.3f, 1));
  Place("Turned block", block.Build("Turned block"), Material::Create(ShaderKind::Lit, Color(1, 1, 1, 1)), {3, 0, 1});
  std::vector<MeshRenderer*> scenery;
  for (const char* name : {"Ground", "Red box", "Turned block"}) {
    tw_.world().Find(name)->layer = 3;
    scenery.push_back(tw_.world().Find(name)->GetComponent<MeshRenderer>());
  }
  auto mapPixels = [&](bool isStatic) {
    for (MeshRenderer* r : scenery) r->staticGeometry = isStatic;
    const Frame f = Draw(1);
    const Rect r = map->pixelRect();
    std::vector<uint8_t> out;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      const uint8_t* row = &f.rgba[(static_cast<size_t>(f.height - 1 - y) * f.width + static_cast<size_t>(r.x)) * 4];
      out.insert(out.end(), row, row + static_cast<size_t>(r.width) * 4);
    }
    return out;
  };
  const std::vector<uint8_t> whole = mapPixels(false);
  const std::vector<uint8_t> facing = mapPixels(true);
  ASSERT_FALSE(whole.empty());
  EXPECT_TRUE(whole == facing);
  EXPECT_EQ(mapPixels(false), whole);  // and back
}

// A see-through box around the red box: gone at opacity 0 (the ground under it shows,
// the ground around it untouched), half its pixels at 0.5; other cameras see it whole.
TEST_F(RenderSceneTest, FadeVolumeThinsOutWhatLiesInsideItForItsCameraOnly) {
  const Frame plain = Draw(2);
  FadeVolume volume;
  volume.worldToBox = glm::inverse(glm::scale(glm::translate(Mat4(1.0f), {0, 1.05f, 0}), Vec3(2.4f, 1.9f, 2.4f)));
  const Vec3 top = Screen({0, 2, 0}), beside = Screen({0, 0, -3});
  struct Case {
    float opacity, minRed, maxRed;
  } cases[] = {{0.0f, -0.05f, 0.05f}, {0.5f, 0.25f, 0.75f}, {1.0f, 0.95f, 1.0f}};
  for (const Case& c : cases) {
    volume.opacity = c.opacity;
    camera_->fadeVolumes = {volume};
    const Frame f = Draw(2);
    if (c.opacity == 0.5f) Save(f, "render_fade_volume.png");
    // How far the patch has gone from the ground's grey to the box's red.
    const float redness = (f.At(top).r - f.At(top).g) / (plain.At(top).r - plain.At(top).g);
    EXPECT_GE(redness, c.minRed) << c.opacity;
    EXPECT_LE(redness, c.maxRed) << c.opacity;
    EXPECT_NEAR(f.At(beside).luma(), plain.At(beside).luma(), 0.02f) << c.opacity;
  }
  camera_->fadeVolumes.clear();
  const Frame after = Draw(2);
  EXPECT_NEAR(after.At(top).r, plain.At(top).r, 0.02f);
}

// The window gets the finished frame pixel for pixel: what a screenshot saves is what was shown.
TEST_F(RenderSceneTest, TheWindowShowsTheFinishedFrameUnchanged) {
  Frame f = Draw(2);
  renderer_->BlitToWindow(f.width, f.height);
  std::vector<uint8_t> shown(f.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  glReadBuffer(GL_BACK);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, f.width, f.height, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
  int differing = 0;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      const uint8_t* a = &f.rgba[(static_cast<size_t>(f.height - 1 - y) * f.width + x) * 4];  // read back top-down
      const uint8_t* b = &shown[(static_cast<size_t>(y) * f.width + x) * 4];
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) ++differing;
    }
  EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace vantor
