#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/SynthReverb.h"

namespace vantor {
namespace {

// Long enough for the loop's warm-up and many of the room's blocks, and no whole
// number of them.
constexpr int kFrames = SynthBuffer::kRate * 4 + 1234;
constexpr float kWet = 0.7f;

SynthBuffer Impulse(int at) {
  SynthBuffer b(2, kFrames);
  b.Add(0, at, 1.0f);
  b.Add(1, at, 0.5f);
  return b;
}

SynthBuffer Reverbed(SynthBuffer b, bool loop) {
  SynthReverb(0.5f, 0.5f).Apply(b, kWet, loop);
  return b;
}

// The room answers the same whenever a sound comes, to the sample: whatever
// stretches it works through, an echo is neither moved, lost nor doubled.
TEST(SynthReverbTest, AnImpulseRingsTheSameWhereverItFalls) {
  const SynthBuffer first = Reverbed(Impulse(0), false);
  float ringing = 0.0f;
  for (int side = 0; side < 2; ++side)
    for (int i = 1; i < kFrames; ++i) ringing = std::max(ringing, std::abs(first.channel(side)[static_cast<size_t>(i)]));
  ASSERT_GT(ringing, 1e-4f);
  for (int shift : {1, 4095, 4096, 4097, 50000}) {
    const SynthBuffer later = Reverbed(Impulse(shift), false);
    for (int side = 0; side < 2; ++side) {
      auto a = first.channel(side), b = later.channel(side);
      for (int i = 0; i < shift; ++i) ASSERT_EQ(b[static_cast<size_t>(i)], 0.0f) << "side " << side << " frame " << i;
      for (int i = shift; i < kFrames; ++i)
        ASSERT_EQ(b[static_cast<size_t>(i)], a[static_cast<size_t>(i - shift)]) << "shift " << shift << " side " << side << " frame " << i;
    }
  }
}

// On a loop the room has heard the loop's end before its start: a sound just
// before the end rings on over the first frames exactly as it would past the end.
TEST(SynthReverbTest, ALoopsEndRingsIntoItsStart) {
  constexpr int kBeforeEnd = 100;
  const SynthBuffer straight = Reverbed(Impulse(0), false);
  const SynthBuffer loop = Reverbed(Impulse(kFrames - kBeforeEnd), true);
  for (int side = 0; side < 2; ++side)
    for (int i = 0; i < 2 * 4096; ++i)
      ASSERT_EQ(loop.channel(side)[static_cast<size_t>(i)], straight.channel(side)[static_cast<size_t>(i + kBeforeEnd)])
          << "side " << side << " frame " << i;
}

}  // namespace
}  // namespace vantor
