/*
 * Checks the play state, clock and gain of AudioSource by stepping a world at 60 frames a second,
 * without opening a sound device in the tests themselves. Play, Pause, Stop and activation change
 * the state at once, while the clock and the output gain move on when a frame is stepped. Expected
 * times come from Clock(), which allows for the frame in which a source starts. The gain tests
 * step a single frame after Play and compare the product of volume, mute, listener and distance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vantor {
namespace {

using testing::MakeSource;
using testing::MakeTone;
constexpr float kDt = 1.0f / 60.0f;

// The clock starts in the frame after Play, so after n frames it reads (n - 1) frames.
float Clock(int frames, float pitch = 1.0f) { return static_cast<float>(frames - 1) * kDt * pitch; }

TEST(AudioSource, StoppedSourceReportsNotPlaying) {
  testing::TestWorld tw(kDt);
  AudioSource* s = MakeSource(tw, MakeTone(1.0f));
  tw.StepFrames(3);
  EXPECT_FALSE(s->isPlaying());
  s->Play();
  tw.StepFrames(10);
  EXPECT_TRUE(s->isPlaying());
  // Ten frames after Play the clock reads 9/60 = 0.15 s. Stop, unlike Pause, sets it back to 0.
  EXPECT_NEAR(s->time(), Clock(10), 1e-4f);
  s->Stop();
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST(AudioSource, OneShotEndsWithItsClipWhileALoopKeepsPlaying) {
  testing::TestWorld tw(kDt);
  AudioSource* once = MakeSource(tw, MakeTone(0.5f), "once");
  AudioSource* looping = MakeSource(tw, MakeTone(0.5f), "looping");
  looping->loop = true;
  once->Play();
  looping->Play();
  tw.StepFrames(30);  // 29 frames of clock: just short of the end
  EXPECT_TRUE(once->isPlaying());
  // The clock goes from 29/60 = 0.483 s to 31/60 = 0.517 s, past the end of the 0.5 s clip.
  tw.StepFrames(2);
  EXPECT_FALSE(once->isPlaying());
  tw.StepFrames(150);
  EXPECT_TRUE(looping->isPlaying());
  // 30 + 2 + 150 = 182 frames since Play, a clock of 181/60 = 3.017 s; after six full rounds of
  // 0.5 s, 0.017 s are left.
  EXPECT_NEAR(looping->time(), std::fmod(Clock(182), 0.5f), 1e-3f);
  EXPECT_EQ(tw.world().GetSystem<AudioSystem>()->activeSourceCount(), 1);
}

TEST(AudioSource, PauseHoldsThePositionAndUnPauseContinues) {
  testing::TestWorld tw(kDt);
  AudioSource* s = MakeSource(tw, MakeTone(2.0f));
  s->Play();
  tw.StepFrames(11);
  s->Pause();
  tw.StepFrames(20);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(s->isPaused());
  // The 20 frames spent paused add nothing: the clock still reads 10/60 s.
  EXPECT_NEAR(s->time(), Clock(11), 1e-4f);
  s->UnPause();
  tw.StepFrames(5);
  EXPECT_TRUE(s->isPlaying());
  // Resuming costs no starting frame as Play does: 10 frames before the pause and 5 after it make
  // 15/60 s, which is Clock(16).
  EXPECT_NEAR(s->time(), Clock(16), 1e-4f);
  s->Play();  // starts over
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST(AudioSource, ListenerPauseStopsProgressAndResumeContinues) {
  struct Case {
    bool ignoreListenerPause;
    float heldFrames;  // frames of clock gained while the listener is paused
  };
  for (Case c : {Case{false, 0.0f}, Case{true, 20.0f}}) {
    testing::TestWorld tw(kDt);
    AudioSource* s = MakeSource(tw, MakeTone(3.0f));
    s->ignoreListenerPause = c.ignoreListenerPause;
    s->Play();
    tw.StepFrames(11);
    AudioListener::pause = true;
    tw.StepFrames(20);
    EXPECT_TRUE(s->isPlaying()) << "a paused listener holds sources, it does not stop them";
    // 11 frames after Play are 10 of clock. A source that ignores the listener's pause gains the
    // 20 held frames as well and reads 30/60 s, the other stays at 10/60 s.
    EXPECT_NEAR(s->time(), (10.0f + c.heldFrames) * kDt, 1e-4f);
    AudioListener::pause = false;
    tw.StepFrames(10);
    EXPECT_NEAR(s->time(), (20.0f + c.heldFrames) * kDt, 1e-4f);
  }
}

TEST(AudioSource, ClockFollowsRealTimeAndPitch) {
  struct Case {
    float pitch, timeScale;
  };
  for (Case c : {Case{1.0f, 0.0f}, Case{2.0f, 1.0f}, Case{0.5f, 1.0f}, Case{0.0f, 1.0f}}) {
    testing::TestWorld tw(kDt);
    Time::timeScale = c.timeScale;  // a stopped game clock leaves sound running
    AudioSource* s = MakeSource(tw, MakeTone(5.0f));
    s->pitch = c.pitch;
    s->Play();
    tw.StepFrames(31);
    // 30 frames of clock are 0.5 s at pitch 1, 1 s at pitch 2 and 0.25 s at pitch 0.5; at pitch 0
    // the position stays at 0.
    EXPECT_NEAR(s->time(), Clock(31, c.pitch), 1e-4f) << "pitch " << c.pitch << " time scale " << c.timeScale;
  }
}

TEST(AudioSource, ActivationDrivesPlayOnAwakeAndStops) {
  testing::TestWorld tw(kDt);
  GameObject* object = tw.Create("speaker");
  // Inactive while it is put together: the source starts by itself on activation, and by then its
  // clip and loop must be set.
  object->SetActive(false);
  auto* s = object->AddComponent<AudioSource>();
  s->clip = MakeTone(1.0f);
  s->loop = true;
  object->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  tw.StepFrames(5);
  object->SetActive(false);
  EXPECT_FALSE(s->isPlaying());
  s->SetEnabled(true);
  // Activating again starts the source once more without a call to Play.
  object->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
  // Disabling the component alone stops it too, with its object still active.
  s->SetEnabled(false);
  EXPECT_FALSE(s->isPlaying());
}

TEST(AudioSource, ChangingTheClipStopsAndPlayingWhileInactiveWarnsOnce) {
  testing::TestWorld tw(kDt);
  AudioSource* s = MakeSource(tw, MakeTone(1.0f));
  s->Play();
  tw.StepFrames(2);
  // A different clip of the same length: the source must notice the exchange itself, not a change
  // in duration. It does so in the next frame.
  s->clip = MakeTone(1.0f, 880.0f);
  tw.StepFrames(1);
  EXPECT_FALSE(s->isPlaying());

  std::vector<std::string> warnings;
  Log::SetListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Warning) warnings.emplace_back(line);
  });
  s->gameObject().SetActive(false);
  // Both calls are refused and leave the source stopped, but the second adds no warning, so a game
  // that calls Play each frame does not flood the log.
  s->Play();
  s->Play();
  Log::SetListener(nullptr);
  EXPECT_FALSE(s->isPlaying());
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("source"), std::string::npos);
}

TEST(AudioSource, SpatialBlendMixesFlatAndDistanceLevels) {
  struct Case {
    float blend;
    Vec3 position;
    float expected;
  };
  // Listener at (0, 0, 10) facing +Z; the level falls as minDistance / distance.
  const Case cases[] = {
      {0.0f, {0, 0, 20}, 1.0f},   {1.0f, {0, 0, 20}, 0.1f},     {0.5f, {0, 0, 20}, 0.55f},
      {1.0f, {0, 0, 10.5f}, 1.0f}, {1.0f, {0, 0, 1010}, 0.002f}, {1.0f, {4, 0, 13}, 0.2f},
  };
  // The gain mixes 1 and the distance level by the blend: at z 20 the distance is 10 and the level
  // 0.1, so half blend gives 0.5 + 0.05 = 0.55. At distance 0.5 the level is held at 1. At
  // distance 1000 it is 0.002 and not 0.001, as it stops falling at 500. The offset (4, 0, 3) is 5
  // away and gives 0.2.
  for (const Case& c : cases) {
    testing::TestWorld tw(kDt);
    tw.Create("camera")->AddComponent<AudioListener>()->transform().SetPosition({0, 0, 10});
    AudioSource* s = MakeSource(tw, MakeTone(1.0f));
    s->spatialBlend = c.blend;
    s->transform().SetPosition(c.position);
    s->Play();
    tw.StepFrames(1);
    EXPECT_NEAR(s->outputGain(), c.expected, 1e-4f) << "blend " << c.blend << " at z " << c.position.z;
  }
}

TEST(AudioSource, VolumeMuteAndListenerVolumeMultiply) {
  testing::TestWorld tw(kDt);
  AudioSource* s = MakeSource(tw, MakeTone(1.0f));
  s->volume = 0.5f;
  AudioListener::volume = 0.5f;
  s->Play();
  tw.StepFrames(1);
  // Source volume times listener volume: 0.5 * 0.5.
  EXPECT_NEAR(s->outputGain(), 0.25f, 1e-6f);
  s->mute = true;
  tw.StepFrames(1);
  EXPECT_FLOAT_EQ(s->outputGain(), 0.0f);
  s->mute = false;
  s->volume = 7.0f;  // out of range: clamped
  AudioListener::volume = 1.0f;
  tw.StepFrames(1);
  // The volume of 7 counts as 1, so the gain does not exceed full level. Reaching it also shows
  // that lifting the mute takes effect within a frame.
  EXPECT_FLOAT_EQ(s->outputGain(), 1.0f);
}

}  // namespace
}  // namespace vantor
