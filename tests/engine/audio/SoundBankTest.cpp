#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundBank.h"

namespace vantor {
namespace {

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
  EXPECT_THROW(SoundBank({{"a", false, [] { return Tone(4); }},
                          {"bad", false, []() -> SynthBuffer { throw std::runtime_error("no"); }}}),
               std::runtime_error);
}

}  // namespace
}  // namespace vantor
