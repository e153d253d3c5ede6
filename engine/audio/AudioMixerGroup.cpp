/*
 * Keeps one group's level in decibels with its linear gain, converted once when set so that gain()
 * only multiplies.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Decibels.h"

namespace vantor {

AudioMixerGroup::AudioMixerGroup(AudioMixer& mixer, std::string name, AudioMixerGroup* parent)
    : mixer_(mixer), name_(std::move(name)), parent_(parent) {}

bool AudioMixerGroup::SetVolumeDecibels(float decibels) {
  if (std::isnan(decibels)) return false;
  decibels_ = std::clamp(decibels, kSilentDecibels, kMaxDecibels);
  ownGain_ = DecibelsToGain(decibels_);
  return true;
}

float AudioMixerGroup::gain() const {
  float g = ownGain_;
  // Walks up to Master, whose parent is null: gains of 0.5, 0.5 and 1 give 0.25.
  for (const AudioMixerGroup* p = parent_; p; p = p->parent_) g *= p->ownGain_;
  return g;
}

}  // namespace vantor
