/*
 * Runs the director through whole sessions: first start, match build, death, rewards, replay and
 * return to the garage, then the wallet and a duplicate director. The tests call the director as
 * the buttons would, step simulated time, and read the result from panels, labels, the settings
 * store and the player profile. Much of the flow is delayed, so many checks come in pairs just
 * before and just after a moment. Two frames are stepped before a match is started, since the
 * scene must have run its first frame.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {


// Starts with no wallet prepared, so the amounts and the nick checked here are the ones the game
// creates by itself.
TEST(MatchFlow, FirstRunCreatesTheWalletAndANickButNoCarSelection) {
  GameFixture g;
  g.tw.StepFrames(2);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2500);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 100);
  EXPECT_FALSE(g.tw.store().HasKey("CURRENT_CAR_INDEX"));
  std::string nick = g.tw.store().GetString("PLAYER_NICK");
  // Finding the prefix at position 0 also guarantees six characters, which substr(6) below needs
  // in order not to throw.
  ASSERT_EQ(nick.rfind("Player", 0), 0u) << nick;
  std::string number = nick.substr(6);
  // Digits only and no leading zero; this must hold before std::stoi, which throws when it finds
  // no number.
  ASSERT_TRUE(!number.empty() && number[0] != '0' && number.find_first_not_of("0123456789") == std::string::npos) << nick;
  EXPECT_GE(std::stoi(number), 1);
  EXPECT_LE(std::stoi(number), 499);
  EXPECT_EQ(g.profile().PlayerMoney, 2500);
  EXPECT_EQ(g.Label("Canvas/GaragePanel/MoneyChip/Amount"), "2,500");
  // The display car handed its paintable surface and smoke to the garage when it was created.
  EXPECT_NE(g.profile().CurrentCarMeshRenderer, nullptr);
  EXPECT_NE(g.profile().currentLeftWheelSmoke, nullptr);
  EXPECT_TRUE(g.Active("Canvas/WelcomePanel"));
  EXPECT_FALSE(g.Active("Canvas/GaragePanel"));
}

TEST(MatchFlow, AMatchIsBuiltOnlyAfterTheMaskHasClosedAndTheClockCounts) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.director().StartGame();
  EXPECT_TRUE(g.Active("MaskCanvas/LoadingScreen"));
  // The build is due at 0.5 + 0.75 = 1.25 s. This check stands at 1.2 s and the next one at 1.3 s,
  // so the two steps bracket it.
  g.tw.StepSeconds(1.2f);  // mask closes over 0.5 s, the build waits 0.75 s more
  EXPECT_FALSE(g.director().countTime);
  EXPECT_FALSE(g.Active("Canvas/GameplayPanel"));
  g.tw.StepSeconds(0.1f);
  EXPECT_TRUE(g.director().countTime);
  EXPECT_TRUE(g.Active("Canvas/GameplayPanel"));
  EXPECT_TRUE(g.Active("PlayerCar"));
  EXPECT_NE(g.tw.world().Find("PlayerCar/BodyParent")->transform().childCount(), 0);
  EXPECT_FALSE(g.Active("GarageMap"));
  EXPECT_EQ(g.Label("Canvas/GameplayPanel/ClockBackground/Clock"), "00:00");
  g.tw.StepSeconds(2.0f);
  EXPECT_EQ(g.Label("Canvas/GameplayPanel/ClockBackground/Clock"), "00:02");
  g.tw.StepSeconds(1.0f);
  EXPECT_FALSE(g.Active("MaskCanvas/LoadingScreen"));
}

// Each round ends its match and waits for the end sequence to finish, so that the next round's
// first tap is accepted as a new start.
TEST(MatchFlow, ASecondPlayOrReplayWhileTheMatchIsOnItsWayIsIgnored) {
  GameFixture g{0};
  g.tw.StepFrames(2);
  // The second tap while the mask closes, and once it has closed (the build is scheduled).
  for (float secondTapAt : {0.1f, 0.8f}) {
    for (bool replay : {false, true}) {
      SCOPED_TRACE(::testing::Message() << secondTapAt << (replay ? " replay" : " play"));
      replay ? g.director().ReplayGame() : g.director().StartGame();
      g.tw.StepSeconds(secondTapAt);
      replay ? g.director().ReplayGame() : g.director().StartGame();
      // Both rounds stop 2.6 s after the first tap, whenever the second came, so one expected
      // clock value of 2.6 - 1.25 = 1.35 s serves them. Had a second tap at 0.8 s restarted the
      // build, the clock would read about 0.55 s; at 0.1 s it would read 1.25 s, still outside the
      // tolerance.
      g.tw.StepSeconds(2.6f - secondTapAt);
      // Built 1.25 s after the first tap, and not again.
      EXPECT_NEAR(g.director().survivalTime(), 1.35f, 0.04f);
      g.director().PlayerIsDead(false);
      g.tw.StepSeconds(9.0f);
    }
  }
}

TEST(MatchFlow, FinalDeathOpensTheEndPanelAndPaysTheRewards) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.StartMatch();
  g.tw.StepSeconds(12.0f);
  g.director().PlayerIsDead(false);
  EXPECT_FALSE(g.director().countTime);
  // The car body is gone one frame after the death, well before the end panel appears.
  g.tw.StepFrames(1);
  EXPECT_FALSE(g.director().createdCarBody);
  // With the frame above this is about 1.45 s after the death, and the next step makes it 1.55 s:
  // the panel opens between the two.
  g.tw.StepSeconds(1.43f);
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));
  g.tw.StepSeconds(0.1f);
  EXPECT_TRUE(g.Active("Canvas/GameEndPanel"));
  EXPECT_FALSE(g.Active("Canvas/GameplayPanel"));
  EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/Survived"), "00:12");
  // 12 s survived, no kill: 50 coins and 5 gems, credited 4.25 s and 5.75 s after the panel opened.
  g.tw.StepSeconds(6.0f);
  EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/EarnedCoins"), "50");
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2550);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 105);
  // Brings the time since the panel opened to about 7.5 s, past the count of the gems and the
  // moment the buttons appear.
  g.tw.StepSeconds(1.5f);
  EXPECT_EQ(g.profile().PlayerMoney, 2550);
  EXPECT_EQ(g.profile().PlayerGem, 105);
  EXPECT_TRUE(g.Active("Canvas/GameEndPanel/ButtonBar/ReplayButton"));
}

TEST(MatchFlow, TheClockAndTheRewardsKeepToTheElapsedTimeOverALongMatch) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.StartMatch();
  // 100 minutes of 60 frames a second through the director's own per-frame update.
  const float start = g.director().survivalTime();
  // Only the director is updated, with the frame time set by hand, so 360,000 frames run without
  // stepping the world. A plain float sum would drift here: near 6000 neighbouring floats are
  // about 0.0005 apart, so adding 1/60 is rounded each time and the error builds up far beyond the
  // 0.01 s allowed.
  Time::deltaTime = 1.0f / 60.0f;
  for (int frame = 0; frame < 100 * 60 * 60; ++frame) g.director().Update();
  EXPECT_NEAR(g.director().survivalTime() - start, 6000.0f, 0.01f);
  // Minutes run on past 59; there is no hours field.
  EXPECT_EQ(g.Label("Canvas/GameplayPanel/ClockBackground/Clock"), "100:00");
  g.director().PlayerIsDead(false);
  g.tw.StepSeconds(9.0f);
  EXPECT_EQ(g.Label("Canvas/GameEndPanel/ResultsCard/EarnedCoins"), "30,000");  // 600 full tens of seconds
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2500 + 30000);
}

TEST(MatchFlow, ReturnToTheGarageAndReplayRebuildTheMatch) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.StartMatch();
  g.tw.StepSeconds(3.0f);
  g.director().ReturnCustomizeScreen();
  EXPECT_TRUE(g.Active("Canvas/GaragePanel"));
  EXPECT_TRUE(g.Active("GarageMap"));
  EXPECT_TRUE(g.director().isMainMenu);
  EXPECT_FALSE(g.director().countTime);
  // Longer than the delay between a final death and the end panel, so a panel still scheduled by
  // the abandoned match would show by now.
  g.tw.StepSeconds(1.6f);
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));

  g.StartMatch();
  EXPECT_TRUE(g.director().countTime);
  // The clock starts from zero again instead of going on from the 3 s of the first match.
  EXPECT_LT(g.director().survivalTime(), 0.2f);
  EXPECT_EQ(g.Label("Canvas/GameplayPanel/KillBackground/KillCounter"), "KILL COUNT: 0");
  EXPECT_TRUE(g.director().createdCarBody);
}

TEST(MatchFlow, EndingOrLeavingBeforeAnyMatchChangesNothingButThePanels) {
  GameFixture g;
  g.tw.StepFrames(2);
  // No match is running, so this death must not schedule an end panel; the 2 s below would be
  // enough for one to open.
  g.director().PlayerIsDead(false);
  g.director().ReturnCustomizeScreen();
  g.tw.StepSeconds(2.0f);
  EXPECT_TRUE(g.Active("Canvas/GaragePanel"));
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));
}

TEST(MatchFlow, PlayerIsDeadForTheGarageShowsNoEndPanel) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.StartMatch();
  // The flag marks an end on the way to the garage: the gameplay panel closes, but no end panel
  // follows.
  g.director().PlayerIsDead(true);
  g.tw.StepSeconds(2.0f);
  EXPECT_FALSE(g.Active("Canvas/GameplayPanel"));
  EXPECT_FALSE(g.Active("Canvas/GameEndPanel"));
}

TEST(MatchFlow, TheSpawnHoldKeepsTheCarInPlaceThenSwitchesTheStickOn) {
  GameFixture g;
  g.tw.StepFrames(2);
  // The key stays down through the whole test, so the car standing still during the hold is due to
  // the disabled stick and not to missing input.
  Input::QueueKey(Key::W, true);  // the player pushes forward before the match has even begun
  g.StartMatch();
  // The build ran a few frames ago; the hold lasts half a second from it.
  GameObject* car = g.tw.world().Find("PlayerCar");
  auto* drive = car->GetComponent<VantorEightDirectionCarController>();
  // Measured anew on each call, from the car's current position to the spawn position.
  auto distance = [&] { return glm::distance(car->transform().position(), g.director().playerSpawnPosition); };
  EXPECT_FALSE(car->GetComponent<Rigidbody>()->isKinematic()) << "the body is released to physics at once";
  EXPECT_FALSE(drive->joystick->enabled());
  EXPECT_LT(distance(), 0.05f);
  // The hold began at the build, a few frames before StartMatch returned, so another half second
  // is past its end.
  g.tw.StepSeconds(0.5f);
  EXPECT_TRUE(drive->joystick->enabled());
  g.tw.StepSeconds(1.0f);
  EXPECT_GT(distance(), 5.0f) << "with the stick on, the held key drives the car off";
}

TEST(Wallet, TwoRewardsInQuickSuccessionBothArrive) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.director().EarnCoins(100);
  // Three frames put the second reward inside the first one's count-up, which takes about a
  // second. The store and the profile must hold 2500 + 100 + 250 at once, while the label may
  // arrive later.
  g.tw.StepFrames(3);
  g.director().EarnCoins(250);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_MONEY"), 2850);
  EXPECT_EQ(g.profile().PlayerMoney, 2850);
  g.tw.StepSeconds(1.1f);
  EXPECT_EQ(g.profile().PlayerMoney, 2850);
  EXPECT_EQ(g.Label("Canvas/GaragePanel/MoneyChip/Amount"), "2,850");
  // A negative amount takes gems away: 100 - 30 = 70.
  g.director().EarnGems(-30);
  g.tw.StepSeconds(1.1f);
  EXPECT_EQ(g.tw.store().GetInt("PLAYER_GEM"), 70);
  EXPECT_EQ(g.Label("Canvas/GameEndPanel/GemChip/Amount"), "70");
}

TEST(Wallet, StoredValuesLoadAndABadCarIndexFallsBackToTheFirstCar) {
  int errors = 0;
  // The callback fills the store and sets the log listener before the scene loads, so errors
  // logged during loading are counted.
  GameFixture g([&](SettingsStore& s) {
    s.SetInt("PLAYER_MONEY", 1234);
    s.SetInt("CURRENT_CAR_INDEX", 99);
    s.SetString("PLAYER_NICK", "Ace");
    Log::SetListener([&](LogLevel level, std::string_view) { errors += level == LogLevel::Error; });
  });
  g.tw.StepFrames(2);
  EXPECT_EQ(g.profile().PlayerMoney, 1234);
  EXPECT_EQ(g.profile().PlayerGem, 0);  // money stored without gems: a returning player with none
  EXPECT_FALSE(g.tw.store().HasKey("PLAYER_GEM"));
  EXPECT_EQ(g.profile().CurrentCarIndex, 0);
  EXPECT_EQ(g.profile().PlayerNick, "Ace");
  // Exactly one error: the bad car index is reported once, and the missing gems are not treated as
  // an error.
  EXPECT_EQ(errors, 1);
}

TEST(Director, ASecondDirectorRemovesItself) {
  GameFixture g;
  GameObject* second = g.tw.world().CreateObject("SecondDirector");
  second->AddComponent<MasterManager>();
  // The handle turns false once its object is destroyed, where the raw pointer could no longer be
  // used.
  Ref<GameObject> ref(second);
  g.tw.StepFrames(1);
  EXPECT_FALSE(ref);
  // The first director stays registered; the newcomer must not replace it before it goes.
  EXPECT_EQ(&g.director().gameObject(), g.tw.world().Find("Managers"));
}

}  // namespace
}  // namespace vantor::game
