// The interface check on every screen and pop-up of the game at every window shape a
// player may have, from a small 4:3 window to a tall phone with a notch. A screen that
// fails names itself, the size and the elements at fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Modal.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiCheck.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/HouseAdService.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/RevivePopUpController.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/KeyBindingsScreen.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SettingsScreen.h"
#include "game/presentation/TouchLayoutEditor.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

struct Size {
  int width, height;
  Rect safeArea;  // a phone's notch and home bar; the whole screen elsewhere
  std::string name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

const Size kSizes[] = {
    {1280, 720, {0, 0, 1280, 720}},     {1920, 1080, {0, 0, 1920, 1080}}, {800, 600, {0, 0, 800, 600}},
    {1024, 768, {0, 0, 1024, 768}},     {2560, 1080, {0, 0, 2560, 1080}}, {720, 1280, {0, 0, 720, 1280}},
    {1080, 2340, {0, 60, 1080, 2190}},  // 90 px of notch at the top, 60 of home bar at the bottom
};

// When the check came in, today's layout failed it on 24 screen and size pairs, as a
// tour of the game had found them by eye: the leaderboard's place numbers laid out in no
// width, the portrait garage's top buttons over the wallet chips' plus buttons, the tall
// phone's car arrows and buy button past the edges, the touch editor's bar past both
// edges with the stick area over the boost button, the settings window past the bottom
// of a 21:9 screen, the ad card past the edge of a portrait screen and under a phone's
// home bar. Every screen passes at every size since.

void Press(GameFixture& g, const std::string& path) {
  GameObject* o = g.tw.world().Find(path);
  ASSERT_NE(o, nullptr) << path;
  o->GetComponent<Button>()->Press();
}

struct Walk {
  GameFixture& g;
  const Size& size;
  std::vector<std::string> failures;

