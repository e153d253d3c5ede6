/*
 * Checks that a TestWorld leaves nothing behind for the next one, though much of the engine's
 * state is static. A first world in an inner scope changes input, screen, audio, render, atlas,
 * log and time settings and is destroyed; a second is then built and compared with the defaults.
 * Values drawn in the first world are kept outside its scope, to show that the random sequence
 * starts over as well. Both worlds must therefore draw in the same order: one Random::value(),
 * then one Burst.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/IconRasterizer.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/UiAtlas.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

using testing::TestWorld;

// Particles of one burst from a fresh emitter, to compare between worlds.
std::vector<Vec3> Burst(TestWorld& tw) {
  auto* emitter = tw.Create("Emitter")->AddComponent<ParticleSystem>();
  emitter->main.startSpeed = {1.0f, 8.0f};
  // With no steady rate the burst is the sole source of particles, and the speed range of 1 to 8
  // makes their velocities depend on the random draws.
  emitter->emission.rateOverTime = 0.0f;
  emitter->emission.bursts.push_back({0.0f, 8, 1, 0.01f});
  emitter->Play();
  tw.StepFrames(2);
  std::vector<Vec3> velocities;
  for (const Particle& p : emitter->particles()) velocities.push_back(p.velocity);
  return velocities;
}

// Everything a test or a game can change in the engine's statics, changed in one
// world: the next one must see none of it.
TEST(TestWorld, ASecondWorldStartsClean) {
  std::vector<Vec3> firstBurst;
  float firstDraw = 0.0f;
  int defaultQuality = 0;
  uint32_t usedGeneration = 0;
  {
    TestWorld tw;
    firstDraw = Random::value();
    firstBurst = Burst(tw);
    defaultQuality = QualitySettings::GetQualityLevel();
    Layers::SetName(8, "Cars");
    Input::QueueKey(Key::W, true);
    tw.StepFrames(1);
    // Proves that the key really was down here; otherwise finding it up in the second world would
    // show nothing.
    ASSERT_TRUE(Input::GetKey(Key::W));
    Screen::SetSize(640, 480);
    Screen::dpi = 200.0f;
    Screen::fullScreen = true;
    Screen::fullScreenHandler = [](bool) {};
    AudioListener::pause = true;
    AudioListener::volume = 0.25f;
    RenderSettings::fog = true;
    RenderSettings::ambientLight = {1, 0, 0, 1};
    // Picks a level that differs from the default whatever that is: 0 becomes 1, any other becomes
    // 0.
    QualitySettings::SetQualityLevel(defaultQuality == 0 ? 1 : 0);
    TextInput::BeginCapture();
    TextInput::QueueText("typed");
    IconRasterizer::Shared().Register("dot", {{IconLayer::Add, 1.0f, [](Vec2 p) { return glm::length(p) - 0.5f; }}});
    UiAtlas::Region region;
    UiAtlas::Shared().Allocate(300, 300, region);
    usedGeneration = UiAtlas::Shared().generation();
    Log::SetQuiet(false);
    Log::SetListener([](LogLevel, std::string_view) {});
    // Set after the last StepFrames, so the burst above was not made with a stopped clock.
    Time::timeScale = 0.0f;
  }

  TestWorld tw;
  EXPECT_EQ(Layers::LayerToName(8), "");
  EXPECT_EQ(Layers::LayerToName(0), "Default");
  EXPECT_FALSE(Input::GetKey(Key::W));
  EXPECT_EQ(Screen::width, 1920);
  EXPECT_EQ(Screen::height, 1080);
  // The safe area was not set directly: it has to match the restored size.
  EXPECT_EQ(Screen::safeArea.width, 1920.0f);
  EXPECT_EQ(Screen::dpi, 96.0f);
  EXPECT_FALSE(Screen::fullScreen);
  EXPECT_EQ(Screen::fullScreenHandler, nullptr);
  EXPECT_FALSE(AudioListener::pause);
  EXPECT_EQ(AudioListener::volume, 1.0f);
  EXPECT_FALSE(RenderSettings::fog);
  EXPECT_EQ(RenderSettings::ambientLight, Color(0.42f, 0.45f, 0.52f, 1.0f));
  EXPECT_EQ(QualitySettings::GetQualityLevel(), defaultQuality);
  EXPECT_FALSE(TextInput::capturing());
  EXPECT_TRUE(TextInput::Take().empty());
  EXPECT_EQ(IconRasterizer::Shared().count(), 0);
  EXPECT_FALSE(IconRasterizer::Shared().Find("dot").has_value());
  EXPECT_EQ(UiAtlas::Shared().size(), UiAtlas::kInitialSize);
  // The generation is the one value that must not go back to its start. It keeps rising across
  // worlds, so a region placed under an older generation can be told from a current one.
  EXPECT_GT(UiAtlas::Shared().generation(), usedGeneration) << "regions placed before are drawn again";
  EXPECT_EQ(Time::timeScale, 1.0f);
  // Must be read before the Burst below, which steps two frames.
  EXPECT_EQ(Time::frameCount, 0);
  EXPECT_EQ(World::Current(), &tw.world());
  EXPECT_EQ(&SettingsStore::Current(), &tw.store());
  EXPECT_EQ(Random::value(), firstDraw) << "the same seed draws the same numbers";
  EXPECT_EQ(Burst(tw), firstBurst) << "emitters draw the same particles as in the first world";
  // Two empty bursts would compare equal too, so this keeps the check above meaningful.
  EXPECT_FALSE(firstBurst.empty());
}

}  // namespace
}  // namespace vantor
