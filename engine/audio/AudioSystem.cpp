/*
 * Keeps the list of playing and paused sources and, once per frame, moves their clocks on and
 * passes level and direction to the device. EndFrame takes one snapshot of time, pause and
 * listener, runs Step on each source, then drops those that Step untracked. A source's clock does
 * not depend on its voice, so a sound left without one can join later at the right place. The
 * system owns neither sources nor listeners.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace vantor {
namespace {

constexpr float kMaxPitch = 3.0f;

// Public fields may hold anything; NaN counts as the fallback.
float Sanitize(float value, float lo, float hi, float fallback) {
  return std::isnan(value) ? fallback : std::clamp(value, lo, hi);
}

}  // namespace

struct AudioSystem::Frame {
  double deltaTime;
  bool listenerPaused;
  float listenerGain;
  Vec3 listenerPosition{0.0f};
  Quat toListener{1, 0, 0, 0};
};

AudioSystem::AudioSystem(World&) {
  if (!AudioDevice::isOpen()) AudioDevice::Open(true, false);
}

AudioSystem::~AudioSystem() {
  for (AudioSource* s : active_) {
    AudioDevice::ReleaseVoice(s->voice_);
    s->voice_ = -1;
    s->tracked_ = false;
    s->system_ = nullptr;
  }
}

void AudioSystem::Track(AudioSource& source) {
  if (source.tracked_) return;
  source.tracked_ = true;
  active_.push_back(&source);
}

void AudioSystem::Forget(AudioSource& source) {
  AudioDevice::ReleaseVoice(source.voice_);
  source.voice_ = -1;
  source.playingClip_.reset();
  // Erasing shifts the elements of active_, so this must not run while EndFrame walks the list.
  if (source.tracked_) std::erase(active_, &source);
  source.tracked_ = false;
}

void AudioSystem::AddListener(AudioListener& listener) {
  // A listener added again moves to the back instead of appearing twice, and so becomes the one
  // heard.
  std::erase(listeners_, &listener);
  listeners_.push_back(&listener);
}

void AudioSystem::RemoveListener(AudioListener& listener) { std::erase(listeners_, &listener); }

void AudioSystem::EndFrame() {
  Frame frame{Time::unscaledDeltaTime, AudioListener::pause, Sanitize(AudioListener::volume, 0.0f, 1.0f, 0.0f)};
  if (AudioListener* l = listener()) {
    frame.listenerPosition = l->transform().position();
    frame.toListener = glm::inverse(l->transform().rotation());
  }
  for (AudioSource* s : active_) Step(*s, frame);
  // Step clears tracked_ and leaves the list alone, since erasing inside the loop would break its
  // iterators.
  std::erase_if(active_, [](AudioSource* s) { return !s->tracked_; });
}

void AudioSystem::EndOrWrap(AudioSource& s) const {
  const AudioClip& clip = *s.playingClip_;
  // A clip not made yet has no length: its clock runs on until it is there. Unheard,
  // a looping clip is never needed; a one-shot is made for its end, which the game sees.
  if (!clip.ready() && (s.loop || !unheard_)) return;
  const double length = clip.length();
  // fmod copes with a step longer than the clip: at 5.5 s in a 2 s loop the clock returns to 1.5
  // s.
  if (s.time_ >= length) {
    if (s.loop)
      s.time_ = std::fmod(s.time_, length);
    else
      s.Stop();
  }
}

void AudioSystem::Step(AudioSource& s, const Frame& frame) {
  if (s.playingClip_ != s.clip) s.Stop();  // a new clip waits for Play
  const bool held = frame.listenerPaused && !s.ignoreListenerPause;
  const float pitch = Sanitize(s.pitch, 0.0f, kMaxPitch, 1.0f);
  // The frame in which a source started adds no time, so the sound does not begin one frame in.
  if (s.state_ == AudioSource::State::Playing && !s.startedThisFrame_ && !held) {
    s.time_ += frame.deltaTime * pitch;
    EndOrWrap(s);
  }
  s.startedThisFrame_ = false;
  if (s.state_ == AudioSource::State::Stopped) {
    AudioDevice::ReleaseVoice(s.voice_);
    s.voice_ = -1;
    s.outputGain_ = 0.0f;
    s.playingClip_.reset();
    s.tracked_ = false;
    return;
  }
  if (unheard_) return;

  AudioDevice::VoiceParams params;
  float gain = Sanitize(s.volume, 0.0f, 1.0f, 0.0f) * frame.listenerGain;
  if (s.mute) gain = 0.0f;
  if (s.outputAudioMixerGroup) gain *= s.outputAudioMixerGroup->gain();
  const float blend = Sanitize(s.spatialBlend, 0.0f, 1.0f, 0.0f);
  if (blend > 0.0f) {
    const Vec3 relative = frame.toListener * (s.transform().position() - frame.listenerPosition);
    const float distance = glm::length(relative);
    const float nearest = std::max(s.minDistance, 1e-3f);
    // With minDistance 1 and maxDistance 50, a source 4 away gets 0.25 and one 80 away stays at
    // 0.02. The inner max keeps the upper bound from falling below the lower, which std::clamp
    // requires.
    const float attenuation = nearest / std::clamp(distance, nearest, std::max(s.maxDistance, nearest));
    gain *= 1.0f + (attenuation - 1.0f) * blend;
    const Vec3 toSource = distance > 1e-4f ? relative / distance : math::kForward;
    // For a source straight behind at blend 0.5 the two directions cancel, so a zero result is
    // replaced by the unblended direction.
    const Vec3 direction = math::Normalize(math::kForward + (toSource - math::kForward) * blend);
    params.direction = direction == Vec3(0.0f) ? toSource : direction;
  }
  s.outputGain_ = gain;
  params.gain = gain;
  params.pitch = std::max(pitch, 1e-3f);  // the clock above stands still at 0; the device wants > 0
  params.loop = s.loop;
  params.paused = s.state_ == AudioSource::State::Paused || held;

  // Heard once its clip is made, from where its clock has got to.
  if (!s.playingClip_->ready()) {
    s.playingClip_->Reload();
    return;
  }
  if (s.voice_ < 0) {
    s.voice_ = AudioDevice::AcquireVoice();
    // A newly taken voice has to be started at time_ before it can be updated.
    s.seek_ = s.voice_ >= 0;
  }
  if (s.voice_ < 0) return;  // every voice busy: the clock runs on unheard
  if (s.seek_) {
    s.seek_ = false;
    if (!AudioDevice::StartVoice(s.voice_, *s.playingClip_, static_cast<float>(s.time_), params)) {
      // With voice_ back at -1, the next frame acquires a voice and tries again.
      AudioDevice::ReleaseVoice(s.voice_);
      s.voice_ = -1;
    }
  } else {
    AudioDevice::UpdateVoice(s.voice_, params);
  }
}

}  // namespace vantor
