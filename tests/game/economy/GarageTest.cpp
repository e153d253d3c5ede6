#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "game/economy/VantorCar.h"
#include "game/presentation/PlayBuyButtonAnim.h"
#include "game/presentation/SettingsScreen.h"
#include "tests/game/economy/GarageFixture.h"

namespace vantor::game {
namespace {

const std::string kPanel = "Canvas/GaragePanel/";

TEST(Garage, BrowsingStopsAtBothEndsAndOnlyAnOwnedCarBecomesTheSelection) {
  GarageFixture g(2500, 100);
  GameObject* body = g.profile().createdCarBody.get();
  g.profile().ShowPreviousStats();  // already the first car: nothing at all
  g.tw.StepFrames(1);
  EXPECT_EQ(g.profile().createdCarBody.get(), body);
  EXPECT_FALSE(g.store().HasKey("CURRENT_CAR_INDEX"));

  g.profile().ShowNextStats();
  g.tw.StepFrames(30);
  EXPECT_EQ(g.profile().CurrentCarIndex, 1);
  EXPECT_FALSE(g.store().HasKey("CURRENT_CAR_INDEX"));  // a locked car is not selected
  EXPECT_TRUE(g.Active(kPanel + "LockImage"));
  EXPECT_FALSE(g.Active(kPanel + "PaintButton"));
  EXPECT_FALSE(g.profile().playBuyButton->isPlay);
  EXPECT_EQ(g.Label(kPanel + "CarMoneyPrice"), "3,000");
  EXPECT_EQ(g.Label(kPanel + "BuyButton/BuyGemButton/Price"), "60");
  EXPECT_EQ(g.Label(kPanel + "CarName"), "Brawler");

  // Play is refused on the locked car however the button is reached.
  g.ButtonAt(kPanel + "PlayButton").Press();
  g.tw.StepSeconds(1.5f);
  EXPECT_TRUE(g.director().isMainMenu);
  EXPECT_FALSE(g.director().createdCarBody);

  for (int i = 0; i < 10; ++i) g.profile().ShowNextStats();
  EXPECT_EQ(g.profile().CurrentCarIndex, static_cast<int>(g.profile().vantorCars.size()) - 1);
  g.tw.StepFrames(1);
  body = g.profile().createdCarBody.get();
  g.profile().ShowNextStats();
  EXPECT_EQ(g.profile().createdCarBody.get(), body);

  while (g.profile().CurrentCarIndex > 0) g.profile().ShowPreviousStats();
  g.tw.StepFrames(40);
  EXPECT_EQ(g.store().GetInt("CURRENT_CAR_INDEX", -1), 0);
  EXPECT_TRUE(g.profile().playBuyButton->isPlay);
  EXPECT_FALSE(g.Active(kPanel + "CarMoneyPrice"));

  // Browsing while the match is being set up behind the mask changes nothing.
  g.ButtonAt(kPanel + "PlayButton").Press();
  g.profile().ShowNextStats();
  EXPECT_EQ(g.profile().CurrentCarIndex, 0);
  g.tw.StepSeconds(1.5f);
  EXPECT_TRUE(g.director().createdCarBody);
}

TEST(Garage, ShortWalletOpensTheMessageOfTheShortCurrencyAndPaysNothing) {
  struct Case {
    int money, gems;
    bool withGems;
    const char* message;  // empty: the confirmation opens
  };
  // Brawler costs 3,000 money or 60 gems.
  for (const Case& c : {Case{2999, 100, false, "You Have No Money"}, Case{3000, 0, false, ""},
                        Case{5000, 59, true, "You Have No Gems"}, Case{0, 60, true, ""}}) {
    GarageFixture g(c.money, c.gems);
    g.profile().ShowNextStats();
    if (c.withGems) g.profile().CheckCarBuyableWithGem();
    else g.profile().CheckCarBuyableWithMoney();
    g.tw.StepSeconds(0.5f);
    const bool short_ = c.message[0] != '\0';
    EXPECT_EQ(g.Object(kPanel + "NoMoneyPopUp/Window").transform().localScale().x, short_ ? 1.0f : 0.0f) << c.message;
    EXPECT_EQ(g.Object(kPanel + "AreYouSurePopUp/Window").transform().localScale().x, short_ ? 0.0f : 1.0f);
    if (short_) EXPECT_EQ(g.Label(kPanel + "NoMoneyPopUp/Window/Message"), c.message);
    else EXPECT_TRUE(g.Active(kPanel + (c.withGems ? "AreYouSurePopUp/Window/ConfirmCarGem"
                                                   : "AreYouSurePopUp/Window/ConfirmCarMoney")));
    EXPECT_EQ(g.store().GetInt("PLAYER_MONEY"), c.money);
    EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), c.gems);
  }
}

