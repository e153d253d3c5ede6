/*
 * Runs audio sources against the different outputs of AudioDevice: loopback, silent and, where
 * OpenAL's null driver is selected, a real device. Each test opens an output first, then builds a
 * world whose stepped frames move the source clocks and hand voices to playing sources. What is
 * heard is measured by rendering the loopback output into a buffer; the rest is read from
 * voicesInUse() and the sources' own state. Clips made later, on another thread, are tested
 * against the same frame loop.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vantor {
namespace {

using testing::MakeSource;
using testing::MakeTone;

// Each test chooses its output; the next test starts from the default again.
class AudioDeviceTest : public ::testing::Test {
 protected:
  // Runs after the test body has returned, so a TestWorld local to the body and its sources are
  // gone before the device closes.
  void TearDown() override { AudioDevice::Close(); }
};

// Root mean square level of each channel. both() averages the power of the two, not their levels:
// left 0.3 and right 0.4 give sqrt(0.5 * 0.25), about 0.354.
struct Levels {
  float left, right;
  float both() const { return std::sqrt(0.5f * (left * left + right * right)); }
};

// Mixes a moment to let level changes settle, then measures the next stretch.
Levels Render() {
  // Left and right samples alternate, so 2 * 4096 floats hold 4096 per channel, which is the
  // divisor below. The second render overwrites the first, whose samples may still contain a level
  // on its way to the new value.
  std::vector<float> buffer(2 * 4096);
  AudioDevice::RenderLoopback(buffer);
  AudioDevice::RenderLoopback(buffer);
  double l = 0, r = 0;
  for (size_t i = 0; i < buffer.size(); i += 2) {
    l += buffer[i] * buffer[i];
    r += buffer[i + 1] * buffer[i + 1];
  }
  return {static_cast<float>(std::sqrt(l / 4096)), static_cast<float>(std::sqrt(r / 4096))};
}

TEST_F(AudioDeviceTest, HeadlessOpensTheLoopbackDeviceQuietly) {
  int lines = 0;
  Log::SetListener([&](LogLevel, std::string_view) { ++lines; });
  EXPECT_EQ(AudioDevice::Open(true, false), AudioOutput::Loopback);
  // The listener captures a local by reference, so it is removed before the test ends.
  Log::SetListener(nullptr);
  EXPECT_EQ(lines, 0);
  EXPECT_GT(AudioDevice::frequency(), 0);
  EXPECT_GT(AudioDevice::maxVoices(), 0);
}

TEST_F(AudioDeviceTest, MissingSoundCardFallsBackWithOneLogLine) {
  std::vector<std::string> lines;
  Log::SetListener([&](LogLevel, std::string_view line) { lines.emplace_back(line); });
  const AudioOutput output = AudioDevice::Open(false, false, "no such sound card");
  Log::SetListener(nullptr);
  EXPECT_EQ(output, AudioOutput::Loopback);
  // The fallback may log one line and no more, even though the named device is missing and a
  // second output is opened in its place.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("no sound device"), std::string::npos) << lines[0];
}

TEST_F(AudioDeviceTest, RenderedLevelFollowsMixerPauseAndMute) {
  AudioDevice::Open(true, false);
  testing::TestWorld tw;
  auto mixer = AudioMixer::Create("Main");
  auto sfx = mixer->AddGroup("SFX");
  mixer->ExposeVolume("SFXVolume", sfx);
  AudioSource* s = MakeSource(tw, MakeTone(1.0f, 1000.0f));
  s->loop = true;
  s->outputAudioMixerGroup = sfx;
  s->Play();
  tw.StepFrames(1);
  const float full = Render().both();
  // Later levels are divided by this one, so they do not depend on the loudness of the tone; a
  // baseline near zero would make the ratios meaningless.
  ASSERT_GT(full, 0.05f);

  // The frame between the change and the render is needed: it carries mixer, pause and mute
  // changes to the playing voices.
  auto levelAfter = [&](auto change) {
    change();
    tw.StepFrames(1);
    return Render().both() / full;
  };
  // -6 dB is a gain of 10^(-6/20), about 0.501. Each change that silences the sound is followed by
  // one that restores it, so the next starts from full level.
  EXPECT_NEAR(levelAfter([&] { mixer->SetFloat("SFXVolume", -6.0f); }), 0.501f, 0.03f);
  EXPECT_LT(levelAfter([&] { mixer->SetFloat("SFXVolume", -80.0f); }), 1e-3f);
  EXPECT_NEAR(levelAfter([&] { mixer->SetFloat("SFXVolume", 0.0f); }), 1.0f, 0.03f);
  EXPECT_LT(levelAfter([&] { AudioListener::pause = true; }), 1e-3f);
  EXPECT_NEAR(levelAfter([&] { AudioListener::pause = false; }), 1.0f, 0.03f);
  EXPECT_LT(levelAfter([&] { AudioDevice::SetMuted(true); }), 1e-3f);
  EXPECT_TRUE(s->isPlaying()) << "muting the output leaves the sources as they are";
  EXPECT_NEAR(levelAfter([&] { AudioDevice::SetMuted(false); }), 1.0f, 0.03f);
}

TEST_F(AudioDeviceTest, PositionalSourcesPanTowardTheirSide) {
  struct Case {
    Vec3 position;
    float blend;
    int louder;  // -1 left, 0 even, 1 right
  };
  // The third case sits at the same place as the first but with no spatial blend: it must come out
  // even, which shows that the pan comes from the blend and not from the position alone.
  for (Case c : {Case{{5, 0, 0}, 1.0f, 1}, Case{{-5, 0, 0}, 1.0f, -1}, Case{{5, 0, 0}, 0.0f, 0}}) {
    AudioDevice::Open(true, false);
    testing::TestWorld tw;
    auto* camera = tw.Create("camera");
    camera->AddComponent<AudioListener>();
    AudioSource* s = MakeSource(tw, MakeTone(1.0f, 500.0f));
    s->loop = true;
    s->spatialBlend = c.blend;
    s->minDistance = 10.0f;  // full level, so only the direction differs
    s->transform().SetPosition(c.position);
    s->Play();
    tw.StepFrames(1);
    const Levels l = Render();
    // Runs from -1 (all left) over 0 (even) to 1 (all right); left 0.1 and right 0.3 give 0.5.
    // Multiplying by the expected side below turns both directions into one check for a positive
    // value.
    const float balance = (l.right - l.left) / (l.right + l.left);
    if (c.louder == 0)
      EXPECT_NEAR(balance, 0.0f, 0.02f);
    else
      EXPECT_GT(balance * static_cast<float>(c.louder), 0.3f) << "x " << c.position.x;
  }
}

// Frame by frame state of a small scene with pauses, mixer changes and a one-shot.
std::vector<std::string> Trace() {
  // A world of its own for each call, so every trace starts from the same clocks and settings and
  // traces can be compared line by line.
  testing::TestWorld tw;
  auto mixer = AudioMixer::Create("Main");
  auto music = mixer->AddGroup("Music");
  mixer->ExposeVolume("MusicVolume", music);
  AudioSource* theme = MakeSource(tw, MakeTone(0.4f, 220.0f, 2), "theme");
  theme->loop = true;
  theme->outputAudioMixerGroup = music;
  AudioSource* shot = MakeSource(tw, MakeTone(0.25f), "shot");
  shot->spatialBlend = 1.0f;
  shot->transform().SetPosition({3, 0, 4});
  theme->Play();
  std::vector<std::string> trace;
  std::vector<float> scratch(2 * 735);
  for (int frame = 0; frame < 90; ++frame) {
    // The changes come before the frame is stepped, so each shows in the trace line of its own
    // frame. The shot lasts 0.25 s, 15 frames at 1/60 s, and is therefore still playing when the
    // listener pauses ten frames after its start.
    if (frame == 10) shot->Play();
    if (frame == 20) AudioListener::pause = true;
    if (frame == 30) AudioListener::pause = false;
    if (frame == 40) mixer->SetFloat("MusicVolume", -12.0f);
    if (frame == 50) theme->Pause();
    if (frame == 60) theme->UnPause();
    tw.StepFrames(1);
    AudioDevice::RenderLoopback(scratch);  // sound moves on only where there is a mixer to move it
    // Five decimals hide rounding noise but not a clock that is off by a frame.
    for (AudioSource* s : {theme, shot})
      trace.push_back(fmt::format("{} {} {:.5f} {:.5f}", frame, s->isPlaying(), s->time(), s->outputGain()));
  }
  return trace;
}

TEST_F(AudioDeviceTest, BehaviourIsTheSameOnEveryOutput) {
  // The loopback trace is the reference for the other outputs. Opening another output replaces the
  // current one, which is possible here because Trace's world is already gone.
  AudioDevice::Open(true, false);
  const std::vector<std::string> loopback = Trace();
  AudioDevice::OpenSilent();
  EXPECT_EQ(Trace(), loopback) << "silent output";
  // The device part runs just where the null driver is chosen by the environment; elsewhere two
  // outputs are compared.
  if (const char* drivers = std::getenv("ALSOFT_DRIVERS"); drivers && std::string(drivers) == "null") {
    ASSERT_EQ(AudioDevice::Open(false, false), AudioOutput::Device);
    EXPECT_EQ(Trace(), loopback) << "device output";
  }
}

TEST_F(AudioDeviceTest, MoreSourcesThanVoicesStillPlayAndVoicesComeBack) {
  AudioDevice::Open(true, false);
  testing::TestWorld tw;
  const int voices = AudioDevice::maxVoices();
  auto clip = MakeTone(2.0f);
  std::vector<AudioSource*> sources;
  // Twenty sources more than there are voices: these play on by their clocks without being heard.
  for (int i = 0; i < voices + 20; ++i) {
    sources.push_back(MakeSource(tw, clip));
    sources.back()->Play();
  }
  tw.StepFrames(2);
  EXPECT_EQ(AudioDevice::voicesInUse(), voices);
  for (AudioSource* s : sources) ASSERT_TRUE(s->isPlaying());
  for (int i = 0; i < 50; ++i) sources[static_cast<size_t>(i)]->Stop();
  Destroy(&sources.back()->gameObject());
  tw.StepFrames(1);
  // 50 stopped and 1 destroyed make 51 fewer. With 256 voices, say, 276 sources were started and
  // 225 are left; that is below the limit, so each of them must hold a voice.
  EXPECT_EQ(AudioDevice::voicesInUse(), voices + 20 - 51) << "the sources left without a voice get one";
  // Just past the 2 s of the clip, so that every one-shot still running reaches its end.
  tw.StepSeconds(2.1f);
  EXPECT_EQ(AudioDevice::voicesInUse(), 0) << "finished one-shots give their voices back";
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

// A clip still being made: its source's clock runs, it takes a voice only once the
// clip is there, and then plays from where its clock has got to.
TEST_F(AudioDeviceTest, ASourceIsHeardOnceItsClipIsMadeFromWhereItsClockIs) {
  AudioDevice::Open(true, false);
  testing::TestWorld tw;
  // Declared before the clip and the thread because the maker reads it by reference. Until it is
  // set, Make() blocks on the worker while the frames below run on this thread.
  std::atomic<bool> release{false};
  auto clip = AudioClip::Later("later", [&release] {
    while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return testing::MakeTone(2.0f);
  });
  std::thread worker([&] { clip->Make(); });
  AudioSource* s = testing::MakeSource(tw, clip);
  s->loop = true;
  s->Play();
  tw.StepFrames(30);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(AudioDevice::voicesInUse(), 0);
  // The clock starts in the frame after Play, so 30 frames read 29/60 s although the clip has no
  // samples yet.
  EXPECT_NEAR(s->time(), 29.0f / 60.0f, 1e-3f);
  release = true;
  // Waiting for the thread makes sure the clip is ready before the next frame looks at it; without
  // the join, that frame might still find no clip and give out no voice.
  worker.join();
  tw.StepFrames(1);
  EXPECT_EQ(AudioDevice::voicesInUse(), 1);
  EXPECT_NEAR(s->time(), 30.0f / 60.0f, 1e-3f);
}

// Unheard (no sound device): a loop never needs its clip, a one-shot only its length.
TEST_F(AudioDeviceTest, UnheardSourcesKeepTheirClocksWithoutVoicesOrLoopingClips) {
  AudioDevice::Open(true, false);
  testing::TestWorld tw;
  tw.world().GetOrAddSystem<AudioSystem>().SetUnheard(true);
  // The test never calls Make() on either clip, so a clip that is ready later was asked for by the
  // audio system.
  auto loopClip = AudioClip::Later("loop", [] { return testing::MakeTone(0.25f); });
  auto shotClip = AudioClip::Later("shot", [] { return testing::MakeTone(0.25f); });
  AudioSource* loop = testing::MakeSource(tw, loopClip);
  loop->loop = true;
  AudioSource* shot = testing::MakeSource(tw, shotClip);
  loop->Play();
  shot->Play();
  // 40 frames are 39/60 = 0.65 s of clock, well past the 0.25 s of both clips: the one-shot has to
  // end and the loop has to wrap.
  tw.StepFrames(40);
  EXPECT_TRUE(loop->isPlaying());
  EXPECT_FALSE(shot->isPlaying());  // ended with its clip, as when heard
  EXPECT_FALSE(loopClip->ready());
  EXPECT_EQ(AudioDevice::voicesInUse(), 0);
}

// A real device lets a long clip's copy go once no voice plays it (the theme not
// playing during a match) and the clip is made again, off the main thread, when
// played again; short clips and clips still playing keep theirs.
TEST_F(AudioDeviceTest, ALongClipNothingPlaysIsLetGoAndMadeAgainWhenPlayed) {
  const char* drivers = std::getenv("ALSOFT_DRIVERS");
  if (!drivers || std::string(drivers) != "null") GTEST_SKIP() << "needs OpenAL's null output as the device";
  ASSERT_EQ(AudioDevice::Open(false, false), AudioOutput::Device);
  testing::TestWorld tw;
  // Counts how often each clip is made. Atomic because the maker may run on another thread than
  // the one that checks the counts.
  std::atomic<int> themeMade{0}, shotMade{0};
  auto theme = AudioClip::Later("theme", [&] { return ++themeMade, MakeTone(7.0f, 220.0f, 2); });  // 1.2 MB
  auto shot = AudioClip::Later("shot", [&] { return ++shotMade, MakeTone(0.5f); });
  theme->Make();
  shot->Make();
  AudioSource* first = MakeSource(tw, theme, "first");
  AudioSource* second = MakeSource(tw, theme, "second");
  AudioSource* effect = MakeSource(tw, shot, "effect");
  // Looping, so that a voice is freed by Stop and not by a clip running out while the test waits.
  for (AudioSource* s : {first, second, effect}) {
    s->loop = true;
    s->Play();
  }
  tw.StepFrames(2);
  ASSERT_EQ(AudioDevice::voicesInUse(), 3);
  // One of the theme's two sources stops and the short effect stops altogether. Neither clip may
  // go: the first is still in use, the second is too short to be worth dropping.
  first->Stop();
  effect->Stop();
  tw.StepFrames(1);
  EXPECT_TRUE(theme->ready()) << "still played by the second source";
  second->Stop();
  tw.StepFrames(1);
  EXPECT_FALSE(theme->ready());
  EXPECT_TRUE(shot->ready());
  first->Play();
  effect->Play();
  tw.StepFrames(1);
  // The clip is made again in real time on another thread, so stepping frames alone is not enough.
  // Each round sleeps 1 ms and then steps a frame in which a finished clip can get its voice; 2000
  // rounds bound the wait.
  for (int i = 0; i < 2000 && AudioDevice::voicesInUse() < 2; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    tw.StepFrames(1);
  }
  EXPECT_EQ(AudioDevice::voicesInUse(), 2);
  EXPECT_TRUE(first->isPlaying());
  // Once by the Make() above and once for the replay; the short clip kept its copy and was made a
  // single time.
  EXPECT_EQ(themeMade, 2);
  EXPECT_EQ(shotMade, 1);
  // Let go again and played at once: the clip goes while it is being made again.
  first->Stop();
  // This frame finds no voice on the theme and lets the clip go; the Play that follows asks for it
  // again. Nothing waits for the result, so the test ends with the clip possibly still in the
  // making.
  tw.StepFrames(1);
  first->Play();
  tw.StepFrames(1);
}

}  // namespace
}  // namespace vantor
