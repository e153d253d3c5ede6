/*
 * Pins down the order in which a world calls its components and systems, and when creation,
 * activation and destruction take effect. Each test builds a small world, steps it by whole frames
 * and then checks a shared log, per-component counters or object lookups. The log is global, so a
 * test that reads it must first clear what earlier steps or tests left there. Further tests cover
 * prefabs, lookups by path and tag, parenting, focus messages and systems that join in mid-frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

// Shared by all recorders, so that calls on different objects land in one sequence. It lives
// outside the world because one test reads it after the world is gone.
std::vector<std::string> g_log;

// Writes each callback as its id and the callback's name. The id is read at call time, so calls
// made before a test sets it are logged under "r".
class Recorder : public Component {
 public:
  std::string id = "r";
  void Awake() override { g_log.push_back(id + ".Awake"); }
  void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
  void Start() override { g_log.push_back(id + ".Start"); }
  void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
  void Update() override { g_log.push_back(id + ".Update"); }
  void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
  void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

class Counter : public Component {
 public:
  int fixed = 0, updates = 0;
  void FixedUpdate() override { ++fixed; }
  void Update() override { ++updates; }
};

TEST(FrameOrder, MomentsWithinOneFrame) {
  g_log.clear();
  testing::TestWorld tw(0.02f);
  tw.Create("a")->AddComponent<Recorder>();
  // Both calls come from AddComponent itself, before a frame has run, while Start waits for the
  // first step.
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_log.clear();
  tw.StepFrames(1);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
}

TEST(FrameOrder, FixedStepsFollowTheTimeScale) {
  struct Case {
    float scale;
    int expectedFixed;
  };
  // Sixty frames of 1/60 s make one second, which at full scale holds 50 fixed steps. At scale 0.5
  // only half a second of game time passes, hence 25, and at 0 none, while Update still runs in
  // each frame.
  for (Case c : {Case{1.0f, 50}, Case{0.5f, 25}, Case{0.0f, 0}}) {
    testing::TestWorld tw(1.0f / 60.0f);
    auto* counter = tw.Create("c")->AddComponent<Counter>();
    Time::timeScale = c.scale;
    tw.StepFrames(60);
    EXPECT_EQ(counter->fixed, c.expectedFixed) << "time scale " << c.scale;
    EXPECT_EQ(counter->updates, 60) << "time scale " << c.scale;
    EXPECT_NEAR(Time::unscaledTime, 1.0f, 1e-4f);
    EXPECT_NEAR(Time::time, c.scale, 1e-4f);
  }
}

TEST(FrameOrder, ComponentsRunInCreationOrderAndStartBeforeFirstFixedUpdate) {
  g_log.clear();
  testing::TestWorld tw(0.02f);
  auto* b = tw.Create("b")->AddComponent<Recorder>();
  b->id = "b";
  tw.StepFrames(1);
  g_log.clear();
  auto* c = tw.Create("c")->AddComponent<Recorder>();
  c->id = "c";
  // Adding the component logged Awake and OnEnable under the default id "r", so those lines are
  // dropped before the frame under test.
  g_log.clear();
  tw.StepFrames(1);
  // The newcomer starts before any FixedUpdate of the frame, even that of the older component.
  // After that each stage runs through all components before the next stage begins.
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Start", "b.FixedUpdate", "c.FixedUpdate", "b.Update", "c.Update",
                                             "b.LateUpdate", "c.LateUpdate"}));
}

TEST(FrameOrder, FrameTimeIsClampedToAThirdOfASecond) {
  testing::TestWorld tw(2.0f);
  // The world asks for frames of two seconds, but the step the game sees is cut to a third of one.
  tw.StepFrames(1);
  EXPECT_NEAR(Time::deltaTime, 1.0f / 3.0f, 1e-6f);
}

TEST(Activation, InactiveObjectsWaitForAwakeAndChildrenFollowParents) {
  g_log.clear();
  testing::TestWorld tw;
  GameObject* parent = tw.Create("parent");
  parent->SetActive(false);
  // Made under a parent that is already inactive, so its component gets neither Awake nor OnEnable
  // until the parent is switched on.
  GameObject* child = tw.Create("child", &parent->transform());
  child->AddComponent<Recorder>();
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  g_log.clear();
  parent->SetActive(false);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable"}));
  // The parent's state does not overwrite the child's own flag, which lets the child return when
  // the parent does.
  EXPECT_TRUE(child->activeSelf());
}

TEST(Activation, DisabledComponentGetsNoUpdateButStartsWhenEnabled) {
  testing::TestWorld tw;
  auto* counter = tw.Create("c")->AddComponent<Counter>();
  counter->SetEnabled(false);
  tw.StepFrames(5);
  EXPECT_EQ(counter->updates, 0);
  counter->SetEnabled(true);
  tw.StepFrames(2);
  EXPECT_EQ(counter->updates, 2);
}

TEST(Destroy, TakesEffectAtTheEndOfTheFrame) {
  g_log.clear();
  testing::TestWorld tw;
  GameObject* root = tw.Create("root");
  GameObject* child = tw.Create("child", &root->transform());
  auto* rec = child->AddComponent<Recorder>();
  // Runs one frame first so that Start is over and stays out of the log compared below.
  tw.StepFrames(1);
  Ref<GameObject> rootRef(root);
  Ref<Recorder> recRef(rec);
  g_log.clear();
  Destroy(root);
  EXPECT_TRUE(rootRef);  // still readable until the frame ends
  EXPECT_EQ(tw.world().Find("root/child"), child);
  // The doomed child still gets its full round of updates in this frame. OnDisable and OnDestroy
  // follow, and only then do the references turn false.
  tw.StepFrames(1);
  EXPECT_FALSE(rootRef);
  EXPECT_FALSE(recRef);
  EXPECT_EQ(tw.world().Find("root"), nullptr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"r.FixedUpdate", "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
}

TEST(Destroy, DelayedDestroyWaitsForItsTime) {
  testing::TestWorld tw(0.1f);
  Ref<GameObject> obj(tw.Create("x"));
  Destroy(obj.get(), 0.5f);
  // Four frames of 0.1 s reach 0.4 s, short of the 0.5 s delay, and the fifth reaches it.
  tw.StepFrames(4);
  EXPECT_TRUE(obj);
  tw.StepFrames(1);
  EXPECT_FALSE(obj);
}

// The lists keep holes and close up now and then: what is left must keep its
// creation order, be found, and run, across several rounds of leaving and joining.
TEST(Destroy, ManyGoingOverManyFramesKeepTheRestInOrderAndRunning) {
  testing::TestWorld tw;
  std::vector<GameObject*> alive;
  // Names use the current size, so they can repeat once the list has shrunk. The checks therefore
  // compare pointers, not names.
  auto make = [&](int n) {
    for (int i = 0; i < n; ++i) {
      GameObject* o = tw.Create("o" + std::to_string(alive.size()));
      o->tag = "Crowd";
      o->AddComponent<Counter>();
      alive.push_back(o);
    }
  };
  make(40);
  tw.StepFrames(1);
  // In round 0 the indices 0, 3, up to 39 go, which is 14 of 40. The 26 left and 10 new ones make
  // 36 for round 1, which starts at index 1 instead.
  for (int round = 0; round < 6; ++round) {
    // Every third, then one more now and then: holes at the front, middle and end.
    for (size_t i = round % 3; i < alive.size(); i += 3) Destroy(alive[i]);
    // Filters by the same remainder as the loop above, so the list never keeps a pointer to an
    // object that the next frame removes.
    std::vector<GameObject*> kept;
    for (size_t i = 0; i < alive.size(); ++i)
      if (i % 3 != static_cast<size_t>(round % 3)) kept.push_back(alive[i]);
    alive = kept;
    tw.StepFrames(1);
    make(10);
    tw.StepFrames(1);
    EXPECT_EQ(tw.world().FindGameObjectsWithTag("Crowd"), alive) << "round " << round;
    std::vector<GameObject*> counted;
    // The lookup by component type must give the same creation order as the lookup by tag.
    for (Counter* c : tw.world().FindObjectsOfType<Counter>()) counted.push_back(&c->gameObject());
    EXPECT_EQ(counted, alive) << "round " << round;
  }
  // Objects joined in different rounds and have different counts, so the check is on the growth
  // over two frames rather than on a total.
  std::vector<int> before;
  for (GameObject* o : alive) before.push_back(o->GetComponent<Counter>()->updates);
  tw.StepFrames(2);
  for (size_t i = 0; i < alive.size(); ++i)
    EXPECT_EQ(alive[i]->GetComponent<Counter>()->updates, before[i] + 2) << alive[i]->name;
}

TEST(Destroy, ComponentAloneCanBeRemoved) {
  testing::TestWorld tw;
  GameObject* obj = tw.Create("x");
  auto* counter = obj->AddComponent<Counter>();
  Ref<Counter> ref(counter);
  Destroy(counter);
  tw.StepFrames(1);
  EXPECT_FALSE(ref);
  // Only the component goes; the object that held it stays and can still be asked.
  EXPECT_EQ(obj->GetComponent<Counter>(), nullptr);
}

// Creates a new object from within a destruction, so a teardown that walked its objects only once
// would leave the debris alive.
class SpawnsOnDestroy : public Component {
 public:
  void OnDestroy() override {
    Instantiate(Prefab{"debris", [](World& w) {
                         GameObject* o = w.CreateObject("debris");
                         o->AddComponent<Recorder>()->id = "debris";
                         return o;
                       }});
  }
};

TEST(Destroy, TearingDownTheWorldAlsoEndsWhatDestructionsCreate) {
  g_log.clear();
  {
    testing::TestWorld tw;
    tw.Create("car")->AddComponent<SpawnsOnDestroy>();
  }
  // Read after the inner scope has destroyed the world. No Start appears because no frame ran, and
  // even Awake carries the id "debris" because the prefab sets it before Awake is called.
  EXPECT_EQ(g_log, (std::vector<std::string>{"debris.Awake", "debris.OnEnable", "debris.OnDisable", "debris.OnDestroy"}));
}

class Authored : public Component {
 public:
  int speed = 0;
  // The -1 marks a callback that has not run, as distinct from one that saw the default speed of
  // 0.
  int seenInAwake = -1, seenInStart = -1;
  void Awake() override { seenInAwake = speed; }
  void Start() override { seenInStart = speed; }
};

TEST(Templates, AuthoredValuesPrecedeAwakeAndCreatorWritesPrecedeStart) {
  testing::TestWorld tw;
  Prefab prefab{"car", [](World& w) {
                  GameObject* root = w.CreateObject("car");
                  root->AddComponent<Authored>()->speed = 7;
                  return root;
                }};
  // Awake has run by the time this returns and has seen the prefab's 7. The 9 written below still
  // arrives before Start, which waits for the next frame.
  GameObject* a = Instantiate(prefab, Vec3(1, 2, 3), math::Euler(0, 90, 0));
  auto* authored = a->GetComponent<Authored>();
  EXPECT_EQ(authored->seenInAwake, 7);
  authored->speed = 9;
  tw.StepFrames(1);
  EXPECT_EQ(authored->seenInStart, 9);
  EXPECT_NEAR(a->transform().position().y, 2.0f, 1e-6f);
  EXPECT_NEAR(a->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST(Find, PathsReachInactiveObjectsAndTagsOnlyActiveOnes) {
  testing::TestWorld tw;
  GameObject* canvas = tw.Create("Canvas");
  GameObject* panel = tw.Create("GaragePanel", &canvas->transform());
  GameObject* button = tw.Create("PlayButton", &panel->transform());
  button->tag = "Player";
  panel->SetActive(false);
  EXPECT_EQ(tw.world().Find("Canvas/GaragePanel/PlayButton"), button);
  EXPECT_EQ(tw.world().Find("Canvas/Missing"), nullptr);
  // The button is switched on itself, but its inactive panel hides it from the tag lookup, though
  // the path lookup above still finds it.
  EXPECT_EQ(tw.world().FindWithTag("Player"), nullptr);
  panel->SetActive(true);
  EXPECT_EQ(tw.world().FindWithTag("Player"), button);
  EXPECT_EQ(button->path(), "Canvas/GaragePanel/PlayButton");
}

TEST(Transform, ParentingKeepsWorldPoseAndChildrenMoveWithParents) {
  testing::TestWorld tw;
  GameObject* parent = tw.Create("p");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetRotation(math::Euler(0, 90, 0));
  GameObject* child = tw.Create("c");
  child->transform().SetPosition({10, 0, 5});
  child->transform().SetParent(&parent->transform());
  EXPECT_NEAR(glm::distance(child->transform().position(), Vec3(10, 0, 5)), 0.0f, 1e-5f);
  // The child sits 5 along world z from its parent. A parent turned 90 degrees has its right axis
  // along -z, so the same offset is -5 on its local x.
  EXPECT_NEAR(glm::distance(child->transform().localPosition(), Vec3(-5, 0, 0)), 0.0f, 1e-5f);
  parent->transform().SetPosition({0, 0, 0});
  // Moving the parent by -10 on x carries the child along, from (10, 0, 5) to (0, 0, 5).
  EXPECT_NEAR(glm::distance(child->transform().position(), Vec3(0, 0, 5)), 0.0f, 1e-5f);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(ApplicationFocus, ReachesEveryLiveComponentButNotDisabledOnes) {
  struct Listener : Component {
    int gained = 0, lost = 0;
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // the member.
    void OnApplicationFocus(bool hasFocus) override { ++(hasFocus ? gained : lost); }
  };
  testing::TestWorld tw;
  auto* on = tw.Create("on")->AddComponent<Listener>();
  auto* off = tw.Create("off")->AddComponent<Listener>();
  tw.StepFrames(1);
  off->SetEnabled(false);
  tw.world().BroadcastApplicationFocus(false);
  tw.world().BroadcastApplicationFocus(true);
  EXPECT_EQ(on->lost, 1);
  EXPECT_EQ(on->gained, 1);
  EXPECT_EQ(off->lost + off->gained, 0);
}

}  // namespace
}  // namespace vantor

namespace vantor {
namespace {

TEST(WorldSystems, ASystemAddedWhileTheSystemsRunJoinsAtTheNextStage) {
  struct Late : WorldSystem {
    explicit Late(World&) {}
    int ends = 0;
    void EndFrame() override { ++ends; }
  };
  // Adds systems from inside its own step, as a first sound played in a physics
  // callback adds the audio system (enough of them to make the list grow).
  struct Adder : WorldSystem {
    World& world;
    explicit Adder(World& w) : world(w) {}
    int order() const override { return -100; }  // first, so the others still run after it
    void FixedStep(float) override {
      // Sixteen additions can move the list's storage while the world is still walking it, so the
      // walk must not depend on the old storage.
      for (int i = 0; i < 16; ++i) world.AddSystem(std::make_unique<Late>(world));
    }
  };
  testing::TestWorld tw(0.02f);
  tw.world().AddSystem(std::make_unique<Adder>(tw.world()));
  tw.world().AddSystem(std::make_unique<Late>(tw.world()));  // runs after the adder
  tw.StepFrames(1);
  Late* late = tw.world().GetSystem<Late>();
  ASSERT_NE(late, nullptr);
  // Exactly one EndFrame is due in this frame, whether the system found was there before the step
  // or joined during it.
  EXPECT_EQ(late->ends, 1);
}

}  // namespace
}  // namespace vantor
