#pragma once
// Plays a clip: 2D, positional from its object's transform, or a blend of both.
// The audio system advances the playback clock by real frame time times pitch
// at the end of each frame, so playing, pausing and time read the same with
// speakers, the loopback device or no sound output at all.
#include <memory>

#include "engine/core/Component.h"

namespace vantor {

class AudioClip;
class AudioMixerGroup;
class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;  // changing it while playing stops the source
  std::shared_ptr<AudioMixerGroup> outputAudioMixerGroup;  // null: straight to the listener
  float volume = 1.0f;        // 0..1
  float pitch = 1.0f;         // playback speed, 0..3
  bool loop = false;
  bool playOnAwake = true;    // plays whenever the component becomes active and enabled
  bool mute = false;
  bool ignoreListenerPause = false;
  float spatialBlend = 0.0f;  // 0: plain 2D, 1: fully positional
  float minDistance = 1.0f;   // positional level is full up to here and falls as minDistance / distance beyond
  float maxDistance = 500.0f; // and stops falling here

  // From the start of the clip; a playing source starts over. Ignored without
  // a clip or while the component is not active and enabled (one warning).
  void Play();
  void Stop();
  void Pause();    // keeps the position; isPlaying() turns false
  void UnPause();  // continues a paused source
  // True from Play until Stop, Pause or the end of a one-shot clip; also while
  // the listener is paused, which only holds the clock still.
  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused; }
  // Seconds into the clip.
  float time() const { return static_cast<float>(time_); }
  // Seeks a playing or paused source; clamped into the clip.
  void SetTime(float seconds);
  // The level sent to the output at the end of the last frame: volume, mixer
  // groups, listener volume, mute and distance together.
  float outputGain() const { return outputGain_; }
  // Holds a voice of the output device: its clip is made and being played out.
  bool heard() const { return voice_ >= 0; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class AudioSystem;
  enum class State { Stopped, Playing, Paused };

  AudioSystem& system();

  State state_ = State::Stopped;
  double time_ = 0.0;
  bool startedThisFrame_ = false;  // the clock starts running in the next frame
  bool seek_ = false;              // the voice must start again at time_
  bool warnedInactive_ = false;
  bool tracked_ = false;           // in the system's list of playing and paused sources
  int voice_ = -1;
  float outputGain_ = 0.0f;
  std::shared_ptr<AudioClip> playingClip_;  // keeps the voice's buffer alive
  AudioSystem* system_ = nullptr;
};

}  // namespace vantor
