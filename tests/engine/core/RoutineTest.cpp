/*
 * Checks when routines and named delayed calls run and what ends them. Each test builds a small
 * world, starts work on a component, steps a set number of frames and compares what was recorded.
 * A routine runs up to its first wait inside StartRoutine and goes on inside StepFrames, so the
 * order of the two calls decides the counts. Expected frame numbers are absolute, which relies on
 * a new world counting from zero.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

class Waiter : public Component {
 public:
  std::vector<int> resumedAtFrame;
  std::vector<float> resumedAtTime;
  int steps = 0;
  bool childDone = false;

  Routine WaitSeconds(float s) {
    ++steps;
    co_await Seconds(s);
    resumedAtFrame.push_back(Time::frameCount);
    resumedAtTime.push_back(Time::time);
  }
  Routine WaitReal(float s) {
    co_await RealSeconds(s);
    resumedAtFrame.push_back(Time::frameCount);
  }
  Routine Forever() {
    while (true) {
      ++steps;
      co_await NextFrame();
    }
  }
  Routine Child() {
    co_await NextFrame();
    co_await NextFrame();
    childDone = true;
  }
  Routine Parent() {
    ++steps;
    // Child is awaited directly, with no StartRoutine of its own; Parent goes on in the same frame
    // in which Child runs off its end.
    co_await Child();
    resumedAtFrame.push_back(Time::frameCount);
  }
  Routine AfterPhysics() {
    co_await NextFixedStep();
    resumedAtFrame.push_back(Time::frameCount);
    resumedAtTime.push_back(static_cast<float>(world().completedFixedSteps()));
  }
  // The handle comes by pointer because it is assigned after StartRoutine returns, while the body
  // already runs inside that call. The wait before StopRoutine gives the caller time to store it.
  Routine StopsItself(RoutineHandle* self) {
    ++steps;
    co_await NextFrame();
    StopRoutine(*self);
    ++steps;  // the stop takes effect when the routine next waits
    co_await NextFrame();
    ++steps;
  }
};

struct Fixture {
  testing::TestWorld tw;
  Waiter* waiter;
  explicit Fixture(float dt = 0.1f) : tw(dt) { waiter = tw.Create("w")->AddComponent<Waiter>(); }
};

TEST(Routines, StartRunsUpToTheFirstWaitInsideTheCall) {
  Fixture f;
  f.waiter->StartRoutine(f.waiter->Forever());
  EXPECT_EQ(f.waiter->steps, 1);
  f.tw.StepFrames(3);
  EXPECT_EQ(f.waiter->steps, 4);
}

TEST(Routines, SecondsWaitResumesOnTheFirstFrameAtOrAfterItsTime) {
  struct Case {
    float dt, wait;
    int frame;
  };
  // 0.1 s frames: 0.5 s elapse at frame 5. 0.3 s frames: 0.6 s at frame 2. A wait of 0 still waits a frame.
  for (Case c : {Case{0.1f, 0.5f, 5}, Case{0.3f, 0.5f, 2}, Case{1.0f / 60.0f, 0.5f, 30}, Case{0.1f, 0.0f, 1}}) {
    Fixture f(c.dt);
    f.waiter->StartRoutine(f.waiter->WaitSeconds(c.wait));
    // Forty frames outlast the longest case (30), so a size of 1 also shows that a wait resumes
    // once.
    f.tw.StepFrames(40);
    ASSERT_EQ(f.waiter->resumedAtFrame.size(), 1u);
    EXPECT_EQ(f.waiter->resumedAtFrame[0], c.frame) << "dt " << c.dt << " wait " << c.wait;
  }
}

TEST(Routines, RealTimeWaitRunsWhileTheGameIsPaused) {
  Fixture f(0.1f);
  Time::timeScale = 0.0f;
  f.waiter->StartRoutine(f.waiter->WaitReal(0.5f));
  f.waiter->StartRoutine(f.waiter->WaitSeconds(0.5f));
  f.tw.StepFrames(10);
  // Both routines write to the same vector, so a lone 5 (0.5 s at 0.1 s a frame) shows that the
  // game-time wait is still pending.
  EXPECT_EQ(f.waiter->resumedAtFrame, (std::vector<int>{5}));
}

TEST(Routines, AwaitingAnotherRoutineContinuesWhenItEnds) {
  Fixture f(0.1f);
  f.waiter->StartRoutine(f.waiter->Parent());
  f.tw.StepFrames(1);
  EXPECT_FALSE(f.waiter->childDone);
  f.tw.StepFrames(1);
  EXPECT_TRUE(f.waiter->childDone);
  EXPECT_EQ(f.waiter->resumedAtFrame, (std::vector<int>{2}));
}

TEST(Routines, NextFixedStepResumesRightAfterThePhysicsStep) {
  Fixture f(0.05f);  // 0.02 s steps: frame 1 has two, frame 2 has two or three
  f.tw.StepFrames(1);
  f.waiter->StartRoutine(f.waiter->AfterPhysics());
  // Read before the frame that runs two or three steps: a resume at the end of that frame would
  // show before + 2 or more.
  long long before = f.tw.world().completedFixedSteps();
  f.tw.StepFrames(1);
  ASSERT_EQ(f.waiter->resumedAtFrame.size(), 1u);
  EXPECT_EQ(static_cast<long long>(f.waiter->resumedAtTime[0]), before + 1);
}

TEST(Routines, StopAndDeactivationEndThemButDisablingDoesNot) {
  Fixture f;
  RoutineHandle h = f.waiter->StartRoutine(f.waiter->Forever());
  f.tw.StepFrames(2);
  f.waiter->SetEnabled(false);
  f.tw.StepFrames(2);
  // One step inside StartRoutine, two frames enabled and two disabled: 1 + 2 + 2 = 5.
  EXPECT_EQ(f.waiter->steps, 5);
  EXPECT_TRUE(f.waiter->IsRoutineRunning(h));
  f.waiter->SetEnabled(true);
  f.waiter->gameObject().SetActive(false);
  EXPECT_FALSE(f.waiter->IsRoutineRunning(h));
  f.tw.StepFrames(2);
  EXPECT_EQ(f.waiter->steps, 5);

  f.waiter->gameObject().SetActive(true);
  RoutineHandle h2 = f.waiter->StartRoutine(f.waiter->Forever());
  f.waiter->StopRoutine(h2);
  EXPECT_FALSE(h2);
  f.tw.StepFrames(2);
  EXPECT_EQ(f.waiter->steps, 6);
}

TEST(Routines, ARoutineMayStopItselfAndStartingOnAnInactiveObjectFails) {
  Fixture f;
  RoutineHandle self;
  self = f.waiter->StartRoutine(f.waiter->StopsItself(&self));
  f.tw.StepFrames(3);
  // The first step comes inside StartRoutine, the second in frame 1 after StopRoutine; the third
  // lies behind a wait that does not return.
  EXPECT_EQ(f.waiter->steps, 2);
  f.waiter->gameObject().SetActive(false);
  EXPECT_FALSE(f.waiter->StartRoutine(f.waiter->Forever()));
}

TEST(Routines, DestroyingTheOwnerStopsItsRoutines) {
  Fixture f;
  RoutineHandle h = f.waiter->StartRoutine(f.waiter->Forever());
  Destroy(&f.waiter->gameObject());
  f.tw.StepFrames(1);
  // Asked of the world, since f.waiter belonged to the object that is now destroyed.
  EXPECT_EQ(f.tw.world().routines().count(), 0u);
  EXPECT_FALSE(f.tw.world().routines().IsRunning(h));
}

class Caller : public Component {
 public:
  std::vector<std::string> calls;
  void Awake() override {
    RegisterOperation("StartGameNoUI", [this] { calls.push_back("StartGameNoUI@" + std::to_string(Time::frameCount)); });
    RegisterOperation("Tick", [this] { calls.push_back("Tick"); });
  }
};

TEST(DelayedCalls, RunByNameAfterTheirDelayAndCanBeCancelled) {
  testing::TestWorld tw(0.25f);
  auto* c = tw.Create("c")->AddComponent<Caller>();
  c->Invoke("StartGameNoUI", 0.75f);
  c->InvokeRepeating("Tick", 0.25f, 0.5f);
  EXPECT_TRUE(c->IsInvoking("StartGameNoUI"));
  // Frames of 0.25 s put Tick at 0.25 and 0.75 and the other call at 0.75, so frame 3 runs two
  // calls.
  tw.StepFrames(3);
  // Same due time: the earlier request runs first.
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Tick", "StartGameNoUI@3", "Tick"}));
  tw.StepFrames(2);
  EXPECT_EQ(c->calls.size(), 4u);
  c->CancelInvoke("Tick");
  tw.StepFrames(4);
  EXPECT_EQ(c->calls.size(), 4u);
  EXPECT_THROW(c->Invoke("StartGameNoUi", 1.0f), std::invalid_argument);
}

// Unlike a routine, which ends when its object is deactivated, a delayed call still runs at its
// due time.
TEST(DelayedCalls, KeepRunningWhileTheObjectIsInactive) {
  testing::TestWorld tw(0.25f);
  auto* c = tw.Create("c")->AddComponent<Caller>();
  c->Invoke("Tick", 0.5f);
  c->gameObject().SetActive(false);
  tw.StepFrames(2);
  EXPECT_EQ(c->calls, (std::vector<std::string>{"Tick"}));
}

}  // namespace
}  // namespace vantor
