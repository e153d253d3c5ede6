// What a damaged, edited or hostile save and out-of-range requests can do to the
// profile: balances stay within their bounds, indexes outside their lists are
// refused, and the garage always has an owned car to play.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/ui/Format.h"
#include "engine/ui/InputField.h"
#include "game/economy/VantorCar.h"
#include "tests/game/economy/GarageFixture.h"

namespace vantor::game {
namespace {

const std::string kPanel = "Canvas/GaragePanel/";
constexpr int kTop = MasterPlayerManager::kMaxBalance;

// The error lines logged while it lives.
struct ErrorLines {
  std::vector<std::string> lines;
  ErrorLines() {
    Log::SetListener([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Error) lines.emplace_back(line);
    });
  }
  ~ErrorLines() { Log::SetListener(nullptr); }
  int Naming(const std::string& key) const {
    int n = 0;
    for (const auto& l : lines) n += l.find(key) != std::string::npos;
    return n;
  }
};

TEST(SaveBounds, StoredBalancesOutsideTheBoundsReadAsTheNearestBoundWithOneLine) {
  struct Case {
    int stored, reads;
  };
  for (Case c : {Case{INT_MIN, 0}, Case{-1'000'000, 0}, Case{-1, 0}, Case{0, 0}, Case{2500, 2500},
                 Case{kTop, kTop}, Case{kTop + 1, kTop}, Case{INT_MAX, kTop}}) {
    GameFixture g([&](SettingsStore& s) {
      s.SetInt("PLAYER_MONEY", c.stored);
      s.SetInt("PLAYER_GEM", c.stored);
    });
    ErrorLines errors;  // after the fixture's own listener
    g.tw.StepFrames(2);
    const bool outside = c.reads != c.stored;
    EXPECT_EQ(g.profile().PlayerMoney, c.reads) << c.stored;
    EXPECT_EQ(g.profile().PlayerGem, c.reads) << c.stored;
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), c.reads) << "the store agrees with the wallet";
    EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), c.reads);
    EXPECT_EQ(errors.Naming("PLAYER_MONEY"), outside ? 1 : 0) << c.stored;
    EXPECT_EQ(errors.Naming("PLAYER_GEM"), outside ? 1 : 0) << c.stored;
    EXPECT_EQ(g.Label((kPanel + "MoneyChip/Amount").c_str()), FormatN0(c.reads));
  }
}

// Every way a balance changes, at the edges: each ends within 0 … 999,999,999 in
// memory, in the store and on the labels, and no label ever shows past the top.
TEST(SaveBounds, EveryBalanceChangeStaysWithinTheBounds) {
  enum Way { Earn, AddToStore, BonusNick };
  struct Case {
    Way way;
    bool gems;
    int start, change, result;
  };
  const Case cases[] = {
      {Earn, false, kTop - 1000, 2000, kTop}, {Earn, false, kTop, 1, kTop},
      {Earn, false, kTop, INT_MAX, kTop},     {Earn, true, kTop - 5, 75, kTop},
      {Earn, false, 100, -250, 0},            {Earn, true, 0, INT_MIN, 0},
      {AddToStore, false, kTop, INT_MAX, kTop}, {AddToStore, true, 5, INT_MIN, 0},
      {BonusNick, true, kTop - 50, 100, kTop},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "way " << c.way << (c.gems ? " gems " : " money ") << c.start << " + "
                                    << c.change);
    GarageFixture g(c.gems ? 100 : c.start, c.gems ? c.start : 100);
    MasterPlayerManager& p = g.profile();
    const char* key = c.gems ? "PLAYER_GEM" : "PLAYER_MONEY";
    switch (c.way) {
      case Earn:
        if (c.gems) g.director().EarnGems(c.change);
        else g.director().EarnCoins(c.change);
        break;
      case AddToStore:
        if (c.gems) p.AddToPlayerGems(c.change);
        else p.AddToPlayerMoney(c.change);
        EXPECT_EQ(g.store().GetInt(key), c.result);
        continue;
      case BonusNick:
        p.playerNickInputField->SetText(p.bonusNick);
        p.ChangePlayerNick();
        break;
    }
    EXPECT_EQ(g.store().GetInt(key), c.result);
    EXPECT_EQ(c.gems ? p.PlayerGem : p.PlayerMoney, c.result);
    const std::string label = kPanel + (c.gems ? "GemChip/Amount" : "MoneyChip/Amount");
    for (int frame = 0; frame < 70; ++frame) {
      g.tw.StepFrames(1);
      const std::string shown = g.Label(label);
      EXPECT_LE(shown.size(), FormatN0(kTop).size()) << shown;
      EXPECT_FALSE(shown.rfind("-", 0) == 0) << shown;
    }
    EXPECT_EQ(g.Label(label), FormatN0(c.result));
  }
}

