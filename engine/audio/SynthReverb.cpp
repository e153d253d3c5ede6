#include "engine/audio/SynthReverb.h"

#include <algorithm>
#include <array>

namespace vantor {
namespace {
constexpr int kCombLengths[] = {1116, 1277, 1356, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341};
constexpr int kStereoSpread = 23;
constexpr double kWarmupSeconds = 3.0;
constexpr float kInputGain = 0.03f;
constexpr size_t kBlockFrames = 4096;
}  // namespace

void SynthReverb::Allpass::Run(std::span<float> signal) {
  const size_t size = line.size();
  for (float& x : signal) {
    const float delayed = line[at];
    line[at] = x + delayed * 0.5f;
    if (++at == size) at = 0;
    x = delayed - x;
  }
}

SynthReverb::SynthReverb(float roomSize, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(roomSize, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
  for (int side = 0; side < 2; ++side) {
    for (int k = 0; k < kCombs; ++k) combs_[side][k].line.assign(static_cast<size_t>(kCombLengths[k] + side * kStereoSpread), 0.0f);
    for (int length : kAllpassLengths)
      allpasses_[side].push_back({std::vector<float>(static_cast<size_t>(length + side * kStereoSpread), 0.0f)});
  }
}

void SynthReverb::Run(int side, std::span<const float> in, std::span<float> out) {
  // The combs run side by side, sample by sample: each one's damping is a
  // chain from sample to sample, and six chains at once keep the processor busy.
  Comb* combs = combs_[side];
  float* lines[kCombs];
  size_t at[kCombs], size[kCombs];
  float store[kCombs];
  for (int k = 0; k < kCombs; ++k) {
    lines[k] = combs[k].line.data();
    at[k] = combs[k].at;
    size[k] = combs[k].line.size();
    store[k] = combs[k].store;
  }
  const float keep = damping_, take = 1.0f - damping_, feedback = feedback_;
  for (size_t i = 0; i < in.size(); ++i) {
    const float x = in[i];
    float sum = 0.0f;
    for (int k = 0; k < kCombs; ++k) {
      const float y = lines[k][at[k]];
      store[k] = y * take + store[k] * keep;
      lines[k][at[k]] = x + store[k] * feedback;
      at[k] = at[k] + 1 == size[k] ? 0 : at[k] + 1;
      sum += y;
    }
    out[i] = sum;
  }
  for (int k = 0; k < kCombs; ++k) {
    combs[k].at = at[k];
    combs[k].store = store[k];
  }
  for (Allpass& a : allpasses_[side]) a.Run(out);
}

void SynthReverb::Apply(SynthBuffer& stereo, float wet, bool loop) {
  // A block at a time: a theme then needs two small blocks beside it, not two more
  // planes its whole length.
  const size_t n = static_cast<size_t>(stereo.frames());
  const int sides = stereo.channels();
  auto left = stereo.channel(0);
  auto right = stereo.channel(sides > 1 ? 1 : 0);
  std::vector<float> dry(std::min(n, kBlockFrames));
  std::array<std::vector<float>, 2> wetSides{dry, dry};
  auto hear = [&](size_t from, size_t count) {
    for (size_t i = 0; i < count; ++i) dry[i] = kInputGain * (left[from + i] + right[from + i]);
    for (int side = 0; side < sides; ++side)
      Run(side, std::span<const float>(dry).first(count), std::span<float>(wetSides[side]).first(count));
  };
  // A loop's room first hears the loop's end, before anything is written back.
  const size_t warm = loop ? std::min(n, static_cast<size_t>(kWarmupSeconds * stereo.rate())) : 0;
  for (size_t from = n - warm; from < n; from += kBlockFrames) hear(from, std::min(kBlockFrames, n - from));
  for (size_t from = 0; from < n; from += kBlockFrames) {
    const size_t count = std::min(kBlockFrames, n - from);
    hear(from, count);
    for (int side = 0; side < sides; ++side) {
      auto target = stereo.channel(side).subspan(from, count);
      for (size_t i = 0; i < count; ++i) target[i] += wet * wetSides[side][i];
    }
  }
}

}  // namespace vantor
