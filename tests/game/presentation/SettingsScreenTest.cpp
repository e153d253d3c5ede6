// The settings rows for quality (with Auto), window size and drive: each choice is
// stored, applied at once and read back by the next run; stored values from an
// earlier version or a damaged file still start the game.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "game/car/ControlScheme.h"
#include "game/presentation/QualityManager.h"
#include "game/presentation/SettingsScreen.h"
#include "game/presentation/WindowSizes.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

// Ends in a slash so that a row's name can be appended as it is.
const std::string kRows = "Canvas/SettingsScreen/Window/";

// Calls the button's own Press, with no pointer event in between. A missing path ends only this
// helper: ASSERT_NE returns from Press, and the calling test carries on with its failure recorded.
void Press(GameFixture& g, const std::string& path) {
  GameObject* o = g.tw.world().Find(path);
  ASSERT_NE(o, nullptr) << path;
  o->GetComponent<Button>()->Press();
}

// Each press moves the row on by one choice. From Auto, one press of QualityRow gives level 0 and
// six presses pass the five levels and come round to Auto.
void PressRow(GameFixture& g, const std::string& row, int times = 1) {
  for (int i = 0; i < times; ++i) Press(g, kRows + row + "/Value");
}

// Reads the text the player sees, so a value that is stored but not shown fails the test.
std::string RowValue(GameFixture& g, const std::string& row) { return g.Label((kRows + row + "/Value/Label").c_str()); }

// The quality level after a measuring window of drawn frames at 60 a second (above the
// stepping's target of 50): one level up when the stepping is on.
int LevelAfterDrawnFrames(GameFixture& g) {
  struct NullDevice : RenderDevice {
    void RenderFrame(RenderSystem&) override {}
  } device;
  RenderSystem::Of(g.tw.world()).SetDevice(&device);
  // Long enough for one measuring window of about 5 seconds to close, too short for a second, so
  // the level can move by one step at most.
  g.tw.StepUnscaledSeconds(5.3f);
  // The device lives on this function's stack, so the render system has to let go of it before the
  // return.
  RenderSystem::Of(g.tw.world()).SetDevice(nullptr);
  return QualitySettings::GetQualityLevel();
}

// Auto shows as an enabled QualityManager and a fixed level as a disabled one. The world must hold
// a QualityManager, as the result is used unchecked.
bool Stepping(GameFixture& g) { return g.tw.world().FindObjectOfType<QualityManager>(true)->enabled(); }

// One choice made by the player. `press` runs in the first run only, while `check` runs in both,
// so a check may rely on nothing but the stored value.
struct RowCase {
  const char* name;
  std::function<void(GameFixture&)> press;  // with the screen open
  const char* key;
  // The value as the store's text, for integers too: "-1" is Auto.
  const char* stored;
  std::function<void(GameFixture&)> check;  // with the screen open, in this run and the next
};

TEST(SettingsScreen, NewRowsAreStoredAppliedAndReadBackAfterARestart) {
  // The index of the level a fresh game starts at, which Auto then steps from.
  const int medium = 2;
  const RowCase cases[] = {
      {"a quality level holds", [](GameFixture& g) { PressRow(g, "QualityRow"); }, "QUALITY_LEVEL", "0",
       [](GameFixture& g) {
         EXPECT_EQ(RowValue(g, "QualityRow"), "VERY LOW");
         EXPECT_FALSE(Stepping(g));
         EXPECT_EQ(LevelAfterDrawnFrames(g), 0);
       }},
      {"round to Auto, which steps", [](GameFixture& g) { PressRow(g, "QualityRow", 6); }, "QUALITY_LEVEL", "-1",
       [medium](GameFixture& g) {
         EXPECT_EQ(RowValue(g, "QualityRow"), "AUTO");
         EXPECT_TRUE(Stepping(g));
         EXPECT_GT(LevelAfterDrawnFrames(g), medium);
       }},
      {"the window size, stored though headless", [](GameFixture& g) { PressRow(g, "WindowSizeRow"); },
       "WINDOW_SIZE", "1600x900",
       [](GameFixture& g) {
         // The row writes the size with a spaced multiplication sign, the store with a plain x:
         // "1600x900" is shown as "1600 × 900".
         EXPECT_EQ(RowValue(g, "WindowSizeRow"), "1600 \u00d7 900");
         EXPECT_EQ(Screen::width, 1920) << "no window to resize";
       }},
      {"the drive from the row", [](GameFixture& g) { PressRow(g, "ControlSchemeRow"); }, "CONTROL_SCHEME", "1",
       [](GameFixture& g) {
         EXPECT_EQ(RowValue(g, "ControlSchemeRow"), "STEER");
         // The row, the garage's button and the ControlScheme component show one setting, so a
         // change made through the row has to reach all three.
         EXPECT_EQ(g.Label("Canvas/GaragePanel/ControlSchemeButton/Label"), "DRIVE: STEER");
         EXPECT_EQ(g.tw.world().FindObjectOfType<ControlScheme>(true)->scheme, ControlScheme::TurnAndTilt);
       }},
      {"the drive from the garage's button",
       [](GameFixture& g) {
         g.director().customizePlayerPanel->SetActive(true);
         Press(g, "Canvas/GaragePanel/ControlSchemeButton");
         // The drive was changed outside the open settings screen; its row gets one frame to catch
         // up.
         g.tw.StepFrames(1);
       },
       "CONTROL_SCHEME", "1", [](GameFixture& g) { EXPECT_EQ(RowValue(g, "ControlSchemeRow"), "STEER"); }},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Declared outside the block below, because the first game is destroyed there and its value
    // has to reach the second.
    std::optional<std::string> stored;
    {
      GameFixture g;
      g.tw.StepFrames(2);
      SettingsScreen::Instance->Open();
      EXPECT_EQ(QualitySettings::GetQualityLevel(), medium);
      c.press(g);
      // Read before the check, which steps frames and may move the quality level.
      stored = g.tw.store().Peek(c.key);
      EXPECT_EQ(stored.value_or("absent"), c.stored);
      c.check(g);
    }
    // The next run finds the value where this one left it.
    GameFixture next([&](SettingsStore& store) {
      // The store's setters are typed: the window size goes back as text, the other keys as
      // integers parsed from the text read above.
      if (std::string(c.key) == SettingsScreen::WINDOW_SIZE_SAVE_KEY)
        store.SetString(c.key, *stored);
      else
        store.SetInt(c.key, std::stoi(*stored));
    });
    next.tw.StepFrames(2);
    SettingsScreen::Instance->Open();
    c.check(next);
  }
}