TEST(Garage, ConfirmingPaysOnceClosesThePopUpAndEveryWriteIsInTheStoreAtOnce) {
  GarageFixture g(100, 60);
  g.profile().ShowNextStats();
  g.profile().CheckCarBuyableWithGem();
  Button& confirm = g.ButtonAt(kPanel + "AreYouSurePopUp/Window/ConfirmCarGem");
  confirm.Press();
  confirm.Press();  // a double tap
  g.profile().BuyCarWithGem();
  EXPECT_FALSE(confirm.interactable);
  EXPECT_EQ(g.profile().PlayerGem, 0);
  EXPECT_EQ(g.profile().CurrentCarIndex, 1);
  // The run ends right here: a new run finds the car paid, owned and selected.
  g.tw.ReopenStore();
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM", -1), 0);
  EXPECT_EQ(g.store().GetInt("PLAYER_MONEY", -1), 100);
  EXPECT_EQ(g.store().GetInt("Brawler_UNLOCKED"), 1);
  EXPECT_EQ(g.store().GetInt("CURRENT_CAR_INDEX", -1), 1);

  g.tw.StepSeconds(1.2f);
  EXPECT_EQ(g.Label(kPanel + "GemChip/Amount"), "0");
  EXPECT_EQ(g.Object(kPanel + "AreYouSurePopUp/Window").transform().localScale().x, 0.0f);
  EXPECT_TRUE(g.profile().playBuyButton->isPlay);
  EXPECT_TRUE(g.Active(kPanel + "PaintButton"));
}

TEST(Garage, ConfirmRechecksTheBalanceAndTheOfferShown) {
  GarageFixture g(3000, 100);
  g.profile().ShowNextStats();
  g.profile().CheckCarBuyableWithMoney();
  g.director().EarnCoins(-1);  // spent elsewhere while the confirmation was open
  g.profile().BuyCarWithMoney();
  EXPECT_EQ(g.profile().PlayerMoney, 2999);
  EXPECT_FALSE(g.profile().vantorCars[1]->isUnlocked);
  EXPECT_EQ(g.Label(kPanel + "NoMoneyPopUp/Window/Message"), "You Have No Money");

  g.director().EarnCoins(1);
  g.profile().CheckCarBuyableWithMoney();
  g.profile().ShowNextStats();  // the car behind the pop-up changed
  g.profile().BuyCarWithMoney();
  EXPECT_EQ(g.profile().PlayerMoney, 3000);
  EXPECT_FALSE(g.profile().vantorCars[1]->isUnlocked);
  EXPECT_FALSE(g.profile().vantorCars[2]->isUnlocked);
}

TEST(Garage, PaintAndSmokeBoughtWithinASecondBothChargeAndSurviveARestart) {
  GarageFixture g(3000, 100);
  VantorCar& car = *g.profile().vantorCars[0];
  g.profile().ShowColor(2);  // preview: prices shown, body painted, nothing stored
  EXPECT_TRUE(g.Active(kPanel + "PaintMenu/BuyPaintMoneyButton"));
  EXPECT_EQ(g.Label(kPanel + "PaintMenu/BuyPaintMoneyButton/Price"), "1,000");
  EXPECT_EQ(g.store().GetInt("Scout_MATERIAL_INDEX"), 0);
  EXPECT_EQ(g.profile().CurrentCarMeshRenderer->sharedMaterial(), g.profile().paintMaterials[2]);

  g.profile().CheckColorIsBuyable(0);
  g.profile().BuyColor(0);
  g.profile().ShowWheelSmokeColor(4);
  g.profile().CheckSmokeIsBuyable(0);  // the same currency while the first count still runs
  g.profile().BuySmoke(0);
  EXPECT_EQ(g.profile().PlayerMoney, 800);
  EXPECT_EQ(g.profile().PlayerGem, 100);
  g.tw.StepSeconds(1.2f);
  EXPECT_EQ(g.Label(kPanel + "MoneyChip/Amount"), "800");
  EXPECT_FALSE(g.Active(kPanel + "PaintMenu/BuyPaintMoneyButton"));
  EXPECT_FALSE(g.Active(kPanel + "SmokeMenu/Smoke4/Icon"));
  EXPECT_EQ(car.CarMaterialIndex, 2);
  EXPECT_EQ(car.CarWheelSmokeIndex, 4);

  g.tw.ReopenStore();
  EXPECT_EQ(g.store().GetInt("Scout_MATERIAL_INDEX"), 2);
  EXPECT_EQ(g.store().GetInt("SCOUT_PAINT_2"), 1);
  EXPECT_EQ(g.store().GetInt("Scout_SMOKE_INDEX"), 4);
  EXPECT_EQ(g.store().GetInt(car.smokeShopItems[4].itemSaveKey), 1);
  EXPECT_EQ(g.store().GetInt("PLAYER_MONEY"), 800);
  EXPECT_EQ(g.store().GetInt("PLAYER_GEM"), 100);
}

