/*
 * Tests how the engine sound turns the car's speed and throttle into the volumes and pitch of
 * seven loops. EngineFixture supplies silent clips for two engines and an input callback that
 * returns its own record, so a test changes the record and steps a frame to get a new driving
 * state. Mix is also called directly to check the formulas apart from playback. The other tests
 * look at the audio sources, which are made on the first driven frame and used again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "game/car/VantorEngineSound.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

// The sound is one second of silence; the tests tell the loops apart by name alone.
std::shared_ptr<AudioClip> Clip(const std::string& name) {
  return std::make_shared<AudioClip>(name, 1, 8000, std::vector<int16_t>(8000, 0));
}

// Two engines with their seven loops each; the test sets what the car does.
struct EngineFixture {
  testing::TestWorld tw;
  VantorEngineSound* sound = nullptr;
  // Starts as a driven car at rest, with the first engine in use.
  EngineSoundInput in{true, 0.0f, 0.0f, 0};

  EngineFixture() {
    sound = tw.Create("Car")->AddComponent<VantorEngineSound>();
    for (int engine = 0; engine < 2; ++engine) {
      // Ends up as the suffix of each clip name, so a name shows which engine a source is playing.
      const std::string e = std::to_string(engine);
      sound->engineHighOnClips.push_back(Clip("high_on_" + e));
      sound->engineHighOffClips.push_back(Clip("high_off_" + e));
      sound->engineMedOnClips.push_back(Clip("med_on_" + e));
      sound->engineMedOffClips.push_back(Clip("med_off_" + e));
      sound->engineLowOnClips.push_back(Clip("low_on_" + e));
      sound->engineLowOffClips.push_back(Clip("low_off_" + e));
      sound->engineSoundIdleClips.push_back(Clip("idle_" + e));
    }
    sound->maxVehicleRPM = 4000.0f;
    // The callback captures this and reads the record anew on each call, so later changes are
    // seen. A copied fixture would still feed from the original, so keep it where it was built.
    sound->input = [this] { return in; };
  }
  // The speed at which the simulated engine turns at `rpm`.
  float SpeedFor(float rpm) const {
    // Works the rpm formula backwards: takes off the idle speed, undoes the scale, then turns
    // revolutions per minute into distance per second through the wheel's circumference.
    return (rpm - sound->idleRPM) / sound->speedScale * (2.0f * math::kPi * sound->radius) / 60.0f;
  }
};

TEST(VantorEngineSound, BandWeightsAndPitchFollowTheEngineSpeed) {
  EngineFixture f;
  struct Case {
    float rpm;
    float low, medium, high, idle, pitch;
  };
  // The full volume by which the band weights are scaled.
  const float v = 0.85f;
  // With r = rpm / 4000, the rows below half way follow low = 2r and medium = 3r - 0.5. From half
  // way on they follow low = 1 - 0.75r and medium = 1 - 0.5r, so at r = 0.5 low is 0.625. Idle is
  // 1 - r and pitch 0.75 + r in all rows, with r held at 1 for 9000.
  const Case cases[] = {
      // Standstill at a quarter of the top: half the low band, a quarter of the medium.
      {1000.0f, 0.5f * v, 0.25f * v, 0.0f, 0.85f * 0.75f, 1.0f},
      // Just below half way the first formula holds (both near full)...
      {1999.0f, 0.9995f * v, 0.99925f * v, 0.0f, 0.85f * (1 - 1999.0f / 4000), 0.75f + 1999.0f / 4000},
      // ...and at half way the weights jump to the second one.
      {2000.0f, 0.625f * v, 0.75f * v, 0.0f, 0.85f * 0.5f, 1.25f},
      {4000.0f, 0.25f * v, 0.5f * v, v, 0.0f, 1.75f},
      {9000.0f, 0.25f * v, 0.5f * v, v, 0.0f, 1.75f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rpm);
    const EngineSoundMix m = f.sound->Mix(f.SpeedFor(c.rpm));
    // The reported rpm is not capped: 9000 comes back as 9000, although its weights and pitch
    // equal those of 4000.
    EXPECT_NEAR(m.rpm, c.rpm, 0.05f);
    EXPECT_NEAR(m.low, c.low, 1e-3f);
    EXPECT_NEAR(m.medium, c.medium, 1e-3f);
    EXPECT_NEAR(m.high, c.high, 1e-3f);
    EXPECT_NEAR(m.idle, c.idle, 1e-3f);
    EXPECT_NEAR(m.pitch, c.pitch, 1e-3f);
  }
}

TEST(VantorEngineSound, BrokenTuningGivesNoNaN) {
  EngineFixture f;
  // As a divisor, 0 has no usable ratio and -100 gives one of the wrong sign; both must end at the
  // top pitch.
  for (float maxRpm : {0.0f, -100.0f}) {
    f.sound->maxVehicleRPM = maxRpm;
    const EngineSoundMix m = f.sound->Mix(12.0f);
    for (float value : {m.low, m.medium, m.high, m.idle, m.pitch}) EXPECT_TRUE(std::isfinite(value)) << maxRpm;
    EXPECT_FLOAT_EQ(m.pitch, f.sound->maxEngineSoundPitch);  // counts as flat out
  }
  f.sound->maxVehicleRPM = 4000.0f;
  // A zero radius means a zero circumference, the divisor when speed is turned into revolutions.
  f.sound->radius = 0.0f;
  const EngineSoundMix m = f.sound->Mix(12.0f);
  EXPECT_TRUE(std::isfinite(m.pitch));
  EXPECT_TRUE(std::isfinite(m.low));
}

TEST(VantorEngineSound, CreatedOnTheFirstDriveAndSilentWhileNotDriven) {
  EngineFixture f;
  f.in.controlled = false;
  f.tw.StepFrames(2);
  EXPECT_FALSE(f.sound->isCreatedEngineSound);
  f.in.controlled = true;
  f.tw.StepFrames(1);
  ASSERT_TRUE(f.sound->isCreatedEngineSound);
  const std::vector<AudioSource*> sources = f.sound->sources();
  ASSERT_EQ(sources.size(), 7u);
  for (AudioSource* s : sources) {
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_TRUE(s->loop);
    EXPECT_FLOAT_EQ(s->spatialBlend, 0.99f);
    // Hanging under the car's transform makes the sources move along with it.
    EXPECT_EQ(s->transform().parent(), &f.sound->transform());
  }
  EXPECT_EQ(f.sound->engineSoundIdle->gameObject().name, "EngineIdle");
  f.in.controlled = false;
  f.tw.StepFrames(1);
  for (AudioSource* s : sources) EXPECT_FALSE(s->isPlaying());
  // The next drive uses the same seven.
  f.in.controlled = true;
  f.tw.StepFrames(1);
  // Compares the pointers themselves, so it shows that the sources were started again and not
  // replaced by new ones.
  EXPECT_EQ(f.sound->sources(), sources);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
}

TEST(VantorEngineSound, LettingGoOfTheStickMovesTheBandsToTheOffLoops) {
  EngineFixture f;
  f.in.speed = 10.0f;
  f.in.throttle = 1.0f;
  f.tw.StepFrames(1);
  VantorEngineSound& s = *f.sound;
  // Kept from the driven frame. Only the throttle changes afterwards, so the Off loops must take
  // over these very volumes and this pitch.
  const float low = s.engineLowOn->volume, medium = s.engineMedOn->volume, pitch = s.engineLowOn->pitch;
  EXPECT_GT(low, 0.0f);
  EXPECT_FLOAT_EQ(s.engineLowOff->volume, 0.0f);
  f.in.throttle = 0.0f;
  f.tw.StepFrames(1);
  EXPECT_FLOAT_EQ(s.engineLowOn->volume, 0.0f);
  EXPECT_FLOAT_EQ(s.engineMedOn->volume, 0.0f);
  EXPECT_FLOAT_EQ(s.engineLowOff->volume, low);
  EXPECT_FLOAT_EQ(s.engineMedOff->volume, medium);
  EXPECT_FLOAT_EQ(s.engineLowOff->pitch, pitch);
}

TEST(VantorEngineSound, PlaysTheEngineOfTheCarInUse) {
  EngineFixture f;
  f.tw.StepFrames(1);
  EXPECT_EQ(f.sound->engineLowOn->clip->name(), "low_on_0");
  // A match in the second car: its own engine, not the first car's.
  f.in.engineIndex = 1;
  f.tw.StepFrames(1);
  EXPECT_EQ(f.sound->EngineSoundIndex, 1);
  for (AudioSource* s : f.sound->sources()) {
    EXPECT_NE(s->clip->name().find("_1"), std::string::npos) << s->clip->name();
    EXPECT_TRUE(s->isPlaying());
  }
  // An index outside the lists falls back to the first engine instead of reading past them.
  f.in.engineIndex = 7;
  f.tw.StepFrames(1);
  EXPECT_EQ(f.sound->engineSoundIdle->clip->name(), "idle_0");
  f.in.engineIndex = -1;
  f.tw.StepFrames(1);
  EXPECT_EQ(f.sound->engineHighOn->clip->name(), "high_on_0");
}

TEST(VantorEngineSound, FartherCarsAreQuieter) {
  EngineFixture near;
  near.tw.Create("Listener")->AddComponent<AudioListener>();
  near.sound->transform().SetPosition({0, 0, 20});
  near.tw.StepFrames(2);
  const float nearGain = near.sound->engineSoundIdle->outputGain();
  // The input stays the same, so moving from 20 to 140 units away is what lowers the gain. The
  // idle loop is measured because it is the one that sounds in a car at rest.
  near.sound->transform().SetPosition({0, 0, 140});
  near.tw.StepFrames(2);
  const float farGain = near.sound->engineSoundIdle->outputGain();
  EXPECT_GT(nearGain, 0.0f);
  EXPECT_LT(farGain, nearGain * 0.4f);
}

}  // namespace
}  // namespace vantor::game
