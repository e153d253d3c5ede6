/*
 * Checks the mixer from its decibel arithmetic up to the gain of the sources routed through it. A
 * mixer holds a tree of groups, and a group's volume is changed through a parameter name exposed
 * for it. The level of a source is the product of the gains from its group up to the root, taken
 * over when a frame is stepped. GameMixer builds the same small tree for several of the tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/Decibels.h"
#include "tests/engine/audio/AudioTestSupport.h"

namespace vantor {
namespace {

using testing::MakeSource;
using testing::MakeTone;

TEST(Decibels, MapToGain) {
  struct Case {
    float decibels, gain;
  };
  // The gain is 10^(dB/20), so -20 dB gives 0.1. From -80 dB down it is exactly 0, where the
  // formula would still give 0.0001, more than the tolerance allows. Upwards, 40 dB counts as 20
  // and gives 10.
  const Case cases[] = {{0.0f, 1.0f},   {-6.0f, 0.501187f}, {-20.0f, 0.1f}, {-80.0f, 0.0f},
                        {-95.0f, 0.0f}, {6.0f, 1.995262f},  {40.0f, 10.0f}};  // at most +20 dB
  for (const Case& c : cases) EXPECT_NEAR(DecibelsToGain(c.decibels), c.gain, 1e-5f) << c.decibels << " dB";
  // Not a number becomes silence, so it cannot spread into the samples.
  EXPECT_EQ(DecibelsToGain(std::numeric_limits<float>::quiet_NaN()), 0.0f);
  EXPECT_NEAR(GainToDecibels(0.5f), -6.0206f, 1e-3f);
  EXPECT_EQ(GainToDecibels(0.0f), kSilentDecibels);
}

// The game's mixer: SFX with the in-game effects beneath it, and music.
struct GameMixer {
  // Members are initialized in the order they are declared: the mixer has to come before its
  // groups, and sfx before inGame, which takes it as its parent.
  std::shared_ptr<AudioMixer> mixer = AudioMixer::Create("Main");
  std::shared_ptr<AudioMixerGroup> sfx = mixer->AddGroup("SFX");
  std::shared_ptr<AudioMixerGroup> inGame = mixer->AddGroup("InGame", sfx);
  std::shared_ptr<AudioMixerGroup> music = mixer->AddGroup("Music");
  GameMixer() {
    mixer->ExposeVolume("SFXVolume", sfx);
    mixer->ExposeVolume("InGameSfx", inGame);
    mixer->ExposeVolume("MusicVolume", music);
  }
};

TEST(AudioMixer, ExposedParametersReadBackInDecibels) {
  GameMixer m;
  float value = 1.0f;
  ASSERT_TRUE(m.mixer->GetFloat("SFXVolume", value));
  EXPECT_EQ(value, 0.0f);
  EXPECT_TRUE(m.mixer->SetFloat("MusicVolume", -80.0f));
  ASSERT_TRUE(m.mixer->GetFloat("MusicVolume", value));
  EXPECT_EQ(value, -80.0f);
  EXPECT_TRUE(m.mixer->SetFloat("InGameSfx", -200.0f));  // clamped to silence
  m.mixer->GetFloat("InGameSfx", value);
  EXPECT_EQ(value, -80.0f);
  // Unlike a value out of range, which is clamped and accepted, not-a-number is refused and the
  // old value stays.
  EXPECT_FALSE(m.mixer->SetFloat("SFXVolume", std::numeric_limits<float>::quiet_NaN()));
  m.mixer->GetFloat("SFXVolume", value);
  EXPECT_EQ(value, 0.0f);
}

TEST(AudioMixer, UnknownParameterIsRefusedWithOneErrorLine) {
  GameMixer m;
  std::vector<std::string> errors;
  Log::SetListener([&](LogLevel level, std::string_view line) {
    if (level == LogLevel::Error) errors.emplace_back(line);
  });
  // Names are matched with their case: the exposed parameter is "SFXVolume".
  EXPECT_FALSE(m.mixer->SetFloat("SfxVolume", 0.0f));
  Log::SetListener(nullptr);
  // The listener is already removed here, so the single error line counted below comes from
  // SetFloat. A refused GetFloat leaves the caller's variable as it was.
  float value = 3.0f;
  EXPECT_FALSE(m.mixer->GetFloat("SfxVolume", value));
  EXPECT_EQ(value, 3.0f);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("SfxVolume"), std::string::npos);
}

TEST(AudioMixer, BadStructureThrows) {
  GameMixer m;
  // A second mixer with the same names, to show that a group belongs to the mixer that made it: it
  // is refused as a parent and as the target of a parameter elsewhere.
  GameMixer other;
  EXPECT_THROW(m.mixer->AddGroup("SFX"), std::invalid_argument);
  EXPECT_THROW(m.mixer->AddGroup("Stray", other.sfx), std::invalid_argument);
  EXPECT_THROW(m.mixer->ExposeVolume("SFXVolume", m.music), std::invalid_argument);
  EXPECT_THROW(m.mixer->ExposeVolume("Other", other.music), std::invalid_argument);
}

TEST(AudioMixer, GroupLevelsApplyToTheSourcesRoutedToThem) {
  struct Case {
    float sfx, inGame, music;
    float effectGain, musicGain, directGain;
  };
  // In the second case the effect passes through two groups at -6 dB each: 0.501187 * 0.501187 =
  // 0.251189, the same as -12 dB. The direct source has no group and stays at 1 throughout.
  const Case cases[] = {
      {0, 0, 0, 1.0f, 1.0f, 1.0f},
      {-6, -6, 0, 0.251189f, 1.0f, 1.0f},  // nested groups multiply
      {-80, 0, 0, 0.0f, 1.0f, 1.0f},       // the parent silences its child
      {0, -80, -80, 0.0f, 0.0f, 1.0f},
  };
  for (const Case& c : cases) {
    testing::TestWorld tw;
    GameMixer m;
    AudioSource* effect = MakeSource(tw, MakeTone(1.0f), "effect");
    AudioSource* theme = MakeSource(tw, MakeTone(1.0f), "theme");
    AudioSource* direct = MakeSource(tw, MakeTone(1.0f), "direct");
    effect->outputAudioMixerGroup = m.inGame;
    theme->outputAudioMixerGroup = m.music;
    for (AudioSource* s : {effect, theme, direct}) s->Play();
    // Set after Play, so the frame below has to bring the new levels to sources that are already
    // playing.
    m.mixer->SetFloat("SFXVolume", c.sfx);
    m.mixer->SetFloat("InGameSfx", c.inGame);
    m.mixer->SetFloat("MusicVolume", c.music);
    tw.StepFrames(1);
    EXPECT_NEAR(effect->outputGain(), c.effectGain, 1e-5f);
    EXPECT_NEAR(theme->outputGain(), c.musicGain, 1e-5f);
    EXPECT_NEAR(direct->outputGain(), c.directGain, 1e-5f);
  }
}

TEST(AudioMixer, GroupsKeepTheirMixerAlive) {
  std::shared_ptr<AudioMixerGroup> group;
  {
    auto mixer = AudioMixer::Create("Short-lived");
    group = mixer->AddGroup("FX");
  }
  EXPECT_EQ(group->audioMixer().name(), "Short-lived");
  // The local mixer pointer is gone, yet its name and root can still be reached through the group.
  // A group added without a parent sits beneath the root, "Master".
  EXPECT_EQ(group->parent()->name(), "Master");
}

}  // namespace
}  // namespace vantor
