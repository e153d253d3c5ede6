/*
 * Runs the process's OpenAL output and its voices from one shared state. Open tries a real device,
 * then the loopback device, and otherwise leaves the output Silent; Close undoes any of these. A
 * voice index from AcquireVoice is played by StartVoice, adjusted by UpdateVoice and given back by
 * ReleaseVoice, which keeps the OpenAL source for the next taker. Each clip is uploaded once, on
 * its first start, into a buffer found by clip id and shared by the voices that play it. Buffers
 * go when their clip goes, when a long sound falls idle, or on Close.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace vantor {
namespace {

// Also the rate reported for a device that does not tell its own.
constexpr int kLoopbackFrequency = 44100;

// A long sound's copy is let go once nothing plays it, when its clip can make it
// again: the theme not playing then costs nothing during a match.
constexpr size_t kLetGoBytes = 1 << 20;

// A released voice keeps its slot and source, so the indices of the other voices stay valid; sent
// holds the values last given to the source, for UpdateVoice to compare with.
struct Voice {
  ALuint source = 0;
  bool inUse = false;
  uint64_t clip = 0;  // whose buffer it holds, 0 for none
  AudioDevice::VoiceParams sent;
};

struct DeviceState {
  AudioOutput output = AudioOutput::Closed;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // An extension function looked up at run time by OpenLoopback; called only while the output is
  // Loopback.
  LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
  bool muted = false;
  int frequency = 0;
  // Starts as the context's source count and shrinks if OpenAL refuses a source earlier.
  int maxVoices = 0;
  int inUse = 0;
  std::vector<Voice> voices;
  // Indices of released voices; the last one released is reused first.
  std::vector<int> freeVoices;
  struct Uploaded {
    ALuint buffer;
    const AudioClip* clip;  // the clip takes its entry out when it goes
    size_t bytes;
  };
  // Ids are never reused within the process, so a new clip at an old clip's address cannot find
  // the wrong buffer.
  std::unordered_map<uint64_t, Uploaded> buffers;
  bool exitHookSet = false;
};

// Never destroyed: clips held in static storage may be released after exit hooks ran.
DeviceState& State() {
  static DeviceState* state = new DeviceState;
  return *state;
}

// Probing a missing sound card makes the system's sound libraries print a
// screen of errors; catch them so the player sees one line with the reason.
class StderrCapture {
 public:
  // Swaps the file descriptor rather than the stream, so libraries that write to it directly are
  // caught too. The flush keeps text already buffered out of the capture. Without a temporary file
  // nothing is redirected.
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = file_ ? ::dup(STDERR_FILENO) : -1;
    if (saved_ >= 0) ::dup2(::fileno(file_), STDERR_FILENO);
  }
  ~StderrCapture() { Restore(); }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Restores standard error and returns the last line written meanwhile.
  std::string Restore() {
    std::string last;
    // Makes a second call do nothing, as when the destructor follows an explicit Restore.
    if (saved_ < 0) return last;
    // Flushed while still redirected, so buffered text ends up in the file and not on the screen.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::rewind(file_);
    char line[512];
    while (std::fgets(line, sizeof line, file_)) {
      std::string text(line);
      while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
      if (!text.empty()) last = text;
    }
    std::fclose(file_);
    file_ = nullptr;
    return last;
  }

 private:
  std::FILE* file_ = nullptr;
  int saved_ = -1;
};

void ApplyListenerGain() { alListenerf(AL_GAIN, State().muted ? 0.0f : 1.0f); }

// The game sends nothing to effect slots; each of OpenAL's voices keeps state for
// every send it may have (0.75 MB over the context's 256 voices for the default two).
constexpr ALCint kDeviceAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, 0};

// Needs s.device open. After false a context may still be in the state, so the caller must run
// ReleaseDevice.
bool CreateContext(const ALCint* attributes) {
  DeviceState& s = State();
  s.context = alcCreateContext(s.device, attributes);
  if (!s.context || !alcMakeContextCurrent(s.context)) return false;
  // Distance and panning are worked out by the audio system (it blends 2D and 3D).
  alDistanceModel(AL_NONE);
  // Zero turns Doppler off: playback speed then follows only the pitch sent.
  alDopplerFactor(0.0f);
  ApplyListenerGain();
  ALCint mono = 0, stereo = 0, frequency = 0;
  alcGetIntegerv(s.device, ALC_MONO_SOURCES, 1, &mono);
  alcGetIntegerv(s.device, ALC_STEREO_SOURCES, 1, &stereo);
  alcGetIntegerv(s.device, ALC_FREQUENCY, 1, &frequency);
  // For example 255 mono and 1 stereo sources give 256 voices; 32 is assumed when the device
  // reports neither.
  s.maxVoices = mono + stereo > 0 ? mono + stereo : 32;
  s.frequency = frequency > 0 ? frequency : kLoopbackFrequency;
  return true;
}

// The order matters: the context stops being current, is destroyed, and only then is the device
// closed. Either pointer may be null, as after a half-finished open.
void ReleaseDevice() {
  DeviceState& s = State();
  if (s.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device) alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
}

bool OpenLoopback() {
  DeviceState& s = State();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return false;
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  s.renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!open || !s.renderSamples) return false;
  s.device = open(nullptr);
  if (!s.device) return false;
  // Stereo floats match the interleaved pairs RenderLoopback lets the library write.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                               ALC_FREQUENCY, kLoopbackFrequency, ALC_MAX_AUXILIARY_SENDS, 0, 0};
  if (!CreateContext(attributes)) {
    ReleaseDevice();
    return false;
  }
  s.output = AudioOutput::Loopback;
  return true;
}

// Returns an empty string on success, otherwise why the device failed.
std::string OpenRealDevice(const char* deviceName) {
  DeviceState& s = State();
  // Covers only the opening call; standard error is back before anything is logged.
  StderrCapture capture;
  s.device = alcOpenDevice(deviceName);
  std::string noise = capture.Restore();
  if (!s.device) {
    // Cuts through the five characters of the tag: "x (EE) no card" becomes "no card".
    if (auto tag = noise.find("(EE) "); tag != std::string::npos) noise.erase(0, tag + 5);
    return noise.empty() ? "the output device could not be opened" : noise;
  }
  if (!CreateContext(kDeviceAttributes)) {
    ReleaseDevice();
    return "the output device refused a context";
  }
  s.output = AudioOutput::Device;
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  Log::Infof("audio: output on '{}'", name ? name : "default device");
  return {};
}

// Gives the clip's buffer, uploading it on first use, or 0 when OpenAL refuses. Reading the
// samples can wait for a clip that is still being made.
ALuint BufferFor(const AudioClip& clip) {
  DeviceState& s = State();
  if (auto it = s.buffers.find(clip.id()); it != s.buffers.end()) return it->second.buffer;
  // Drops any older error, so the check below speaks only for alGenBuffers.
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  if (alGetError() != AL_NO_ERROR) return 0;
  auto samples = clip.samples();
  alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
               static_cast<ALsizei>(samples.size_bytes()), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    Log::Errorf("audio: could not upload clip '{}'", clip.name());
    return 0;
  }
  // The size is noted before ReleaseSamples, after which the samples span must not be used.
  s.buffers.emplace(clip.id(), DeviceState::Uploaded{buffer, &clip, samples.size_bytes()});
  // OpenAL keeps its own copy: a clip that can be made again need not keep one too.
  if (s.output == AudioOutput::Device) clip.ReleaseSamples();
  return buffer;
}

// Leaves v.sent and the paused flag to the callers. A start forces every value, since a reused
// source still has its last user's settings.
void SendParams(Voice& v, const AudioDevice::VoiceParams& p, bool force) {
  if (force || p.gain != v.sent.gain) alSourcef(v.source, AL_GAIN, p.gain);
  if (force || p.pitch != v.sent.pitch) alSourcef(v.source, AL_PITCH, p.pitch);
  if (force || p.direction != v.sent.direction)  // OpenAL looks down -Z
    alSource3f(v.source, AL_POSITION, p.direction.x, p.direction.y, -p.direction.z);
  if (force || p.loop != v.sent.loop) alSourcei(v.source, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
}

}  // namespace

const char* ToString(AudioOutput output) {
  switch (output) {
    case AudioOutput::Closed: return "closed";
    case AudioOutput::Device: return "device";
    case AudioOutput::Loopback: return "loopback";
    case AudioOutput::Silent: return "silent";
  }
  return "?";
}

AudioOutput AudioDevice::Open(bool headless, bool mute, const char* deviceName) {
  Close();
  DeviceState& s = State();
  s.muted = mute;
  // Open may run many times, but the hook is registered once.
  if (!s.exitHookSet) {
    s.exitHookSet = true;
    std::atexit([] { AudioDevice::Close(); });
  }
  std::string failure;
  if (!headless) {
    failure = OpenRealDevice(deviceName);
    if (failure.empty()) return s.output;
  }
  bool loopback = OpenLoopback();
  if (!loopback) s.output = AudioOutput::Silent;
  if (!headless)
    Log::Infof("audio: no sound device ({}); playing silently", failure);
  else if (!loopback)
    Log::Info("audio: OpenAL loopback device unavailable; playing silently");
  return s.output;
}

// There is no context, so AcquireVoice gives -1 although isOpen() is true.
void AudioDevice::OpenSilent() {
  Close();
  State().output = AudioOutput::Silent;
}

void AudioDevice::Close() {
  DeviceState& s = State();
  // Sources go before buffers, because OpenAL will not delete a buffer still attached to a source.
  // Both need the context, so ReleaseDevice comes last. Voice indices handed out earlier mean
  // nothing afterwards.
  if (s.context) {
    for (Voice& v : s.voices) {
      alSourceStop(v.source);
      alDeleteSources(1, &v.source);
    }
    for (auto& [id, uploaded] : s.buffers) alDeleteBuffers(1, &uploaded.buffer);
  }
  s.voices.clear();
  s.freeVoices.clear();
  s.buffers.clear();
  s.inUse = 0;
  s.maxVoices = 0;
  s.frequency = 0;
  ReleaseDevice();
  s.output = AudioOutput::Closed;
}

AudioOutput AudioDevice::output() { return State().output; }

// Without a context only the flag changes; a later Open replaces it with its own mute argument.
void AudioDevice::SetMuted(bool muted) {
  State().muted = muted;
  if (State().context) ApplyListenerGain();
}

bool AudioDevice::muted() { return State().muted; }

int AudioDevice::frequency() { return State().frequency; }

bool AudioDevice::RenderLoopback(std::span<float> stereoFrames) {
  DeviceState& s = State();
  if (s.output != AudioOutput::Loopback) return false;
  // The library counts frames, not floats: 1024 floats are 512 frames.
  s.renderSamples(s.device, stereoFrames.data(), static_cast<ALCsizei>(stereoFrames.size() / 2));
  return true;
}

// Takes a released source first and creates a new one only when none is free, so sources are made
// as demand grows.
int AudioDevice::AcquireVoice() {
  DeviceState& s = State();
  if (!s.context) return -1;
  int index;
  if (!s.freeVoices.empty()) {
    index = s.freeVoices.back();
    s.freeVoices.pop_back();
  } else {
    if (static_cast<int>(s.voices.size()) >= s.maxVoices) return -1;
    alGetError();
    Voice v;
    alGenSources(1, &v.source);
    if (alGetError() != AL_NO_ERROR) {
      // If the 41st source fails, the limit becomes 40 and later calls stop at the size check
      // above.
      s.maxVoices = static_cast<int>(s.voices.size());  // the library's real limit
      return -1;
    }
    // Positions are relative to the listener, so a direction in listener space can be sent as it
    // is. Set once, as it holds for the source's whole life.
    alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
    index = static_cast<int>(s.voices.size());
    s.voices.push_back(v);
  }
  s.voices[static_cast<size_t>(index)].inUse = true;
  ++s.inUse;
  return index;
}

void AudioDevice::ReleaseVoice(int voice) {
  DeviceState& s = State();
  // The inUse test ignores a repeated release, which would otherwise put the index in freeVoices
  // twice.
  if (voice < 0 || voice >= static_cast<int>(s.voices.size()) || !s.voices[static_cast<size_t>(voice)].inUse) return;
  Voice& v = s.voices[static_cast<size_t>(voice)];
  alSourceStop(v.source);
  // Detaches the buffer, which could not be deleted below while a source holds it.
  alSourcei(v.source, AL_BUFFER, 0);
  v.inUse = false;
  --s.inUse;
  s.freeVoices.push_back(voice);
  // Comes after inUse is cleared, so this voice no longer counts as a holder of the clip.
  LetGoIfIdle(std::exchange(v.clip, 0));
}

bool AudioDevice::StartVoice(int voice, const AudioClip& clip, float offsetSeconds, const VoiceParams& params) {
  DeviceState& s = State();
  if (voice < 0 || voice >= static_cast<int>(s.voices.size())) return false;
  Voice& v = s.voices[static_cast<size_t>(voice)];
  // OpenAL refuses to change the buffer of a playing or paused source.
  alSourceStop(v.source);
  ALuint buffer = BufferFor(clip);
  if (!buffer) return false;
  clip.uploaded_ = true;
  alSourcei(v.source, AL_BUFFER, static_cast<ALint>(buffer));
  // The new buffer is already attached here, so this source no longer holds the old one.
  // Restarting the same clip skips the check.
  if (const uint64_t before = std::exchange(v.clip, clip.id()); before != clip.id()) LetGoIfIdle(before);
  SendParams(v, params, true);
  v.sent = params;
  // Set before playing, so the clip's beginning is not heard first.
  if (offsetSeconds > 0.0f) alSourcef(v.source, AL_SEC_OFFSET, offsetSeconds);
  if (!params.paused) alSourcePlay(v.source);
  return true;
}

void AudioDevice::UpdateVoice(int voice, const VoiceParams& params) {
  DeviceState& s = State();
  if (voice < 0 || voice >= static_cast<int>(s.voices.size())) return;
  Voice& v = s.voices[static_cast<size_t>(voice)];
  SendParams(v, params, false);
  // The source is asked for its real state only when paused changes, since a one-shot may have
  // ended by itself.
  if (params.paused != v.sent.paused) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    if (params.paused && state == AL_PLAYING) alSourcePause(v.source);
    // A one-shot the device already finished stays finished.
    if (!params.paused && (state == AL_PAUSED || state == AL_INITIAL)) alSourcePlay(v.source);
  }
  // Stored last, because SendParams and the pause test both compare with the previous values.
  v.sent = params;
}

int AudioDevice::voicesInUse() { return State().inUse; }
int AudioDevice::maxVoices() { return State().maxVoices; }

// The copy of a long clip that no voice holds any more goes, when the clip can make it again.
void AudioDevice::LetGoIfIdle(uint64_t clipId) {
  DeviceState& s = State();
  auto it = s.buffers.find(clipId);
  // Sounds under 1 MiB stay uploaded; in 16-bit stereo at 44100 Hz that is just under six seconds.
  if (it == s.buffers.end() || s.output != AudioOutput::Device || it->second.bytes < kLetGoBytes) return;
  for (const Voice& v : s.voices)
    if (v.inUse && v.clip == clipId) return;
  // Asked before deleting: a clip that refuses keeps its buffer and its entry.
  if (!it->second.clip->Unload()) return;
  alDeleteBuffers(1, &it->second.buffer);
  s.buffers.erase(it);
}

// Removes the entry with its raw clip pointer. Close empties the map, so a clip that outlives the
// output finds nothing to delete.
void AudioDevice::ReleaseClip(uint64_t clipId) {
  DeviceState& s = State();
  auto it = s.buffers.find(clipId);
  if (it == s.buffers.end()) return;
  if (s.context) alDeleteBuffers(1, &it->second.buffer);
  s.buffers.erase(it);
}

}  // namespace vantor
