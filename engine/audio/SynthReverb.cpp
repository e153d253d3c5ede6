#include "engine/audio/SynthReverb.h"

#include <algorithm>

namespace vantor {
namespace {
constexpr int kCombLengths[] = {1116, 1277, 1356, 1491, 1557, 1617};
constexpr int kAllpassLengths[] = {556, 441, 341};
constexpr int kStereoSpread = 23;
constexpr double kWarmupSeconds = 3.0;
constexpr float kInputGain = 0.03f;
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
  const int n = stereo.frames();
  auto left = stereo.channel(0);
  auto right = stereo.channel(stereo.channels() > 1 ? 1 : 0);
  std::vector<float> input(static_cast<size_t>(n));
  for (size_t i = 0; i < input.size(); ++i) input[i] = kInputGain * (left[i] + right[i]);
  std::vector<float> wetSide(static_cast<size_t>(n));
  const size_t warm = loop ? std::min(input.size(), static_cast<size_t>(kWarmupSeconds * stereo.rate())) : 0;
  const std::span<const float> all(input), tail = all.subspan(input.size() - warm);
  for (int side = 0; side < stereo.channels(); ++side) {
    if (warm) Run(side, tail, std::span<float>(wetSide).first(warm));
    Run(side, all, wetSide);
    auto target = stereo.channel(side);
    for (size_t i = 0; i < target.size(); ++i) target[i] += wet * wetSide[i];
  }
}

}  // namespace vantor
