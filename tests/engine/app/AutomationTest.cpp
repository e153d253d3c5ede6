/*
 * Tests that scripts and direct calls can reach a live component through the Automation registry.
 * A Director publishes two fields and one operation by name, AddScriptCommands gives a
 * ScriptRunner the commands that look them up, and the tests compare the failure text word for
 * word. The registry is reached through static calls and outlives any one test's world, so each
 * test ends with Automation::Clear().
 */
#include <gtest/gtest.h>

#include "engine/app/Automation.h"
#include "engine/app/ScriptRunner.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

class Director : public Component {
 public:
  float timePassed = 0.0f;
  bool dead = false;
  void Awake() override {
    // The lambda reads the member when it is asked, not when it is registered, so a value a test
    // sets later is the one a script finds.
    Automation::RegisterField("Director", "timePassed", this, [this] { return Automation::FormatFloat(timePassed); });
    Automation::RegisterField("Director", "dead", this, [this] { return Automation::FormatBool(dead); });
    // The argument has to parse as a bool but its value is ignored: "Die false" kills the director
    // too.
    RegisterOperation<bool>("Die", [this](bool) { dead = true; });
  }
};

// Loads the line as a script named "t", which is why the expected errors start with "t:1:". Load
// errors and run failures both come back as Fail. It advances only once, so a command still
// waiting would count as Ok.
ScriptRunner::Result RunLine(ScriptRunner& runner, const std::string& line) {
  std::string error;
  if (!runner.LoadText(line, "t", error)) return ScriptRunner::Result::Fail(error);
  runner.Advance();
  return runner.failed() ? ScriptRunner::Result::Fail(runner.failure()) : ScriptRunner::Result::Ok();
}

TEST(Automation, ScriptsReadFieldsAndCallOperationsOfLiveComponents) {
  testing::TestWorld tw;
  auto* d = tw.Create("d")->AddComponent<Director>();
  d->timePassed = 1.5f;
  // Until the first frame has run, a call waits instead of completing, and RunLine's single
  // Advance would not see its outcome.
  tw.StepFrames(1);
  ScriptRunner runner;
  Automation::AddScriptCommands(runner);
  EXPECT_TRUE(RunLine(runner, "expect Director timePassed 1.5").ok);
  EXPECT_EQ(RunLine(runner, "expect Director timePassed 2").error, "t:1: expect Director timePassed: wanted 2, found 1.5000");
  // 0x1.8p0 is hexadecimal for 1.5, the field's very value, so only the strict reading can make
  // this fail.
  EXPECT_FALSE(RunLine(runner, "expect Director timePassed 0x1.8p0").ok);  // a wanted number is read strictly
  EXPECT_TRUE(RunLine(runner, "call Director Die false").ok);
  EXPECT_TRUE(d->dead);
  EXPECT_FALSE(RunLine(runner, "call Director Die maybe").ok);
  EXPECT_FALSE(RunLine(runner, "call Director Die").ok);
  Destroy(&d->gameObject());
  tw.StepFrames(1);
  // The field was true a moment ago; with its owner destroyed and a frame run, the lookup finds
  // nothing to read.
  EXPECT_EQ(RunLine(runner, "expect Director dead true").error, "t:1: expect: no live 'Director' with a field 'dead'");
  Automation::Clear();
}

// The scene's singletons are claimed on its first frame: a call before it waits for
// it (a script's first line), and a direct call is refused rather than run half-ready.
TEST(Automation, ACallBeforeTheFirstFrameWaitsForIt) {
  testing::TestWorld tw;
  auto* d = tw.Create("d")->AddComponent<Director>();
  EXPECT_EQ(Automation::Call("Director", "Die", {"true"}), "the scene is not ready: its first frame has not run yet");
  ScriptRunner runner;
  Automation::AddScriptCommands(runner);
  std::string error;
  // The second line is wrong on purpose: a failure at t:2 proves that the first line ran and the
  // script moved on.
  ASSERT_TRUE(runner.LoadText("call Director Die true\ncall Director Die maybe\n", "t", error));
  runner.Advance();
  EXPECT_FALSE(d->dead);
  EXPECT_FALSE(runner.finished());
  for (int frame = 0; frame < 3 && !runner.finished(); ++frame) {
    tw.StepFrames(1);
    runner.Advance();
  }
  EXPECT_TRUE(d->dead);
  EXPECT_EQ(runner.failure(), "t:2: call Director Die: not a valid argument: 'maybe'");
  Automation::Clear();
}

// Words a script got wrong are echoed quoted, control bytes escaped and long ones cut.
TEST(Automation, BadWordsAreQuotedSafely) {
  testing::TestWorld tw;
  tw.Create("d")->AddComponent<Director>();
  tw.StepFrames(1);
  ScriptRunner runner;
  Automation::AddScriptCommands(runner);
  // A hex escape ends at the first character that is no hex digit, here the t and the space, so
  // each one is a single byte.
  EXPECT_EQ(RunLine(runner, std::string("call Direc\x01tor Die\x7F true")).error,
            "t:1: call Direc\\x01tor Die\\x7F: no live 'Direc\\x01tor' with an operation 'Die\\x7F'");
  // The echo is cut at kQuotedMaxBytes, while the size in brackets is that of the whole word.
  EXPECT_EQ(RunLine(runner, "call Director Die " + std::string(100000, 'y')).error,
            "t:1: call Director Die: not a valid argument: '" + std::string(kQuotedMaxBytes, 'y') + "...' (100000 bytes)");
  Automation::Clear();
}

// expect-within passes on the frame the value arrives, and fails on its own line
// with the last value found once its time is up.
TEST(Automation, ExpectWithinWaitsForTheValueUntilItsTimeIsUp) {
  testing::TestWorld tw;
  auto* d = tw.Create("d")->AddComponent<Director>();
  ScriptRunner runner;
  Automation::AddScriptCommands(runner);
  std::string error;
  ASSERT_TRUE(runner.LoadText("expect-within 1 Director dead true\nexpect-within 0.5 Director timePassed 9\n", "t", error));
  for (int frame = 0; frame < 20; ++frame) {
    if (frame == 10) d->dead = true;
    runner.Advance();
    tw.StepFrames(1);
    if (frame < 10) {
      EXPECT_FALSE(runner.failed()) << frame;
    }
  }
  // The field changes while the second line is still waiting, so the message must show the latest
  // value, 2.0000, and not the 0 it began with.
  d->timePassed = 2.0f;
  for (int frame = 0; frame < 60 && !runner.finished(); ++frame) {
    runner.Advance();
    tw.StepFrames(1);
  }
  EXPECT_EQ(runner.failure(), "t:2: expect-within 0.5 Director timePassed: wanted 9, found 2.0000");
  Automation::Clear();
}

}  // namespace
}  // namespace vantor
