#pragma once
// Small clips and helpers shared by the audio tests.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "tests/support/TestWorld.h"

namespace vantor::testing {

// A sine tone; mono unless stereo is asked for.
inline std::shared_ptr<AudioClip> MakeTone(float seconds, float hz = 440.0f, int channels = 1, int rate = 44100) {
  const int frames = static_cast<int>(seconds * rate);
  std::vector<float> samples(static_cast<size_t>(frames * channels));
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      samples[static_cast<size_t>(i * channels + c)] = 0.5f * std::sin(6.2831853f * hz * i / rate);
  return AudioClip::FromFloats("tone", channels, rate, samples);
}

// A source on its own object that does not start by itself.
inline AudioSource* MakeSource(TestWorld& tw, std::shared_ptr<AudioClip> clip, const std::string& name = "source") {
  auto* source = tw.Create(name)->AddComponent<AudioSource>();
  source->playOnAwake = false;
  source->clip = std::move(clip);
  return source;
}

}  // namespace vantor::testing
