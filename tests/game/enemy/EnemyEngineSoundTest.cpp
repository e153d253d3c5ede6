#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/car/VantorEngineSound.h"
#include "game/presentation/PauseMenu.h"
#include "game/sound/EngineSoundSlots.h"
#include "tests/game/GameFixture.h"
#include "tests/game/enemy/EnemyFixture.h"

namespace vantor::game {
namespace {

VantorEngineSound& EngineOf(GameObject& car) {
  auto* engine = car.GetComponent<VantorEngineSound>();
  EXPECT_NE(engine, nullptr);
  return *engine;
}

bool Plays(const VantorEngineSound& engine) {
  if (!engine.isCreatedEngineSound) return false;
  const auto all = engine.sources();
  return std::all_of(all.begin(), all.end(), [](const AudioSource* s) { return s && s->isPlaying(); });
}

// A floor of enemy cars heard from a listener at the origin.
struct EngineField : EnemyFixture {
  EngineField() { tw.Create("Ears")->AddComponent<AudioListener>(); }
  AudioSystem& audio() { return *tw.world().GetSystem<AudioSystem>(); }
  // A car without routes: it stands where it is put.
  GameObject* StandingEnemy(const Vec3& at) { return Enemy(at, TestTemplate({})); }
};

TEST(EnemyEngineSound, PitchAndLevelFollowTheCarsSpeed) {
  EngineField f;
  VantorEngineSound& engine = EngineOf(*f.Enemy({-20, 0, -20}));
  auto& vehicle = *engine.gameObject().GetComponent<EnemyVehicle>();
  f.tw.StepFrames(3);
  ASSERT_TRUE(Plays(engine));
  for (AudioSource* s : engine.sources()) {
    EXPECT_TRUE(s->loop);
    EXPECT_GT(s->spatialBlend, 0.9f);
    EXPECT_FLOAT_EQ(s->minDistance, 16.0f);
  }
  const float standingPitch = engine.Mix(0.0f).pitch;
  // On its route at speed and on the throttle: higher pitch, the loops under load.
  f.tw.StepSeconds(2.0f);
  ASSERT_GT(vehicle.currentSpeed(), 5.0f);
  EXPECT_FLOAT_EQ(vehicle.throttle(), 1.0f);
  const EngineSoundMix mix = engine.Mix(engine.currentSpeed);
  EXPECT_FLOAT_EQ(engine.currentSpeed, vehicle.currentSpeed());
  EXPECT_GT(mix.pitch, standingPitch + 0.2f);
  EXPECT_FLOAT_EQ(engine.engineMedOn->pitch, mix.pitch);
  EXPECT_FLOAT_EQ(engine.engineMedOn->volume, mix.medium);
  EXPECT_FLOAT_EQ(engine.engineMedOff->volume, 0.0f);
  EXPECT_LT(engine.engineSoundIdle->volume, 0.85f * 0.75f);  // the idle fades as it speeds up
  // A standing car with nowhere to go coasts at idle pitch.
  VantorEngineSound& still = EngineOf(*f.StandingEnemy({5, 0, 5}));
  f.tw.StepFrames(3);
  ASSERT_TRUE(Plays(still));
  EXPECT_FLOAT_EQ(still.engineLowOn->volume, 0.0f);
  EXPECT_GT(still.engineLowOff->volume, 0.0f);
  EXPECT_FLOAT_EQ(still.engineLowOff->pitch, standingPitch);
}

TEST(EnemyEngineSound, FartherCarsAreQuieterAndOnlyTheNearestPlay) {
  EngineField f;
  std::vector<VantorEngineSound*> engines;
  for (float z : {40.0f, 10.0f, 30.0f, 60.0f, 20.0f, 50.0f}) engines.push_back(&EngineOf(*f.StandingEnemy({0, 0, z})));
  const int voicesBefore = AudioDevice::voicesInUse();
  f.tw.StepFrames(3);
  const int slots = EngineSoundSlots::Of(f.tw.world()).capacity();
  ASSERT_EQ(slots, 4) << "the device leaves room for four";
  // The four nearest (10, 20, 30, 40) play, the two farthest have made no sources at all.
  const bool expected[] = {true, true, true, false, true, false};
  for (size_t i = 0; i < engines.size(); ++i) EXPECT_EQ(Plays(*engines[i]), expected[i]) << i;
  EXPECT_FALSE(engines[3]->isCreatedEngineSound);
  EXPECT_EQ(EngineSoundSlots::Of(f.tw.world()).audibleCount(), slots);
  if (AudioDevice::maxVoices() > 0) {
    EXPECT_LE(AudioDevice::voicesInUse(), voicesBefore + slots * 7);
  }
  // Same loops, same volume: the level falls with the distance beyond 16 units.
  const float at10 = engines[1]->engineSoundIdle->outputGain(), at40 = engines[0]->engineSoundIdle->outputGain();
  EXPECT_GT(at10, 0.0f);
  EXPECT_NEAR(at40 / at10, 16.0f / 40.0f, 0.02f);
  // The farthest car comes close: it takes the slot of the one now farthest, whose loops stop.
  engines[3]->transform().SetPosition({0, 0, 5});
  f.tw.StepFrames(2);
  EXPECT_TRUE(Plays(*engines[3]));
  EXPECT_FALSE(Plays(*engines[0]));
  // Two cars about as far as each other do not trade the slot back and forth.
  engines[0]->transform().SetPosition({0, 0, 29});
  f.tw.StepFrames(2);
  EXPECT_TRUE(Plays(*engines[2]));
  EXPECT_FALSE(Plays(*engines[0]));
}

TEST(EnemyEngineSound, DeathStopsTheLoopsAndReleasesThemWithTheCar) {
  EngineField f;
  f.tw.StepFrames(2);
  const int sourcesBefore = f.audio().activeSourceCount();
  const size_t sourceObjectsBefore = f.tw.world().FindObjectsOfType<AudioSource>(true).size();
  const auto playingLoops = [&] {
    int n = 0;
    for (auto* engine : f.tw.world().FindObjectsOfType<VantorEngineSound>(true))
      if (engine->isCreatedEngineSound)
        for (AudioSource* s : engine->sources()) n += s->isPlaying();
    return n;
  };
  const int voicesBefore = AudioDevice::voicesInUse();
  std::vector<GameObject*> field;
  for (int i = 0; i < 6; ++i) field.push_back(f.StandingEnemy({static_cast<float>(i * 5), 0, 10}));
  // Forty deaths, each replaced at once, as the director does.
  for (int death = 0; death < 40; ++death) {
    f.tw.StepFrames(2);
    EXPECT_EQ(playingLoops(), 4 * 7) << death;
    auto& entity = *field.front()->GetComponent<EnemyEntity>();
    VantorEngineSound& engine = EngineOf(*field.front());
    const bool played = Plays(engine);
    entity.Die();
    f.tw.StepFrames(1);
    if (played) {
      for (AudioSource* s : engine.sources()) EXPECT_FALSE(s->isPlaying()) << death;
    }
    EXPECT_FALSE(EngineSoundSlots::Of(f.tw.world()).holds(engine));
    field.erase(field.begin());
    field.push_back(f.StandingEnemy({static_cast<float>(death % 6 * 5), 0, 10}));
  }
  f.tw.StepFrames(2);
  EXPECT_EQ(EngineSoundSlots::Of(f.tw.world()).audibleCount(), 4);
  for (GameObject* car : field) car->GetComponent<EnemyEntity>()->Die();
  f.tw.StepSeconds(1.0f);  // the shrinking cars are gone, their last shots over
  EXPECT_EQ(f.tw.world().FindObjectsOfType<VantorEngineSound>(true).size(), 0u);
  EXPECT_EQ(f.tw.world().FindObjectsOfType<AudioSource>(true).size(), sourceObjectsBefore);
  EXPECT_EQ(f.audio().activeSourceCount(), sourcesBefore);
  EXPECT_EQ(AudioDevice::voicesInUse(), voicesBefore);
  EXPECT_EQ(EngineSoundSlots::Of(f.tw.world()).audibleCount(), 0);
}

TEST(EnemyEngineSound, APausedMatchSilencesTheFieldsEngines) {
  GameFixture f(6);
  f.tw.StepFrames(2);
  f.StartMatch();
  f.tw.StepSeconds(1.5f);
  // The enemies' engines and the player's.
  std::vector<VantorEngineSound*> field;
  for (auto* engine : f.tw.world().FindObjectsOfType<VantorEngineSound>())
    if (Plays(*engine)) field.push_back(engine);
  ASSERT_TRUE(std::any_of(field.begin(), field.end(), [](auto* e) { return e->nearestOnly; }));
  ASSERT_TRUE(std::any_of(field.begin(), field.end(), [](auto* e) { return !e->nearestOnly; }));
  const auto loudest = [&] {
    float gain = 0.0f;
    for (VantorEngineSound* e : field)
      for (AudioSource* s : e->sources()) gain = std::max(gain, s->outputGain());
    return gain;
  };
  EXPECT_GT(loudest(), 0.0f);
  PauseMenu::Instance->Pause();
  f.tw.StepFrames(2);
  EXPECT_EQ(loudest(), 0.0f);
  PauseMenu::Instance->Resume();
  f.tw.StepFrames(2);
  EXPECT_GT(loudest(), 0.0f);
}

}  // namespace
}  // namespace vantor::game
