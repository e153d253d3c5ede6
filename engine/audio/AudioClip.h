#pragma once
// A sound made of 16-bit PCM samples, mono or stereo, shared by every source
// that plays it. The output device uploads it on first use.
#include <cstdint>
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
  // Floats in [-1, 1]; values beyond are clamped.
  static std::shared_ptr<AudioClip> FromFloats(std::string name, int channels, int frequency,
                                               std::span<const float> samples);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  int frames() const { return static_cast<int>(samples_.size()) / channels_; }  // samples per channel
  float length() const { return static_cast<float>(frames()) / static_cast<float>(frequency_); }
  std::span<const int16_t> samples() const { return samples_; }
  // Unique for the process; the device keys its uploaded buffers by it.
  uint64_t id() const { return id_; }

 private:
  friend class AudioDevice;
  std::string name_;
  int channels_;
  int frequency_;
  std::vector<int16_t> samples_;
  uint64_t id_;
  mutable bool uploaded_ = false;
};

}  // namespace vantor
