#pragma once
// One bus of a mixer: its own level in decibels on top of its parent's.
#include <string>

namespace vantor {

class AudioMixer;

class AudioMixerGroup {
 public:
  AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent);
  AudioMixerGroup(const AudioMixerGroup&) = delete;
  AudioMixerGroup& operator=(const AudioMixerGroup&) = delete;

  const std::string& name() const { return name_; }
  AudioMixer& audioMixer() const { return mixer_; }
  AudioMixerGroup* parent() const { return parent_; }

  float volumeDecibels() const { return decibels_; }
  // Clamped to [-80, 20] dB; NaN is refused (returns false).
  bool SetVolumeDecibels(float decibels);
  // Linear gain of this group and all its parents together.
  float gain() const;

 private:
  AudioMixer& mixer_;
  std::string name_;
  AudioMixerGroup* parent_;
  float decibels_ = 0.0f;
  float ownGain_ = 1.0f;
};

}  // namespace vantor
