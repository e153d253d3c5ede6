// The game keys: defaults, binding with swaps, storage between runs, stored values
// that cannot be used, and the engine's drive axes following the bindings.
#include "game/controls/KeyBindings.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {
using A = KeyBindings::Action;

// A world with one KeyBindings component, new for each test or case. The order of the members
// matters: bindings is created from tw, so tw must be declared first.
struct Fixture {
  testing::TestWorld tw;
  KeyBindings* bindings = tw.Create("KeyBindings")->AddComponent<KeyBindings>();

  KeyBindings::Slots Keys(A action) const { return bindings->keys(action); }
  // Queues one key change and runs exactly one frame, so a check straight after it sees the frame
  // in which the key went down or up.
  void Press(Key key, bool down) {
    Input::QueueKey(key, down);
    tw.StepFrames(1);
  }
};

TEST(KeyBindings, DefaultsAreWasdAndArrowsSpaceAndEscape) {
  Fixture f;
  EXPECT_EQ(f.Keys(A::DriveUp), (KeyBindings::Slots{Key::W, Key::Up}));
  EXPECT_EQ(f.Keys(A::DriveDown), (KeyBindings::Slots{Key::S, Key::Down}));
  EXPECT_EQ(f.Keys(A::DriveLeft), (KeyBindings::Slots{Key::A, Key::Left}));
  EXPECT_EQ(f.Keys(A::DriveRight), (KeyBindings::Slots{Key::D, Key::Right}));
  EXPECT_EQ(f.Keys(A::Boost), (KeyBindings::Slots{Key::Space, Key::Unknown}));
  EXPECT_EQ(f.Keys(A::Pause), (KeyBindings::Slots{Key::Escape, Key::Unknown}));
}

// Binding never leaves one key in two slots. Giving DriveUp's first slot D, which DriveRight
// holds, hands the old W to DriveRight: {D, Up} and {W, Right}. Each row names the action bound
// and the other action whose slots are checked; in the last row they are the same action.
TEST(KeyBindings, BindingAKeyHeldElsewhereSwapsTheTwoSlots) {
  struct Case {
    A action;
    int slot;
    Key key;
    KeyBindings::Slots wanted, otherWanted;
    A other;
  };
  for (const Case& c : {
           // A free key: only this slot changes.
           Case{A::Boost, 1, Key::LeftShift, {Key::Space, Key::LeftShift}, {Key::W, Key::Up}, A::DriveUp},
           // Another action's key: that action takes this slot's old key.
           Case{A::DriveUp, 0, Key::D, {Key::D, Key::Up}, {Key::W, Key::Right}, A::DriveRight},
           // Into an empty slot: the other action's slot is left empty.
           Case{A::Pause, 1, Key::Space, {Key::Escape, Key::Space}, {Key::Unknown, Key::Unknown}, A::Boost},
           // The same action's other slot: the two change places.
           Case{A::DriveLeft, 0, Key::Left, {Key::Left, Key::A}, {Key::Left, Key::A}, A::DriveLeft},
       }) {
    // Every case starts from the defaults, since the expected slots are worked out from them.
    Fixture f;
    f.bindings->Bind(c.action, c.slot, c.key);
    EXPECT_EQ(f.Keys(c.action), c.wanted) << KeyBindings::FieldName(c.action);
    EXPECT_EQ(f.Keys(c.other), c.otherWanted) << KeyBindings::FieldName(c.other);
    // Kept: a new run reads the same keys.
    f.tw.ReopenStore();
    // Load runs on the reopened store, so these checks depend on Bind having written both actions,
    // not just the one it was called for.
    f.bindings->Load();
    EXPECT_EQ(f.Keys(c.action), c.wanted);
    EXPECT_EQ(f.Keys(c.other), c.otherWanted);
  }
}