// A reset from the pause menu rebuilds the display car while the garage is hidden: the
// old body's renderer must not be kept past its end (a second reset painted a freed
// renderer), and the new body takes the chosen paint when the garage shows again.
TEST(Garage, ADisplayCarRebuiltWhileTheGarageIsHiddenIsPaintedWhenItShows) {
  GarageFixture g(3000, 100);
  g.profile().ShowColor(2);
  g.profile().CheckColorIsBuyable(0);
  g.profile().BuyColor(0);
  g.StartMatch();
  for (int rebuild = 0; rebuild < 2; ++rebuild) {
    g.profile().LoadSavedCar();
    g.tw.StepFrames(2);  // the old body is gone
  }
  g.director().ReturnCustomizeScreen();
  g.tw.StepUnscaledSeconds(3.0f);
  ASSERT_TRUE(g.Active(kPanel.substr(0, kPanel.size() - 1)));
  ASSERT_NE(g.profile().CurrentCarMeshRenderer, nullptr);
  EXPECT_EQ(g.profile().CurrentCarMeshRenderer->sharedMaterial(), g.profile().paintMaterials[2]);
}

TEST(Garage, PaintCyclingShowsTheNumbersRoundTheFive) {
  GarageFixture g(0, 0);
  std::string shown;
  for (int i = 0; i < 6; ++i) {
    g.profile().ChangeMaterialColor();
    shown += g.profile().colorIndexText->text;
  }
  EXPECT_EQ(shown, "234512");
}

}  // namespace
}  // namespace vantor::game

namespace vantor::game {
namespace {

TEST(Garage, AMatchIsPlayedInTheStoredOwnedCarEvenWhenALockedOneIsShown) {
  // A stored selection of a car that is not owned (an edited or older save) and a
  // garage showing another locked car: the match is played in the first car.
  GarageFixture g(2500, 100);
  g.store().SetInt("CURRENT_CAR_INDEX", 2);
  g.profile().ShowNextStats();
  ASSERT_FALSE(g.profile().vantorCars[1]->isUnlocked);
  ASSERT_FALSE(g.profile().vantorCars[2]->isUnlocked);
  g.director().StartGameNoUI();
  EXPECT_EQ(g.profile().CurrentCarIndex, 0);
  EXPECT_EQ(g.director().createdCarBody->name, g.profile().vantorCars[0]->carName + "Body");
}

TEST(Garage, AResetWithALockedCarOnShowShowsTheFirstCarAsOwnedAndReadyToPlay) {
  GarageFixture g(2500, 100);
  g.profile().ShowNextStats();
  g.tw.StepSeconds(1.0f);
  ASSERT_TRUE(g.Active(kPanel + "LockImage"));
  SettingsScreen& settings = *SettingsScreen::Instance;
  settings.Open();
  settings.ResetProgress();
  settings.ConfirmReset();
  settings.Back();
  g.tw.StepSeconds(1.0f);
  EXPECT_EQ(g.profile().CurrentCarIndex, 0);
  EXPECT_EQ(g.Label(kPanel + "CarName"), "Scout");
  EXPECT_FALSE(g.Active(kPanel + "LockImage"));
  EXPECT_FALSE(g.Active(kPanel + "CarMoneyPrice"));
  EXPECT_FALSE(g.Active(kPanel + "CarGemPrice"));
  EXPECT_TRUE(g.Active(kPanel + "PaintButton"));
  EXPECT_TRUE(g.Active(kPanel + "SmokeButton"));
  EXPECT_TRUE(g.profile().playBuyButton->isPlay);
  EXPECT_FALSE(g.store().HasKey("CURRENT_CAR_INDEX"));  // the fresh store stays a first run's
  g.ButtonAt(kPanel + "PlayButton").Press();
  g.tw.StepSeconds(1.5f);
  EXPECT_TRUE(g.director().countTime);
}

}  // namespace
}  // namespace vantor::game
