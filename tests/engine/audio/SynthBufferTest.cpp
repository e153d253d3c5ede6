#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SynthBuffer.h"

namespace vantor {
namespace {

// A buffer used up by its clip hands its pages back as it goes: the clip must
// still hold every sample of every stretch, the last one short.
TEST(SynthBufferTest, AUsedUpBufferMakesTheSameClipAsAKeptOne) {
  for (int channels : {1, 2}) {
    SynthBuffer kept(channels, 3 * 65536 + 777);
    for (int c = 0; c < channels; ++c)
      for (int i = 0; i < kept.frames(); ++i) kept.Add(c, i, static_cast<float>((i * 7919 + c * 104729) % 2001 - 1000) / 900.0f);
    SynthBuffer used = kept;
    const auto fromKept = kept.ToClip("kept");
    const auto fromUsed = std::move(used).ToClip("used");
    ASSERT_EQ(fromUsed->channels(), channels);
    ASSERT_EQ(fromUsed->frames(), kept.frames());
    EXPECT_TRUE(std::ranges::equal(fromUsed->samples(), fromKept->samples())) << channels << " channels";
    EXPECT_EQ(fromKept->samples()[1 * channels], AudioClip::ToPcm16(kept.channel(0)[1]));
  }
}

}  // namespace
}  // namespace vantor
