#pragma once
// The process's one sound output on OpenAL Soft, and the voices (OpenAL
// sources) lent to playing audio sources. Only the audio system and clips use
// the voice and buffer calls; the application opens the device once at start-up:
//
//   AudioDevice::Open(options.headless, options.mute);
//
// Playback state (playing, paused, time, volumes) is kept by the audio system,
// not here, so it is the same with speakers, the loopback device or no OpenAL.
#include <cstdint>
#include <span>

#include "engine/core/MathUtil.h"

namespace vantor {

class AudioClip;

enum class AudioOutput {
  Closed,    // not opened yet
  Device,    // a real output device (or OpenAL Soft's null backend)
  Loopback,  // OpenAL Soft's loopback device: mixes only when asked, nothing is heard
  Silent,    // no OpenAL at all: voices are never handed out
};

const char* ToString(AudioOutput output);

class AudioDevice {
 public:
  // headless: the loopback device. Otherwise deviceName (null: the system's
  // default); when it cannot be opened, one log line and the loopback device.
  // Never fails: without OpenAL the output is Silent. Opening again closes the
  // previous output first.
  static AudioOutput Open(bool headless, bool mute, const char* deviceName = nullptr);
  // No OpenAL at all: sources play on with the same state, nothing is mixed.
  static void OpenSilent();
  static void Close();
  static AudioOutput output();
  static bool isOpen() { return output() != AudioOutput::Closed; }
  // Muting keeps every source and volume as it is; only the output is silent.
  static void SetMuted(bool muted);
  static bool muted();
  static int frequency();  // mixing rate in Hz, 0 when closed

  // Loopback only: mixes the next stereoFrames.size() / 2 frames into
  // interleaved stereo floats. False for any other output.
  static bool RenderLoopback(std::span<float> stereoFrames);

  struct VoiceParams {
    float gain = 1.0f;
    float pitch = 1.0f;
    Vec3 direction{0, 0, 1};  // listener space, +Z ahead, unit length
    bool loop = false;
    bool paused = false;
  };
  // -1 when every voice is busy or there is no OpenAL.
  static int AcquireVoice();
  static void ReleaseVoice(int voice);
  // Starts clip at offsetSeconds (held there while params.paused). False when
  // the clip could not be uploaded; the voice stays acquired.
  static bool StartVoice(int voice, const AudioClip& clip, float offsetSeconds, const VoiceParams& params);
  // Sends only the values that changed since the last call.
  static void UpdateVoice(int voice, const VoiceParams& params);
  static int voicesInUse();
  static int maxVoices();

 private:
  friend class AudioClip;
  static void ReleaseClip(uint64_t clipId);
  static void LetGoIfIdle(uint64_t clipId);
};

}  // namespace vantor