TEST(KeyBindings, ResetBringsTheDefaultsBackAndStoresThem) {
  Fixture f;
  f.bindings->Bind(A::DriveUp, 0, Key::I);
  f.bindings->Bind(A::Pause, 0, Key::P);
  f.bindings->ResetToDefaults();
  EXPECT_EQ(f.Keys(A::DriveUp), (KeyBindings::Slots{Key::W, Key::Up}));
  EXPECT_EQ(f.Keys(A::Pause), (KeyBindings::Slots{Key::Escape, Key::Unknown}));
  EXPECT_EQ(f.tw.store().GetString("KEY_DRIVE_UP"), "W Up");
  EXPECT_EQ(f.tw.store().GetString("KEY_PAUSE"), "Escape none");
}

// A fault within one action's text costs only that action its keys: in the one-word row DriveUp
// returns to its defaults while Boost keeps the stored LeftShift. A key that appears twice, in one
// action or across two, sends all actions back to their defaults.
TEST(KeyBindings, StoredKeysThatCannotBeUsedFallBackToTheDefaults) {
  struct Case {
    const char* upText;
    const char* boostText;
    KeyBindings::Slots upWanted, boostWanted;
  };
  for (const Case& c : {
           Case{"I K", "Space none", {Key::I, Key::K}, {Key::Space, Key::Unknown}},
           Case{"Banana Up", "Space none", {Key::W, Key::Up}, {Key::Space, Key::Unknown}},  // not a key: that action
           Case{"W", "LeftShift none", {Key::W, Key::Up}, {Key::LeftShift, Key::Unknown}},  // one word
           Case{"w Up", "Space none", {Key::W, Key::Up}, {Key::Space, Key::Unknown}},       // not the key's own name
           Case{"I I", "Space none", {Key::W, Key::Up}, {Key::Space, Key::Unknown}},        // one key twice: all
           Case{"Space Up", "Space none", {Key::W, Key::Up}, {Key::Space, Key::Unknown}},   // two actions: all
       }) {
    Fixture f;
    // Written straight to the store, past Bind, because Bind would swap keys and could not produce
    // these duplicates.
    f.tw.store().SetString("KEY_DRIVE_UP", c.upText);
    f.tw.store().SetString("KEY_BOOST", c.boostText);
    f.bindings->Load();
    EXPECT_EQ(f.Keys(A::DriveUp), c.upWanted) << c.upText;
    EXPECT_EQ(f.Keys(A::Boost), c.boostWanted) << c.boostText;
  }
}

// Bind takes effect on the engine's axes without a reload. The three bindings replace W, Left and
// Space, and each key is released before the next is pressed so that no earlier key adds to the
// reading.
TEST(KeyBindings, TheDriveAxesAndActionsFollowTheBindings) {
  Fixture f;
  f.bindings->Bind(A::DriveUp, 0, Key::I);
  f.bindings->Bind(A::DriveLeft, 1, Key::J);
  f.bindings->Bind(A::Boost, 0, Key::LeftShift);
  f.Press(Key::I, true);
  EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
  f.Press(Key::I, false);
  f.Press(Key::W, true);  // no longer bound
  EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  f.Press(Key::W, false);
  f.Press(Key::J, true);
  EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
  f.Press(Key::J, false);
  f.Press(Key::LeftShift, true);
  EXPECT_TRUE(KeyBindings::Pressed(A::Boost));
  EXPECT_TRUE(KeyBindings::Held(A::Boost));
  f.Press(Key::LeftShift, false);
  // Checked in the same frame as the release, which is the frame that Press has just run.
  EXPECT_TRUE(KeyBindings::Released(A::Boost));
  f.Press(Key::Space, true);
  // Space was the default boost key and must be dead once LeftShift has taken its slot.
  EXPECT_FALSE(KeyBindings::Held(A::Boost));
}

TEST(KeyBindings, KeyNamesAsTheScreenShowsThem) {
  EXPECT_EQ(KeyBindings::DisplayName(Key::W), "W");
  EXPECT_EQ(KeyBindings::DisplayName(Key::LeftShift), "LEFT SHIFT");
  EXPECT_EQ(KeyBindings::DisplayName(Key::Alpha7), "7");
  EXPECT_EQ(KeyBindings::DisplayName(Key::F10), "F10");
  // An empty slot is shown as a dash, unlike the word none used in the store.
  EXPECT_EQ(KeyBindings::DisplayName(Key::Unknown), "\u2014");
}

}  // namespace
}  // namespace vantor::game
