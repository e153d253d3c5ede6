#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace vantor {
namespace {

const SoundBank& Bank() { return SoundBank::Shared(); }

std::vector<std::string> ExpectedNames() {
  std::vector<std::string> names;
  for (int e = 0; e < 3; ++e)
    for (const char* layer : {"high_on", "high_off", "medium_on", "medium_off", "low_on", "low_off", "idle"})
      names.push_back("engine_" + std::to_string(e) + "_" + layer);
  for (int k = 0; k < 5; ++k) names.push_back("shot_" + std::to_string(k));
  for (int k = 0; k < 3; ++k) names.push_back("hit_" + std::to_string(k));
  for (const char* kind : {"health", "shield", "attack_range", "attack_damage", "attack_speed"})
    names.push_back(std::string("pickup_") + kind);
  for (const char* name : {"boost", "drift", "explosion", "level_up", "click", "buy", "spin", "win", "lose",
                           "menu_theme", "battle_theme"})
    names.emplace_back(name);
  return names;
}

float Sample(const AudioClip& clip, int frame, int channel) {
  return clip.samples()[static_cast<size_t>(frame * clip.channels() + channel)] / 32768.0f;
}

TEST(SoundBank, HoldsTheWholeSetAndRefusesUnknownNames) {
  for (const std::string& name : ExpectedNames()) EXPECT_NE(Bank().Find(name), nullptr) << name;
  EXPECT_GE(SoundBank::engineCount(), 3);
  EXPECT_EQ(Bank().Get("engine_0_high_on")->name(), "engine_0_high_on");
  try {
    Bank().Get("engine_9_idle");
    FAIL() << "an unknown sound must not pass silently";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("engine_9_idle"), std::string::npos);
  }
}

TEST(SoundBank, NoClipIsSilentOrClipped) {
  for (const std::string& name : Bank().names()) {
    const auto clip = Bank().Get(name);
    double sum = 0.0;
    int peak = 0, nearFull = 0;
    for (int16_t s : clip->samples()) {
      sum += static_cast<double>(s) * s;
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      nearFull += std::abs(static_cast<int>(s)) >= 32000;
    }
    const double rms = std::sqrt(sum / static_cast<double>(clip->samples().size())) / 32768.0;
    EXPECT_GT(rms, 0.02) << name << " is close to silent";
    EXPECT_LT(peak, 32000) << name << " reaches full scale";
    EXPECT_EQ(nearFull, 0) << name;
  }
}

TEST(SoundBank, OneShotsStartAndEndAtRest) {
  for (const std::string& name : Bank().names()) {
    if (Bank().Loops(name)) continue;
    const auto clip = Bank().Get(name);
    for (int c = 0; c < clip->channels(); ++c) {
      EXPECT_LT(std::fabs(Sample(*clip, 0, c)), 0.02f) << name;
      EXPECT_LT(std::fabs(Sample(*clip, clip->frames() - 1, c)), 0.02f) << name;
    }
  }
}

// Across the loop point the wave must step no further than it does around it.
TEST(SoundBank, LoopsJoinWithoutAJump) {
  int loops = 0;
  for (const std::string& name : Bank().names()) {
    if (!Bank().Loops(name)) continue;
    ++loops;
    const auto clip = Bank().Get(name);
    const int n = clip->frames();
    for (int c = 0; c < clip->channels(); ++c) {
      float around = 0.0f;
      for (int i = 1; i < 32; ++i) {
        around = std::max(around, std::fabs(Sample(*clip, i, c) - Sample(*clip, i - 1, c)));
        around = std::max(around, std::fabs(Sample(*clip, n - i, c) - Sample(*clip, n - i - 1, c)));
      }
      const float seam = std::fabs(Sample(*clip, 0, c) - Sample(*clip, n - 1, c));
      EXPECT_LE(seam, 1.5f * around + 1e-4f) << name << " channel " << c << ": seam " << seam << ", steps around " << around;
    }
  }
  EXPECT_EQ(loops, 3 * 7 + 4);
}

TEST(SoundBank, ShapesSuitTheirUse) {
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
TEST(SoundBank, EnginesAreBrighterUnderLoad) {
  auto brightness = [](const AudioClip& clip) {
    double level = 0.0, change = 0.0;
    for (int i = 1; i < clip.frames(); ++i) {
      const float a = Sample(clip, i, 0), b = Sample(clip, i - 1, 0);
      level += a * a;
      change += (a - b) * (a - b);
    }
    return std::sqrt(change / level);
  };
  for (int e = 0; e < SoundBank::engineCount(); ++e)
    for (auto [on, off] : {std::pair{SynthEngineLayer::HighOn, SynthEngineLayer::HighOff},
                           std::pair{SynthEngineLayer::MediumOn, SynthEngineLayer::MediumOff},
                           std::pair{SynthEngineLayer::LowOn, SynthEngineLayer::LowOff}}) {
      const auto loaded = Bank().Get(SoundBank::EngineClipName(e, on));
      const auto coasting = Bank().Get(SoundBank::EngineClipName(e, off));
      EXPECT_GT(brightness(*loaded), brightness(*coasting)) << loaded->name();
    }
}

TEST(SoundBank, SynthesisIsTheSameOnOneThreadAsOnMany) {
  const SoundBank single(1);
  ASSERT_EQ(single.names(), Bank().names());
  for (const std::string& name : single.names()) {
    const auto a = single.Get(name), b = Bank().Get(name);
    EXPECT_TRUE(std::equal(a->samples().begin(), a->samples().end(), b->samples().begin(), b->samples().end())) << name;
  }
}

}  // namespace
}  // namespace vantor
