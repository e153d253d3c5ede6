/*
 * Mixes, measures and shapes float samples, then turns them into a 16-bit clip. Channels lie one
 * after the other in data_, which lets AddSpan work on plain runs, and Mix pans by calling it once
 * per channel with a different gain. Interleaving happens last, in ToClip; called on a temporary,
 * it also empties the buffer as it goes.
 */
#include "engine/audio/SynthBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "engine/audio/AudioClip.h"

namespace vantor {

SynthBuffer::SynthBuffer(int channels, int frames, int rate)
    : channels_(channels), frames_(frames), rate_(rate), data_(static_cast<size_t>(channels) * frames, 0.0f) {
  if (channels < 1 || channels > 2 || frames < 1 || rate < 8000)
    throw std::invalid_argument("synth buffer: 1 or 2 channels, at least one frame, 8000 Hz or more");
}

SynthBuffer SynthBuffer::Seconds(int channels, double seconds, int rate) {
  // Rounds to the nearest frame, so 0.5 s at 44100 Hz is 22050 frames; a length that rounds to 0
  // makes the constructor throw.
  return SynthBuffer(channels, static_cast<int>(std::lround(seconds * rate)), rate);
}

void SynthBuffer::Mix(const SynthBuffer& source, long offset, float gain, float pan, bool wrap) {
  const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
  // The factor of root two makes the centre exactly 1 on both sides; hard left gives 1.414 and 0.
  const float sides[2] = {std::cos(angle) * 1.41421356f, std::sin(angle) * 1.41421356f};
  for (int c = 0; c < channels_; ++c) {
    // When the widths differ only channel 0 is read, so a stereo source in a mono buffer loses its
    // right side.
    auto from = source.channel(source.channels() == channels_ ? c : 0);
    const float g = gain * (source.channels() == 1 && channels_ == 2 ? sides[c] : 1.0f);
    AddSpan(c, offset, from, g, wrap);
  }
}

void SynthBuffer::AddSpan(int c, long frame, std::span<const float> samples, float gain, bool wrap) {
  auto to = channel(c);
  size_t i = 0;
  while (i < samples.size()) {
    long at = frame + static_cast<long>(i);
    if (wrap) {
      // The remainder of a negative number is negative or zero: in 100 frames, -5 stays -5 and
      // becomes 95 after the addition.
      at %= frames_;
      if (at < 0) at += frames_;
    } else if (at >= frames_) {
      return;
    } else if (at < 0) {
      i += static_cast<size_t>(-at);
      continue;
    }
    // Each run stops at the buffer's end. With wrap, 25 samples at frame 90 of 100 go in as 10 at
    // frame 90 and 15 at frame 0.
    const size_t run = std::min(samples.size() - i, static_cast<size_t>(frames_ - at));
    float* dst = to.data() + at;
    for (size_t k = 0; k < run; ++k) dst[k] += gain * samples[i + k];
    i += run;
  }
}

float SynthBuffer::Peak() const {
  float peak = 0.0f;
  for (float v : data_) peak = std::max(peak, std::fabs(v));
  return peak;
}

float SynthBuffer::Rms() const {
  double sum = 0.0;
  for (float v : data_) sum += static_cast<double>(v) * v;
  return static_cast<float>(std::sqrt(sum / static_cast<double>(data_.size())));
}

void SynthBuffer::Scale(float gain) {
  for (float& v : data_) v *= gain;
}

void SynthBuffer::NormalizePeak(float peak) {
  const float current = Peak();
  // A silent buffer is left as it is, since its peak of 0 cannot be divided by. One gain for both
  // channels keeps their balance.
  if (current > 0.0f) Scale(peak / current);
}

void SynthBuffer::FadeEdges(double inSeconds, double outSeconds) {
  const int in = std::min(frames_, static_cast<int>(inSeconds * rate_));
  const int out = std::min(frames_, static_cast<int>(outSeconds * rate_));
  for (int c = 0; c < channels_; ++c) {
    auto x = channel(c);
    // The factor is 0 at the first frame and 0.5 halfway. A fade of no frames skips the loop and
    // with it the division by zero.
    for (int i = 0; i < in; ++i) x[static_cast<size_t>(i)] *= 0.5f - 0.5f * std::cos(3.14159265f * i / in);
    for (int i = 0; i < out; ++i)
      x[static_cast<size_t>(frames_ - 1 - i)] *= 0.5f - 0.5f * std::cos(3.14159265f * i / out);
  }
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) const& {
  // Straight to 16 bits: an interleaved float copy of a theme would be another 12 MB at once.
  std::vector<int16_t> pcm;
  pcm.reserve(data_.size());
  Interleave(pcm, 0, frames_);
  return std::make_shared<AudioClip>(std::move(name), channels_, rate_, std::move(pcm));
}

std::shared_ptr<AudioClip> SynthBuffer::ToClip(std::string name) && {
  // The planes are read once, front to back: the pages already read go back to the
  // system as the samples fill, so a theme costs its planes or its samples, not both.
  std::vector<int16_t> pcm;
  pcm.reserve(data_.size());  // untouched until filled
  constexpr int kStretch = 1 << 16;
  for (int from = 0; from < frames_; from += kStretch) {
    const int to = std::min(frames_, from + kStretch);
    Interleave(pcm, from, to);
    // Must follow Interleave, because pages given back read as zeros. The span starts at the
    // plane's beginning each time, so a page cut by the last stretch's end is now included.
    for (int c = 0; c < channels_; ++c) GiveBackPages(channel(c).first(static_cast<size_t>(to)));
  }
  // The frame count stays while the samples are gone, so channel() must not be read after this.
  data_ = {};
  return std::make_shared<AudioClip>(std::move(name), channels_, rate_, std::move(pcm));
}

void SynthBuffer::Interleave(std::vector<int16_t>& pcm, int from, int to) const {
  for (int i = from; i < to; ++i)
    for (int c = 0; c < channels_; ++c) pcm.push_back(AudioClip::ToPcm16(channel(c)[static_cast<size_t>(i)]));
}

void SynthBuffer::GiveBackPages(std::span<float> done) {
#if defined(__linux__)
  // Only whole pages inside the span: the allocator's own words lie outside it.
  static const uintptr_t page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
  const auto begin = reinterpret_cast<uintptr_t>(done.data());
  // Rounds the start up and the end down: with 4096-byte pages, 10000 bytes from address 5000 give
  // back just 8192 to 12288.
  const uintptr_t first = (begin + page - 1) / page * page;
  const uintptr_t last = (begin + done.size_bytes()) / page * page;
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
#else
  (void)done;
#endif
}

}  // namespace vantor
