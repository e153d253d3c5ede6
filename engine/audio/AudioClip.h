#pragma once
// A sound made of 16-bit PCM samples, mono or stereo, shared by every source
// that plays it. The output device uploads it on first use. A clip may be made
// later than it is handed out (synthesised by a worker): reading its samples, its
// format or its length then waits until they are there, or makes them at once when
// nobody has begun to.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantor {

class AudioClip {
 public:
  // samples are interleaved by channel. Throws std::invalid_argument for a
  // channel count other than 1 or 2, a frequency outside 8000..192000 Hz, no
  // samples, or a sample count that does not fill whole frames.
  AudioClip(std::string name, int channels, int frequency, std::vector<int16_t> samples);
  // One float in [-1, 1] as a 16-bit sample; values beyond are clamped, NaN is silence.
  static int16_t ToPcm16(float v);
  // Floats in [-1, 1]; values beyond are clamped.
  static std::shared_ptr<AudioClip> FromFloats(std::string name, int channels, int frequency,
                                               std::span<const float> samples);
  // A clip whose samples make() gives when first needed (or when Make is called);
  // what make throws is thrown to every reader.
  static std::shared_ptr<AudioClip> Later(std::string name, std::function<std::shared_ptr<AudioClip>()> make);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int channels() const { return Make(), channels_; }
  int frequency() const { return Make(), frequency_; }
  int frames() const { return Make(), frames_; }  // samples per channel
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  std::span<const int16_t> samples() const;
  // The samples are there: reading them does not wait.
  bool ready() const { return ready_.load(std::memory_order_acquire); }
  // Makes the samples now unless they are there; waits while another thread makes them.
  void Make() const {
    if (!ready()) MakeNow();
  }
  // Lets the samples go once an output device holds its own copy, when the clip
  // can make them again (it was made later); they are made again if read. True when let go.
  bool ReleaseSamples() const;
  // A clip whose output device let its copy go (a long sound nothing plays) is made
  // again on a thread of its own; sources playing it wait for it as for a clip not
  // made yet. Does nothing for any other clip.
  void Reload() const;
  // Unique for the process; the device keys its uploaded buffers by it.
  uint64_t id() const { return id_; }

 private:
  friend class AudioDevice;
  struct Pending;
  AudioClip(std::string name, std::function<std::shared_ptr<AudioClip>()> make);
  void MakeNow() const;
  // Makes the samples; the caller has marked the clip as being made.
  void Produce() const;
  // The device lets its copy go: a clip that can be made again and holds no samples of
  // its own is not ready until made again. False (and kept) for any other clip.
  bool Unload() const;

  std::string name_;
  mutable int channels_;
  mutable int frequency_;
  mutable std::vector<int16_t> samples_;
  mutable int frames_ = 0;
  mutable bool released_ = false;
  mutable bool unloaded_ = false;
  uint64_t id_;
  mutable std::atomic<bool> ready_{true};
  std::unique_ptr<Pending> pending_;
  mutable bool uploaded_ = false;
};

}  // namespace vantor
