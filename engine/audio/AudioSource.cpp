/*
 * Turns play, pause, stop and seek calls into a state, a position and flags for the audio system,
 * with which Play registers the source. No call here reaches the output device.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace vantor {

void AudioSource::Play() {
  if (!clip) return;
  if (!isActiveAndEnabled()) {
    if (!warnedInactive_)
      Log::Warning(fmt::format("audio source on '{}' cannot play while inactive or disabled", gameObject().path()));
    warnedInactive_ = true;
    return;
  }
  state_ = State::Playing;
  time_ = 0.0;
  startedThisFrame_ = true;
  seek_ = true;
  // Held apart from clip, so the sound being played stays alive when clip is reassigned.
  playingClip_ = clip;
  system().Track(*this);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  time_ = 0.0;
}

void AudioSource::Pause() {
  if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
  if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::SetTime(float seconds) {
  if (state_ == State::Stopped || !playingClip_ || std::isnan(seconds)) return;
  // The upper bound is the largest double below the length: seeking to 5 in a 2-second clip lands
  // just short of 2.
  time_ = std::clamp(static_cast<double>(seconds), 0.0, std::nextafter(static_cast<double>(playingClip_->length()), 0.0));
  seek_ = true;
}

AudioSystem& AudioSource::system() {
  if (!system_) system_ = &world().GetOrAddSystem<AudioSystem>();
  return *system_;
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  // Uses the stored pointer, so destruction never creates an audio system.
  if (system_) system_->Forget(*this);
}

}  // namespace vantor