// What a store holds before the game starts, and what the game has to make of it.
struct StoredCase {
  const char* name;
  std::function<void(SettingsStore&)> seed;
  bool autoQuality;
  const char* level;
  const char* windowSize;
  bool errorLogged;
};

TEST(SettingsScreen, ValuesFromAnEarlierVersionOrADamagedFileStillStart) {
  // Level 3 is usable and stays a fixed choice. Level 9 lies above the highest index, 4, so Auto
  // takes over and one error is logged. "1600 by 900" cannot be parsed and gives way to 1280 by
  // 720, also with an error. 3840x2160 is well formed, so it is kept without one.
  const StoredCase cases[] = {
      {"nothing stored", [](SettingsStore&) {}, true, "Medium", "1280 \u00d7 720", false},
      {"a level from before Auto", [](SettingsStore& s) { s.SetInt("QUALITY_LEVEL", 3); }, false, "High",
       "1280 \u00d7 720", false},
      {"a level out of range", [](SettingsStore& s) { s.SetInt("QUALITY_LEVEL", 9); }, true, "Medium",
       "1280 \u00d7 720", true},
      {"a window size that is no size", [](SettingsStore& s) { s.SetString("WINDOW_SIZE", "1600 by 900"); }, true,
       "Medium", "1280 \u00d7 720", true},
      {"a larger size than any offered", [](SettingsStore& s) { s.SetString("WINDOW_SIZE", "3840x2160"); }, true,
       "Medium", "3840 \u00d7 2160", false},
  };
  for (const StoredCase& c : cases) {
    SCOPED_TRACE(c.name);
    GameFixture g(c.seed);
    std::vector<std::string> errors;
    // Attached once the game is built, so it counts errors from the first frames onwards. It holds
    // a reference to `errors` and is therefore removed at the end of each pass.
    Log::SetListener([&errors](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) errors.emplace_back(line);
    });
    g.tw.StepFrames(2);
    SettingsScreen::Instance->Open();
    EXPECT_EQ(SettingsScreen::Instance->autoQuality(), c.autoQuality);
    EXPECT_EQ(Stepping(g), c.autoQuality);
    // Wrapped in std::string so that the text is compared, never two pointers.
    EXPECT_EQ(QualitySettings::current().name, std::string(c.level));
    EXPECT_EQ(RowValue(g, "WindowSizeRow"), c.windowSize);
    EXPECT_EQ(errors.size(), c.errorLogged ? 1u : 0u);
    Log::SetListener(nullptr);
  }
}

TEST(SettingsScreen, AResetBringsBackAutoAndTheEightDirectionDriveButKeepsTheWindow) {
  GameFixture g;
  g.tw.StepFrames(2);
  SettingsScreen& s = *SettingsScreen::Instance;
  s.Open();
  // Moves all three rows off their defaults, so that whatever the reset leaves alone shows.
  PressRow(g, "QualityRow");
  PressRow(g, "ControlSchemeRow");
  PressRow(g, "WindowSizeRow");
  s.ResetProgress();
  // ResetProgress only puts the question; this carries it out. No frame is stepped afterwards, so
  // the rows, the stepping and the garage's label must all change within this call.
  s.ConfirmReset();
  EXPECT_TRUE(s.autoQuality());
  EXPECT_TRUE(Stepping(g));
  EXPECT_EQ(RowValue(g, "QualityRow"), "AUTO");
  // The fallback of -1 is also the value Auto is stored as, so a removed key passes as well as a
  // stored Auto.
  EXPECT_EQ(g.tw.store().GetInt("QUALITY_LEVEL", -1), SettingsScreen::kAutoQuality);
  EXPECT_EQ(RowValue(g, "ControlSchemeRow"), "STICK");
  EXPECT_EQ(g.Label("Canvas/GaragePanel/ControlSchemeButton/Label"), "DRIVE: STICK");
  EXPECT_EQ(g.tw.store().GetString("WINDOW_SIZE"), "1600x900");
}

