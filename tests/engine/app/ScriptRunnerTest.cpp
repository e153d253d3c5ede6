#include <gtest/gtest.h>

#include "engine/app/ScriptRunner.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

TEST(ScriptRunner, MalformedScriptsNameTheirLine) {
  struct Case {
    const char* text;
    const char* error;
  };
  for (Case c : {Case{"wait 1\nfly away\n", "demo.script:2: unknown command 'fly'"},
                 Case{"# comment\n\nexpect-active\n", "demo.script:3: 'expect-active' takes 2 arguments, found 0"},
                 Case{"log \"unterminated\n", "demo.script:1: unterminated quoted text"}}) {
    ScriptRunner runner;
    std::string error;
    EXPECT_FALSE(runner.LoadText(c.text, "demo.script", error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptRunner, TokensKeepQuotedText) {
  std::string error;
  auto tokens = ScriptRunner::Tokenize(R"(expect-text Canvas/Kills "KILL COUNT: 1" # trailing)", error);
  EXPECT_EQ(tokens, (std::vector<std::string>{"expect-text", "Canvas/Kills", "KILL COUNT: 1"}));
}

TEST(ScriptRunner, WaitsAndExpectationsAgainstTheWorld) {
  testing::TestWorld tw(0.1f);
  GameObject* panel = tw.Create("Canvas");
  tw.Create("Panel", &panel->transform())->SetActive(false);
  tw.store().SetInt("PLAYER_MONEY", 2500);
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.LoadText("wait 0.5\nframes 2\nexpect-active Canvas/Panel false\nexpect-store PLAYER_MONEY 2500\n"
                              "expect-store CURRENT_CAR_INDEX absent\nexpect-active Canvas true\n",
                              "ok.script", error))
      << error;
  int frames = 0;
  while (!runner.finished() && frames < 100) {
    runner.Advance();
    if (!runner.finished()) {
      tw.StepFrames(1);
      ++frames;
    }
  }
  EXPECT_FALSE(runner.failed()) << runner.failure();
  EXPECT_EQ(frames, 7);
}

TEST(ScriptRunner, AFailedExpectationSaysWhatWasWantedAndFound) {
  testing::TestWorld tw;
  tw.Create("Canvas");
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.LoadText("expect-active Canvas false\nlog never reached\n", "bad.script", error));
  runner.Advance();
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.failure(), "bad.script:1: expect-active Canvas: wanted false, found true");
}

}  // namespace
}  // namespace vantor
