/*
 * Feeds short scripts to a ScriptRunner and checks what it accepts, how long it waits and the
 * exact wording of its errors. LoadText parses the text and reports syntax errors and unknown
 * commands; Advance then runs lines until one has to wait for a frame, the script ends or a line
 * fails. A failure found while running is kept in the runner and read back through failed() and
 * failure(). Commands for pointer, keys, pad and dragging must be registered on a runner before
 * its LoadText, or their names are unknown.
 */
#include <gtest/gtest.h>

#include "engine/app/InputScriptCommands.h"
#include "engine/app/ScriptRunner.h"
#include "engine/app/UiScriptCommands.h"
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
  // The quotes group words into one token and are dropped from it, and an unquoted # ends the
  // line, so five written words and a trailing comment come out as three tokens.
  auto tokens = ScriptRunner::Tokenize(R"(expect-text Canvas/Kills "KILL COUNT: 1" # trailing)", error);
  EXPECT_EQ(tokens, (std::vector<std::string>{"expect-text", "Canvas/Kills", "KILL COUNT: 1"}));
}

TEST(ScriptRunner, WaitsAndExpectationsAgainstTheWorld) {
  testing::TestWorld tw(0.1f);
  GameObject* panel = tw.Create("Canvas");
  // The child is inactive when the script looks it up, so the path "Canvas/Panel" has to resolve
  // for inactive objects too.
  tw.Create("Panel", &panel->transform())->SetActive(false);
  tw.store().SetInt("PLAYER_MONEY", 2500);
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.LoadText("wait 0.5\nframes 2\nexpect-active Canvas/Panel false\nexpect-store PLAYER_MONEY 2500\n"
                              "expect-store CURRENT_CAR_INDEX absent\nexpect-active Canvas true\n",
                              "ok.script", error))
      << error;
  int frames = 0;
  // Advance runs before each step, as the game would call it once a frame. The limit of 100 turns
  // a script that never finishes into a failed count instead of a hang.
  while (!runner.finished() && frames < 100) {
    runner.Advance();
    if (!runner.finished()) {
      tw.StepFrames(1);
      ++frames;
    }
  }
  EXPECT_FALSE(runner.failed()) << runner.failure();
  // At 0.1 s a frame, "wait 0.5" takes 5 frames and "frames 2" takes 2 more; the expectations cost
  // no frame, which makes 7.
  EXPECT_EQ(frames, 7);
}

TEST(ScriptRunner, AFailedExpectationSaysWhatWasWantedAndFound) {
  testing::TestWorld tw;
  tw.Create("Canvas");
  ScriptRunner runner;
  std::string error;
  ASSERT_TRUE(runner.LoadText("expect-active Canvas false\nlog never reached\n", "bad.script", error));
  // One Advance is enough because no line before the expectation waits.
  runner.Advance();
  EXPECT_TRUE(runner.failed());
  EXPECT_EQ(runner.failure(), "bad.script:1: expect-active Canvas: wanted false, found true");
}

// Every word a command reads as a number: whole, finite and within the command's
// range, or the line fails naming the word.
TEST(ScriptRunner, NumbersAreReadStrictly) {
  testing::TestWorld tw;
  tw.Create("Canvas");
  struct Case {
    const char* line;
    const char* badWord;  // nullptr: accepted
  };
  // The limits are tried from both sides: 86400 seconds pass and 86401 fail, 2147483647 frames
  // (the largest 32-bit int) pass and one more fails. Pointer positions may be negative or large,
  // as "-20 3000" shows, but must be finite.
  for (Case c : {Case{"wait nan", "nan"}, Case{"wait inf", "inf"}, Case{"wait -1", "-1"}, Case{"wait 86401", "86401"},
                 Case{"wait 1e999", "1e999"}, Case{"wait 0x10", "0x10"}, Case{"wait 2s", "2s"},
                 Case{"wait \"\"", ""}, Case{"wait \" 1\"", " 1"}, Case{"wait 86400", nullptr},
                 Case{"wait .5", nullptr}, Case{"frames 99999999999999", "99999999999999"},
                 Case{"frames 2147483648", "2147483648"}, Case{"frames -1", "-1"}, Case{"frames 1.5", "1.5"},
                 Case{"frames 2147483647", nullptr}, Case{"pointer down nan 5", "nan"},
                 Case{"pointer down 5 1e999", "1e999"}, Case{"pointer down 1 2 99999999999", "99999999999"},
                 Case{"pointer down 1 2 1.5", "1.5"}, Case{"pointer down -20 3000 2", nullptr},
                 Case{"drag Canvas 1 2 nan", "nan"}, Case{"drag Canvas inf 2 1", "inf"},
                 Case{"drag Canvas 1 2 86401", "86401"}}) {
    ScriptRunner runner;
    RegisterInputCommands(runner);
    RegisterUiCommands(runner);
    std::string error;
    // Loading succeeds even for the bad words: numbers are read when the line runs, so the failure
    // shows after Advance.
    ASSERT_TRUE(runner.LoadText(std::string(c.line) + "\n", "demo.script", error)) << error;
    runner.Advance();
    if (!c.badWord) {
      EXPECT_FALSE(runner.failed()) << c.line << ": " << runner.failure();
      continue;
    }
    EXPECT_TRUE(runner.failed()) << c.line;
    // rfind with position 0 tests for a prefix: the message must start with the script's name and
    // line.
    EXPECT_EQ(runner.failure().rfind("demo.script:1: ", 0), 0u) << runner.failure();
    EXPECT_NE(runner.failure().find("'" + std::string(c.badWord) + "'"), std::string::npos) << runner.failure();
  }
}

// A script's bad words come back safe to print: control bytes escaped, a long word
// cut with its length, and each range said once.
TEST(ScriptRunner, BadWordsAreEchoedEscapedAndCut) {
  struct Case {
    std::string line;
    std::string error;
  };
  const std::string huge(10 * 1024 * 1024, 'z');
  // The first text gives its length, 13, because it holds a zero byte at which a plain C string
  // would end after "fl".
  const Case cases[] = {
      {std::string("fl\0y\x1b[2J away", 13), "demo.script:1: unknown command 'fl\\x00y\\x1B[2J'"},
      {huge, "demo.script:1: unknown command '" + std::string(kQuotedMaxBytes, 'z') + "...' (10485760 bytes)"},
      {"pad stick 2 0", "demo.script:1: pad stick: '2' is not a stick position from -1 to 1"},
      {"pad down So\x01uth", "demo.script:1: pad: unknown button name 'So\\x01uth'"},
      {"key down \"it's\"", "demo.script:1: key: unknown key name 'it\\'s'"},
  };
  for (const Case& c : cases) {
    ScriptRunner runner;
    RegisterInputCommands(runner);
    std::string error;
    // Unknown commands fail in LoadText, bad arguments in Advance; both messages end up in the
    // same string for one comparison.
    if (runner.LoadText(c.line + "\n", "demo.script", error)) {
      runner.Advance();
      error = runner.failure();
    }
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace vantor