TEST(SettingsScreen, AResetWhileTheWalletCountsKeepsTheFreshBalances) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.director().EarnCoins(-1000);
  g.director().EarnGems(-40);
  g.tw.StepSeconds(0.3f);  // both counts are under way
  SettingsScreen& s = *SettingsScreen::Instance;
  s.Open();
  s.ResetProgress();
  s.ConfirmReset();
  // Time for the interrupted counts to run out. One that survived the reset would write its old
  // target over the fresh 2500 and 100.
  g.tw.StepSeconds(1.5f);
  EXPECT_EQ(g.profile().PlayerMoney, 2500);
  EXPECT_EQ(g.profile().PlayerGem, 100);
  EXPECT_EQ(g.Label("Canvas/GaragePanel/MoneyChip/Amount"), "2,500");
  EXPECT_EQ(g.Label("Canvas/GaragePanel/GemChip/Amount"), "100");
  g.director().EarnCoins(-500);  // the next purchase pays from the fresh balance
  // 2500 - 500 = 2000, in the store at once, without a frame in between.
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2000);
}

TEST(SettingsScreen, FullScreenSwitchesTheWindowSizeRowOff) {
  GameFixture g;
  g.tw.StepFrames(2);
  SettingsScreen& s = *SettingsScreen::Instance;
  s.Open();
  Button* row = g.tw.world().Find(kRows + "WindowSizeRow/Value")->GetComponent<Button>();
  s.ToggleFullScreen();
  EXPECT_FALSE(row->interactable);
  row->Press();
  // Goes past the button, so the method itself has to refuse while full screen is on.
  s.NextWindowSize();
  EXPECT_FALSE(g.tw.store().HasKey("WINDOW_SIZE"));
  s.ToggleFullScreen();
  EXPECT_TRUE(row->interactable);
  row->Press();
  // One step on from 1280x720. Had either refused attempt counted, the size would be further along
  // by now.
  EXPECT_EQ(g.tw.store().GetString("WINDOW_SIZE"), "1600x900");
}

TEST(WindowSizes, TheChoicesFitTheDisplayAndStepRound) {
  struct Case {
    WindowSize display;
    std::vector<WindowSize> choices;
  };
  // A size is offered when both its sides fit, an exact fit included. 2560x1400 stops at 1920x1080
  // because 2560x1440 is 40 pixels too tall, and 1366x740 is too narrow for 1600x900.
  const Case cases[] = {
      {{0, 0}, {{1280, 720}, {1600, 900}, {1920, 1080}}},  // no window: the headless surface
      {{2560, 1400}, {{1280, 720}, {1600, 900}, {1920, 1080}}},
      {{3840, 2160}, {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}}},
      {{1366, 740}, {{1280, 720}}},
      {{1024, 600}, {{1280, 720}}},  // smaller than any: the size a window opens at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(FormatWindowSize(c.display));
    EXPECT_EQ(WindowSizeChoices(c.display), c.choices);
  }
  struct Step {
    WindowSize from, display, to;
  };
  // The step goes to the next larger choice, or back to the first when there is none. So 1700x950,
  // which is no choice itself, goes to 1920x1080, and 3840x2160 on a 1920x1080 display goes to
  // 1280x720.
  const Step steps[] = {
      {{1280, 720}, {0, 0}, {1600, 900}},
      {{1920, 1080}, {0, 0}, {1280, 720}},
      {{1700, 950}, {0, 0}, {1920, 1080}},  // a window dragged to another size
      {{1600, 900}, {1600, 900}, {1280, 720}},
      {{3840, 2160}, {1920, 1080}, {1280, 720}},  // stored on a larger display
  };
  for (const Step& s : steps) EXPECT_EQ(NextWindowSize(s.from, s.display), s.to) << FormatWindowSize(s.from);
}

TEST(WindowSizes, OnlyAWellFormedSizeIsRead) {
  EXPECT_EQ(ParseWindowSize("1600x900"), (WindowSize{1600, 900}));
  // What the formatter writes the parser must read back, or a stored size would be lost at the
  // next start.
  EXPECT_EQ(ParseWindowSize(FormatWindowSize({2560, 1440})), (WindowSize{2560, 1440}));
  // The whole text has to match: a lower-case x, digits only, nothing before or after. 32 and
  // 99999 are proper numbers but out of range, and "9e2" must not pass as 9 or 900.
  for (const char* bad : {"", "1600", "1600x", "x900", "1600X900", "1600x900x", " 1600x900", "-1600x900", "32x900",
                          "1600x99999", "1600x9e2"})
    EXPECT_EQ(ParseWindowSize(bad), std::nullopt) << '"' << bad << '"';
}

}  // namespace
}  // namespace vantor::game
