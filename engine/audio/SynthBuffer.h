#pragma once
// Float samples being synthesised, one plane per channel. A buffer that will
// loop is treated as a circle: writes past the end wrap to the start and
// filters run around it, so the last sample leads smoothly into the first.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vantor {

class AudioClip;

class SynthBuffer {
 public:
  static constexpr int kRate = 44100;

  SynthBuffer(int channels, int frames, int rate = kRate);
  static SynthBuffer Seconds(int channels, double seconds, int rate = kRate);

  int channels() const { return channels_; }
  int frames() const { return frames_; }
  int rate() const { return rate_; }
  double seconds() const { return static_cast<double>(frames_) / rate_; }
  std::span<float> channel(int c) { return {data_.data() + static_cast<size_t>(c) * frames_, static_cast<size_t>(frames_)}; }
  std::span<const float> channel(int c) const {
    return {data_.data() + static_cast<size_t>(c) * frames_, static_cast<size_t>(frames_)};
  }

  // Adds v at frame; outside the buffer it is dropped, or wrapped when wrap is set.
  void Add(int c, long frame, float v, bool wrap = false) {
    if (wrap) {
      frame %= frames_;
      if (frame < 0) frame += frames_;
    } else if (frame < 0 || frame >= frames_) {
      return;
    }
    data_[static_cast<size_t>(c) * frames_ + static_cast<size_t>(frame)] += v;
  }
  // Adds gain * samples into channel c from frame on, dropped or wrapped like Add.
  void AddSpan(int c, long frame, std::span<const float> samples, float gain, bool wrap = false);
  // Adds a mono or same-width source at frame offset; a mono source into a
  // stereo buffer is panned (-1 left .. 1 right, equal power).
  void Mix(const SynthBuffer& source, long offset, float gain, float pan = 0.0f, bool wrap = false);

  // Runs a stateful per-sample step over channel c as a circle: the step first
  // hears the last warmupFrames so its state at the start matches its state
  // at the end.
  template <class Step>
  void ProcessLoop(int c, int warmupFrames, Step&& step) {
    auto x = channel(c);
    const int warm = warmupFrames < frames_ ? warmupFrames : frames_;
    for (int i = frames_ - warm; i < frames_; ++i) (void)step(x[static_cast<size_t>(i)]);
    for (float& v : x) v = step(v);
  }
  template <class Step>
  void Process(int c, Step&& step) {
    for (float& v : channel(c)) v = step(v);
  }

  float Peak() const;
  float Rms() const;
  void Scale(float gain);
  void NormalizePeak(float peak);
  // Raised-cosine fades at the edges of a one-shot so it starts and ends at rest.
  void FadeEdges(double inSeconds, double outSeconds);
  std::shared_ptr<AudioClip> ToClip(std::string name) const&;
  // Uses the buffer up, handing its memory back while the clip's samples fill.
  std::shared_ptr<AudioClip> ToClip(std::string name) &&;

 private:
  // Appends frames [from, to) to pcm, interleaved.
  void Interleave(std::vector<int16_t>& pcm, int from, int to) const;
  // The pages wholly inside done, which will not be read again, go back to the system.
  static void GiveBackPages(std::span<float> done);

  int channels_;
  int frames_;
  int rate_;
  std::vector<float> data_;
};

}  // namespace vantor
