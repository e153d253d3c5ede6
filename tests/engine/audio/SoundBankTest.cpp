/*
 * Checks how a bank turns named sound recipes into clips, both built at once and deferred until a
 * clip is first read or a background pass reaches it. Recipes are lambdas returning a synthesised
 * buffer, and a shared atomic counter shows how often they run. The last test goes beneath the
 * bank and compares a buffer's own conversion with the one from interleaved floats.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace vantor {
namespace {

// Mono, starting at -0.25 and flipping sign each frame, so no sample is zero and the frame count
// alone tells two tones apart.
SynthBuffer Tone(int frames) {
  SynthBuffer b(1, frames);
  for (int i = 0; i < frames; ++i) b.Add(0, i, i % 2 ? 0.25f : -0.25f);
  return b;
}

TEST(SoundBank, BuildsEveryRecipeInOrderAndRefusesUnknownNames) {
  const SoundBank bank({{"b", true, [] { return Tone(10); }}, {"a", false, [] { return Tone(20); }}}, 2);
  EXPECT_EQ(bank.names(), (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(bank.Get("a")->frames(), 20);
  EXPECT_EQ(bank.Get("b")->name(), "b");
  EXPECT_TRUE(bank.Loops("b"));
  EXPECT_FALSE(bank.Loops("a"));
  EXPECT_FALSE(bank.Loops("c"));
  EXPECT_EQ(bank.Find("c"), nullptr);
  try {
    bank.Get("c");
    FAIL() << "an unknown sound must not pass silently";
  } catch (const std::out_of_range& e) {
    EXPECT_NE(std::string(e.what()).find("'c'"), std::string::npos);
  }
}

TEST(SoundBank, ARepeatedNameOrAFailingRecipeFailsTheBank) {
  EXPECT_THROW(SoundBank({{"a", false, [] { return Tone(4); }}, {"a", false, [] { return Tone(4); }}}),
               std::invalid_argument);
  // The exception thrown inside the recipe must reach the caller with its own type, even from a
  // bank that builds everything in its constructor.
  EXPECT_THROW(SoundBank({{"a", false, [] { return Tone(4); }},
                          {"bad", false, []() -> SynthBuffer { throw std::runtime_error("no"); }}}),
               std::runtime_error);
}

TEST(SoundBank, ADeferredBankMakesEachClipOnceWhenFirstReadOrInTheBackground) {
  std::atomic<int> made{0};
  // The inner lambda outlives this call, so it copies the frame count. It holds the counter by
  // reference, which is why the counter is declared before the bank.
  const auto counted = [&made](int frames) {
    return [&made, frames] {
      ++made;
      return Tone(frames);
    };
  };
  const SoundBank bank({{"a", false, counted(20)}, {"b", true, counted(30)}}, SoundBank::Deferred{});
  EXPECT_EQ(made, 0);  // nothing is synthesised until asked
  auto a = bank.Get("a");
  EXPECT_FALSE(a->ready());
  EXPECT_EQ(a->name(), "a");  // known without making it
  // Many readers at once: one makes it, the others wait for it.
  std::vector<std::thread> readers;
  std::atomic<int> frames{0};
  for (int i = 0; i < 4; ++i) readers.emplace_back([&] { frames += a->frames(); });
  for (std::thread& r : readers) r.join();
  // Four readers each add 20 frames, and each must see the full length although only one ran the
  // recipe.
  EXPECT_EQ(frames, 80);
  EXPECT_EQ(made, 1);
  bank.SynthesizeInBackground(2);
  const auto b = bank.Get("b");
  // Gives up after 2000 sleeps of at least a millisecond, so a background pass that never finishes
  // fails the next check instead of hanging the test.
  for (int i = 0; i < 2000 && !b->ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_TRUE(b->ready());
  EXPECT_EQ(b->samples().size(), 30u);
  EXPECT_EQ(made, 2);  // the clip made already is not made again
  // Let go once a device holds a copy; its length stays known and its samples come back.
  EXPECT_TRUE(b->ReleaseSamples());
  EXPECT_EQ(b->frames(), 30);
  EXPECT_EQ(made, 2);
  // Reading the samples runs the recipe a third time, while asking for the length above did not.
  EXPECT_EQ(b->samples().size(), 30u);
  EXPECT_EQ(made, 3);
  EXPECT_FALSE(AudioClip::FromFloats("kept", 1, 8000, std::vector<float>(8, 0.0f))->ReleaseSamples());
}

TEST(SoundBank, ADeferredRecipeThatFailsFailsEveryReadOfItsClip) {
  const SoundBank bank({{"bad", false, []() -> SynthBuffer { throw std::runtime_error("no"); }}}, SoundBank::Deferred{});
  EXPECT_THROW(bank.Get("bad")->length(), std::runtime_error);
  EXPECT_THROW(bank.Get("bad")->samples(), std::runtime_error);
  // A failed attempt must not leave the clip marked as made.
  EXPECT_FALSE(bank.Get("bad")->ready());
  EXPECT_THROW(SoundBank({{"a", false, [] { return Tone(4); }}, {"a", false, [] { return Tone(4); }}},
                         SoundBank::Deferred{}),
               std::invalid_argument);
}

TEST(SynthBuffer, AClipInterleavesTheChannelsAndClampsLikeFloatSamples) {
  SynthBuffer b(2, 4);
  // Values beyond 1 and a NaN are mixed in, since both conversions must treat them alike. The -1.5
  // is held at -1 and lands at index 1 * 2 + 0 = 2 of the interleaved samples.
  const float left[] = {0.5f, -1.5f, std::nanf(""), 1.0f};
  const float right[] = {-0.25f, 2.0f, 0.0f, -1.0f};
  for (int i = 0; i < 4; ++i) {
    b.Add(0, i, left[i]);
    b.Add(1, i, right[i]);
  }
  std::vector<float> interleaved;
  for (int i = 0; i < 4; ++i) interleaved.insert(interleaved.end(), {left[i], right[i]});
  const auto clip = b.ToClip("pair");
  const auto expected = AudioClip::FromFloats("pair", 2, b.rate(), interleaved);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frames(), 4);
  EXPECT_TRUE(std::ranges::equal(clip->samples(), expected->samples()));
  EXPECT_EQ(clip->samples()[2], -32767);  // the second frame starts with its left sample, clamped
}

}  // namespace
}  // namespace vantor
