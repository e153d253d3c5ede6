/*
 * These tests check the game's whole synthesised sound set through one shared bank, mostly by
 * reading raw samples. They loop over the bank's own list of names, so a newly added sound is
 * covered without touching the tests. The limits are on loudness, on quiet ends for one-shots, on
 * smooth joins for loops, on channel count, and on how engine layers compare with each other. The
 * last test synthesises the set again and compares it with the shared bank sample by sample.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "game/sound/GameSounds.h"

namespace vantor::game {
namespace {

const SoundBank& Bank() { return GameSounds(); }

// Samples are interleaved by channel: in a stereo clip, frame 3 of channel 1 is at index 3 * 2 + 1
// = 7. Dividing by 32768 maps the 16-bit range to -1 up to just under 1.
float Sample(const AudioClip& clip, int frame, int channel) {
  return clip.samples()[static_cast<size_t>(frame * clip.channels() + channel)] / 32768.0f;
}

// The names the game asks for are made from the same parts as the set's.
TEST(GameSounds, EveryEngineLayerHasItsLoopAndUnknownNamesAreRefused) {
  for (int e = 0; e < EngineSoundCount(); ++e)
    for (SynthEngineLayer layer : kSynthEngineLayers) {
      const std::string name = EngineClipName(e, layer);
      ASSERT_NE(Bank().Find(name), nullptr) << name;
      EXPECT_EQ(Bank().Get(name)->name(), name);
      EXPECT_TRUE(Bank().Loops(name)) << name;
    }
  try {
    // Valid engine indices end at EngineSoundCount() - 1, so this name is the first one past the
    // set. The error must carry the name that was asked for.
    GameSound(EngineClipName(EngineSoundCount(), SynthEngineLayer::Idle));
    FAIL() << "an unknown sound must not pass silently";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find(fmt::format("engine_{}_idle", EngineSoundCount())), std::string::npos);
  }
}

TEST(GameSounds, NoClipIsSilentOrClipped) {
  for (const std::string& name : Bank().names()) {
    const auto clip = Bank().Get(name);
    double sum = 0.0;
    int peak = 0, nearFull = 0;
    for (int16_t s : clip->samples()) {
      sum += static_cast<double>(s) * s;
      // Widened to int first, because the magnitude of -32768 does not fit in 16 bits.
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      nearFull += std::abs(static_cast<int>(s)) >= 32000;
    }
    const double rms = std::sqrt(sum / static_cast<double>(clip->samples().size())) / 32768.0;
    // 0.02 is about 655 of 32768 steps. A clip with no samples gives 0 / 0, and that NaN fails
    // this comparison too.
    EXPECT_GT(rms, 0.02) << name << " is close to silent";
    EXPECT_LT(peak, 32000) << name << " reaches full scale";
    EXPECT_EQ(nearFull, 0) << name;
  }
}

TEST(GameSounds, OneShotsStartAndEndAtRest) {
  for (const std::string& name : Bank().names()) {
    // Loops may begin and end mid-wave; their join is tested separately below.
    if (Bank().Loops(name)) continue;
    const auto clip = Bank().Get(name);
    for (int c = 0; c < clip->channels(); ++c) {
      EXPECT_LT(std::fabs(Sample(*clip, 0, c)), 0.02f) << name;
      EXPECT_LT(std::fabs(Sample(*clip, clip->frames() - 1, c)), 0.02f) << name;
    }
  }
}

// Across the loop point the wave must step no further than it does around it.
TEST(GameSounds, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (const std::string& name : Bank().names()) {
    if (!Bank().Loops(name)) continue;
    ++loops;
    const auto clip = Bank().Get(name);
    const int n = clip->frames();
    for (int c = 0; c < clip->channels(); ++c) {
      float around = 0.0f;
      // Takes the largest step among the first 32 and the last 32 frames, so the clip needs at
      // least 32 frames.
      for (int i = 1; i < 32; ++i) {
        around = std::max(around, std::fabs(Sample(*clip, i, c) - Sample(*clip, i - 1, c)));
        around = std::max(around, std::fabs(Sample(*clip, n - i, c) - Sample(*clip, n - i - 1, c)));
      }
      const float seam = std::fabs(Sample(*clip, 0, c) - Sample(*clip, n - 1, c));
      // The join may be half as big again as the largest nearby step: with 0.01 around it, up to
      // 0.0151 passes. The small constant, about three 16-bit steps, leaves room for rounding
      // where the wave is nearly flat.
      EXPECT_LE(seam, 1.5f * around + 1e-4f) << name << " channel " << c << ": seam " << seam << ", steps around " << around;
    }
  }
  // Without this the test would pass if no sound were marked as looping.
  EXPECT_GT(loops, 0);
}

TEST(GameSounds, ShapesSuitTheirUse) {
  for (const std::string& name : Bank().names()) {
    const auto clip = Bank().Get(name);
    const bool music = name.ends_with("_theme");
    EXPECT_EQ(clip->channels(), music ? 2 : 1) << name << ": effects are mono so they can be positioned";
    if (music) {
      EXPECT_GE(clip->length(), 30.0f) << name;
    }
  }
}

// Under load the engine barks: more of its energy sits in fast changes than when coasting.
TEST(GameSounds, EnginesAreBrighterUnderLoad) {
  // Root of the energy of sample-to-sample changes over the energy of the samples themselves.
  // Volume cancels out, so a louder clip does not count as brighter. A wave flipping between 0.5
  // and -0.5 each frame gives sqrt(1 / 0.25) = 2.
  auto brightness = [](const AudioClip& clip) {
    double level = 0.0, change = 0.0;
    for (int i = 1; i < clip.frames(); ++i) {
      const float a = Sample(clip, i, 0), b = Sample(clip, i - 1, 0);
      level += a * a;
      change += (a - b) * (a - b);
    }
    return std::sqrt(change / level);
  };
  for (int e = 0; e < EngineSoundCount(); ++e)
    for (auto [on, off] : {std::pair{SynthEngineLayer::HighOn, SynthEngineLayer::HighOff},
                           std::pair{SynthEngineLayer::MediumOn, SynthEngineLayer::MediumOff},
                           std::pair{SynthEngineLayer::LowOn, SynthEngineLayer::LowOff}}) {
      const auto loaded = Bank().Get(EngineClipName(e, on));
      const auto coasting = Bank().Get(EngineClipName(e, off));
      EXPECT_GT(brightness(*loaded), brightness(*coasting)) << loaded->name();
    }
}

TEST(GameSounds, SynthesisIsTheSameOnOneThreadAsOnMany) {
  const SoundBank single(GameSoundRecipes(), 1);
  // Stops here on a mismatch, since the loop looks up each of these names in both banks.
  ASSERT_EQ(single.names(), Bank().names());
  for (const std::string& name : single.names()) {
    const auto a = single.Get(name), b = Bank().Get(name);
    // The four-iterator form also fails when the lengths differ.
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(), b->samples().end())) << name;
  }
}

}  // namespace
}  // namespace vantor::game