TEST(SaveBounds, PaintAndSmokeIndexesOutsideTheirListsAreRefusedAndNothingIsStored) {
  GarageFixture g(5000, 500);
  MasterPlayerManager& p = g.profile();
  VantorCar& car = *p.vantorCars[0];
  const int paints = static_cast<int>(car.shopMaterials.size());
  const int smokes = static_cast<int>(car.smokeShopItems.size());
  struct Case {
    const char* operation;
    int index;
  };
  for (Case c : {Case{"ShowColor", INT_MAX}, Case{"ShowColor", INT_MIN}, Case{"ShowColor", -1},
                 Case{"ShowColor", paints}, Case{"ShowWheelSmokeColor", INT_MIN}, Case{"ShowWheelSmokeColor", INT_MAX},
                 Case{"ShowWheelSmokeColor", smokes}, Case{"ShowWheelSmokeColor", -1}}) {
    SCOPED_TRACE(::testing::Message() << c.operation << " " << c.index);
    const std::string error = Automation::Call("MasterPlayerManager", c.operation, {std::to_string(c.index)});
    EXPECT_NE(error.find("is not one of the"), std::string::npos) << error;
    EXPECT_NE(error.find(std::to_string(c.index)), std::string::npos) << error;
    // The shop still works on what was shown before: nothing was selected.
    EXPECT_EQ(Automation::Call("MasterPlayerManager", "CheckColorIsBuyable", {"0"}), "");
    EXPECT_EQ(Automation::Call("MasterPlayerManager", "CheckSmokeIsBuyable", {"1"}), "");
    EXPECT_EQ(Automation::Call("MasterPlayerManager", "BuyColor", {"0"}), "");
    EXPECT_EQ(Automation::Call("MasterPlayerManager", "BuySmoke", {"1"}), "");
  }
  EXPECT_EQ(Automation::Call("MasterPlayerManager", "ShowColor", {"5"}),
            "paint 5 is not one of the 5 paints of Scout (0 to 4)");
  // Called directly (a scene control), a bad index is refused with one line.
  ErrorLines errors;
  p.ShowColor(paints);
  p.ShowWheelSmokeColor(-7);
  EXPECT_EQ(errors.lines.size(), 2u);
  EXPECT_NE(errors.lines[0].find("ShowColor: paint 5"), std::string::npos) << errors.lines[0];
  EXPECT_EQ(car.CarMaterialIndex, 0);
  EXPECT_EQ(car.CarWheelSmokeIndex, 0);
  EXPECT_EQ(p.currentSmokeColorIndex, 0);
  EXPECT_EQ(g.store().GetInt("Scout_MATERIAL_INDEX", -1), 0);
  EXPECT_EQ(g.store().GetInt("Scout_SMOKE_INDEX", -1), 0);
  EXPECT_EQ(p.PlayerMoney, 5000);
  EXPECT_EQ(p.PlayerGem, 500);

  // The last paint and smoke of the lists are still offered.
  EXPECT_EQ(Automation::Call("MasterPlayerManager", "ShowColor", {std::to_string(paints - 1)}), "");
  EXPECT_EQ(car.CarMaterialIndex, paints - 1);
  EXPECT_EQ(Automation::Call("MasterPlayerManager", "ShowWheelSmokeColor", {std::to_string(smokes - 1)}), "");
  EXPECT_EQ(p.currentSmokeColorIndex, smokes - 1);
}

// The first car is always owned, and a stored selection that is not an owned car
// falls back to the first owned one, with one line naming the key.
TEST(SaveBounds, ASaveWithoutAnOwnedSelectionFallsBackToTheFirstOwnedCar) {
  struct Case {
    const char* what;
    int storedIndex;
    bool scoutOwned;
    int selected;
    const char* keyNamed;  // nullptr: no line
  };
  for (Case c : {Case{"an unowned selection", 5, true, 0, "CURRENT_CAR_INDEX"},
                 Case{"the first car locked", 0, false, 0, "Scout_UNLOCKED"},
                 Case{"both", 5, false, 0, "CURRENT_CAR_INDEX"},
                 Case{"an owned selection", 3, true, 3, nullptr}}) {
    SCOPED_TRACE(c.what);
    GameFixture g([&](SettingsStore& s) {
      s.SetInt("PLAYER_MONEY", 2500);
      s.SetInt("CURRENT_CAR_INDEX", c.storedIndex);
      s.SetInt("Scout_UNLOCKED", c.scoutOwned ? 1 : 0);
      s.SetInt("Rhino_UNLOCKED", 1);
      s.SetInt("Titan_UNLOCKED", 0);
    });
    ErrorLines errors;  // after the fixture's own listener
    g.tw.StepFrames(2);
    EXPECT_EQ(g.profile().CurrentCarIndex, c.selected);
    EXPECT_TRUE(g.profile().CurrentCarIsOwned());
    EXPECT_EQ(g.tw.store().GetInt("CURRENT_CAR_INDEX"), c.selected);
    EXPECT_EQ(g.tw.store().GetInt("Scout_UNLOCKED"), 1);
    EXPECT_TRUE(g.profile().vantorCars[0]->isUnlocked);
    if (c.keyNamed) {
      EXPECT_EQ(errors.Naming(c.keyNamed), 1);
    } else {
      EXPECT_EQ(errors.Naming("CURRENT_CAR_INDEX") + errors.Naming("_UNLOCKED"), 0);
    }
    if (!c.scoutOwned) {
      EXPECT_EQ(errors.Naming("Scout_UNLOCKED"), 1);
    }
    EXPECT_EQ(g.Label((kPanel + "CarName").c_str()), g.profile().vantorCars[static_cast<size_t>(c.selected)]->carName);
    EXPECT_FALSE(g.Active((kPanel + "LockImage").c_str()));

    // Play is taken: the match is built in the selected car.
    g.director().customizePlayerPanel->SetActive(true);
    g.director().welcomePanel->SetActive(false);
    g.tw.world().Find(kPanel + "PlayButton")->GetComponent<Button>()->Press();
    g.tw.StepSeconds(1.5f);
    EXPECT_FALSE(g.director().isMainMenu);
    ASSERT_TRUE(g.director().createdCarBody);
    EXPECT_EQ(g.director().createdCarBody->name,
              g.profile().vantorCars[static_cast<size_t>(c.selected)]->carName + "Body");
  }
}

}  // namespace
}  // namespace vantor::game