  // `top`: the screen over the others that should be up (none for a plain screen), so
  // a pop-up left open cannot stand in for the screens checked after it.
  void Check(const std::string& screen, const std::string& top = "none") {
    UiSystem& ui = *g.tw.world().GetSystem<UiSystem>();
    const Modal* modal = ui.TopModal();
    const std::string shown = modal ? modal->gameObject().path() : "none";
    if (shown != top) {
      failures.push_back("screen " + screen + " at " + size.name() + ": " + shown + " is on top, not " + top + "\n");
      return;
    }
    const std::vector<UiFault> faults = UiCheck::Run(ui);
    if (!faults.empty())
      failures.push_back("screen " + screen + " at " + size.name() + ":\n" + UiCheck::Describe(faults));
  }
  // Opens a screen by its button, checks it, closes it by another.
  void Visit(const std::string& screen, const std::string& open, const std::string& top, const std::string& close) {
    Press(g, open);
    g.tw.StepUnscaledSeconds(0.6f);
    Check(screen, top);
    Press(g, close);
    g.tw.StepUnscaledSeconds(0.6f);
  }
};

class InterfaceCheckTest : public ::testing::TestWithParam<Size> {};

TEST_P(InterfaceCheckTest, EveryScreenPassesTheCheck) {
  const Size size = GetParam();
  GameFixture g([&size](SettingsStore&) {
    Screen::SetSize(size.width, size.height);
    Screen::safeArea = size.safeArea;
  });
  Walk w{g, size, {}};
  const std::string garage = "Canvas/GaragePanel/";

  g.tw.StepSeconds(5.5f);  // the intro waits for a tap
  w.Check("title");
  g.tw.world().FindObjectOfType<FirstMenuCamera>()->TapToPlay(false);
  g.tw.StepSeconds(3.5f);
  w.Check("garage");
  w.Visit("paint menu", garage + "PaintButton", garage + "PaintMenu", garage + "PaintMenu/CloseButton");
  w.Visit("smoke menu", garage + "SmokeButton", garage + "SmokeMenu", garage + "SmokeMenu/CloseButton");
  w.Visit("spin", garage + "SpinButton", garage + "SpinScreen", garage + "SpinScreen/Window/CloseButton");
  w.Visit("gem offer", garage + "GemChip/PlusButton", garage + "GemPopUp", garage + "GemPopUp/Window/CloseButton");
  w.Visit("money offer", garage + "MoneyChip/PlusButton", garage + "MoneyPopUp",
          garage + "MoneyPopUp/Window/CloseButton");
  Press(g, garage + "MoneyChip/PlusButton");
  g.tw.StepUnscaledSeconds(0.6f);
  g.tw.world().FindObjectOfType<HouseAdService>()->SetNextOutcome(ShowOutcome::RewardClose);
  Press(g, garage + "MoneyPopUp/Window/WatchButton");
  g.tw.StepUnscaledSeconds(1.0f);
  w.Check("house ad", "AdCanvas/HouseAd");
  g.tw.StepUnscaledSeconds(10.0f);  // watched, closed, paid, the offer closed

  g.profile().ShowNextStats();  // a locked car
  g.tw.StepSeconds(0.6f);
  w.Check("garage, locked car");
  g.profile().PlayerMoney = 0;
  w.Visit("not enough", garage + "BuyButton/BuyMoneyButton", garage + "NoMoneyPopUp",
          garage + "NoMoneyPopUp/Window/OkButton");
  g.profile().PlayerMoney = 10000000;
  w.Visit("purchase question", garage + "BuyButton/BuyMoneyButton", garage + "AreYouSurePopUp",
          garage + "AreYouSurePopUp/Window/CancelButton");
  g.profile().ShowPreviousStats();
  g.tw.StepSeconds(0.6f);

  Press(g, garage + "SettingsButton");
  g.tw.StepUnscaledSeconds(0.6f);
  w.Check("settings", "Canvas/SettingsScreen");
  SettingsScreen::Instance->ResetProgress();
  g.tw.StepUnscaledSeconds(0.3f);
  w.Check("reset question", "Canvas/SettingsScreen/Window/ResetConfirm");
  SettingsScreen::Instance->CancelReset();
  TouchLayoutEditor::Instance->Open();
  g.tw.StepUnscaledSeconds(0.3f);
  w.Check("touch editor", "Canvas/TouchLayoutEditor/Panel");
  TouchLayoutEditor::Instance->Done();
  w.Visit("keys", "Canvas/SettingsScreen/Window/KeysRow/Value", "Canvas/KeyBindingsScreen/Panel",
          "Canvas/KeyBindingsScreen/Panel/Window/BackButton");
  SettingsScreen::Instance->Back();
  g.tw.StepUnscaledSeconds(0.6f);

  g.StartMatch();
  g.tw.StepSeconds(4.0f);  // past the start countdown
  w.Check("match");
  PauseMenu::Instance->Pause();
  g.tw.StepUnscaledSeconds(0.6f);
  w.Check("pause", "Canvas/PauseMenu");
  PauseMenu::Instance->OpenSettings();
  g.tw.StepUnscaledSeconds(0.6f);
  w.Check("settings over pause", "Canvas/SettingsScreen");
  SettingsScreen::Instance->Back();
  PauseMenu::Instance->Resume();
  g.tw.StepUnscaledSeconds(0.6f);
  g.director().playerEntityController->TakeDamage(100000);
  g.tw.StepUnscaledSeconds(0.6f);
  w.Check("revive", "Canvas/RevivePopUp");
  RevivePopUpController::Instance->NoThanks();
  g.tw.StepUnscaledSeconds(6.0f);  // the wreck, then the end panel counts up
  EXPECT_TRUE(g.Active("Canvas/GameEndPanel"));
  w.Check("end panel");

  std::string all;
  for (const std::string& f : w.failures) all += f;
  EXPECT_TRUE(w.failures.empty()) << all;
}

// The check does not weigh a label against the pictures around it, so the end panel's
// headline is measured here: its words' glyphs clear the wallet, the sound switches
// and the results card and stay on screen, the second time round too (it once sat
// over the wallet in every upright window).
TEST_P(InterfaceCheckTest, TheEndPanelsHeadlineClearsWhatIsAroundIt) {
  const Size size = GetParam();
  GameFixture g([&size](SettingsStore&) {
    Screen::SetSize(size.width, size.height);
    Screen::safeArea = size.safeArea;
  });
  g.tw.StepSeconds(5.5f);
  g.tw.world().FindObjectOfType<FirstMenuCamera>()->TapToPlay(false);
  g.tw.StepSeconds(3.5f);
  const std::string panel = "Canvas/GameEndPanel/";
  auto fraction = [&](const std::string& name) {
    GameObject* o = g.tw.world().Find(panel + name);
    EXPECT_NE(o, nullptr) << name;
    return o ? o->GetComponent<RectTransform>()->ScreenFraction() : Rect{};
  };
  auto overlap = [](const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  };
  for (const char* round : {"first end", "second end"}) {
    g.StartMatch();
    g.tw.StepSeconds(4.0f);
    g.director().playerEntityController->TakeDamage(100000);
    g.tw.StepUnscaledSeconds(0.6f);
    RevivePopUpController::Instance->NoThanks();
    g.tw.StepUnscaledSeconds(6.0f);
    ASSERT_TRUE(g.Active("Canvas/GameEndPanel")) << round;
    for (const char* word : {"PlayerText", "IsText", "DeadText"}) {
      // The glyphs, centred in the word's box.
      const Rect box = fraction(word);
      auto* text = g.tw.world().Find(panel + word)->GetComponent<Text>();
      const Vec2 share = text->PreferredSize() / text->GetComponent<RectTransform>()->size();
      const Rect glyphs{box.x + box.width * (1.0f - share.x) * 0.5f, box.y + box.height * (1.0f - share.y) * 0.5f,
                        box.width * share.x, box.height * share.y};
      const std::string where = std::string(word) + " at " + size.name() + ", " + round;
      EXPECT_TRUE(glyphs.x >= 0.0f && glyphs.x + glyphs.width <= 1.0f && glyphs.y >= 0.0f &&
                  glyphs.y + glyphs.height <= 1.0f)
          << where << " leaves the screen";
      for (const char* other : {"MoneyChip", "GemChip", "SettingsButton", "ResultsCard"})
        EXPECT_FALSE(overlap(glyphs, fraction(other))) << where << " lies over " << other;
    }
    g.director().ReplayGame();
    g.tw.StepSeconds(1.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, InterfaceCheckTest, ::testing::ValuesIn(kSizes),
                         [](const ::testing::TestParamInfo<Size>& info) { return info.param.name(); });

}  // namespace
}  // namespace vantor::game
