// Every pop-up over the garage and the match keeps what lies behind it out of reach:
// a tap on each button behind it, where the pop-up has no button of its own, changes
// nothing (the drive, the wallet, the car on show, the sound switches, the screen).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Modal.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/UiSystem.h"
#include "game/car/ControlScheme.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/RevivePopUpController.h"
#include "game/presentation/FirstMenuCamera.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/SettingsScreen.h"
#include "tests/game/GameFixture.h"

namespace vantor::game {
namespace {

const std::string kGarage = "Canvas/GaragePanel/";

// One pop-up with the way to open it and the test for its being up. The opening may run more than
// once per case, because a tap can close a side menu.
struct PopUpCase {
  const char* name;
  const char* root;  // the pop-up's object; its buttons are not "behind" it
  std::function<void(GameFixture&)> open;
  std::function<bool(GameFixture&)> shown;
};

// Presses the button directly and not through the pointer, so it works whatever lies on top. A
// failed ASSERT leaves only this function; the calling test goes on.
void Press(GameFixture& g, const std::string& path) {
  GameObject* o = g.tw.world().Find(path);
  ASSERT_NE(o, nullptr) << path;
  o->GetComponent<Button>()->Press();
}

// Puts what a stray tap could change into one string, so a single comparison covers it all and a
// failure prints both versions. The address of the car's body shows a car that was rebuilt under
// the same index, and the path of the top modal shows a pop-up opened or closed.
std::string State(GameFixture& g) {
  MasterPlayerManager& p = g.profile();
  const ControlScheme* scheme = g.tw.world().FindObjectOfType<ControlScheme>(true);
  const Modal* top = g.tw.world().GetSystem<UiSystem>()->TopModal();
  return "scheme " + std::to_string(scheme->scheme) + ", money " + std::to_string(p.PlayerMoney) + ", gems " +
         std::to_string(p.PlayerGem) + ", car " + std::to_string(p.CurrentCarIndex) + " body " +
         (p.createdCarBody ? std::to_string(reinterpret_cast<uintptr_t>(p.createdCarBody.get())) : "none") + ", nick " + p.PlayerNick +
         ", effects " + std::to_string(g.tw.store().GetInt("SOUND_EFFECTS_ON", 1)) + ", music " +
         std::to_string(g.tw.store().GetInt("MUSIC_ON", 1)) + ", full screen " + std::to_string(Screen::fullScreen) +
         ", match " + std::to_string(!g.director().isMainMenu) + ", on top " + (top ? top->gameObject().path() : "none");
}

// Goes through the real input queue, unlike Press, because the blocking is done there. Press and
// release get a frame each, so they are handled as two events.
void Tap(GameFixture& g, Vec2 at) {
  Input::QueuePointerDown(UiAutomation::kPointerId, at);
  g.tw.StepFrames(1);
  Input::QueuePointerUp(UiAutomation::kPointerId, at);
  g.tw.StepFrames(1);
}

// What takes presses under `panel` (buttons, the stick, the boost) outside the pop-up, whose centres lie on the screen and not
// on one of the pop-up's own buttons (a tap there is meant for the pop-up).
std::vector<GameObject*> ButtonsBehind(GameFixture& g, GameObject& panel, GameObject& popUp) {
  UiSystem& ui = *g.tw.world().GetSystem<UiSystem>();
  std::vector<GameObject*> out;
  for (Graphic* graphic : panel.GetComponentsInChildren<Graphic>()) {
    GameObject& o = graphic->gameObject();
    // Leaves out graphics that take no rays, and the pop-up with everything under it.
    if (!graphic->raycastTarget || &o == &popUp || o.transform().IsChildOf(&popUp.transform())) continue;
    if (PointerRouter::HandlerFor(&o, PointerEventKind::Down) != &o &&
        PointerRouter::HandlerFor(&o, PointerEventKind::Click) != &o)
      continue;  // a picture or a label, not something to press
    // An object can carry more than one graphic but is tapped only once.
    if (std::find(out.begin(), out.end(), &o) != out.end()) continue;
    Vec2 centre;
    // ScreenCenter reports a problem as text; an empty result means that centre has been set.
    if (!UiAutomation::ScreenCenter(&o, centre).empty()) continue;
    if (centre.x < 0 || centre.y < 0 || centre.x > Screen::width || centre.y > Screen::height) continue;
    const UiHit hit = ui.Raycast(centre);
    // The ray is cast with the pop-up open. A click handler here that is no Modal drops the point;
    // a Modal's own surface, or nothing that handles clicks, keeps it.
    GameObject* handler = hit ? PointerRouter::HandlerFor(&hit.graphic->gameObject(), PointerEventKind::Click) : nullptr;
    if (handler && !handler->GetComponent<Modal>()) continue;
    out.push_back(&o);
  }
  return out;
}

// Opens the pop-up, taps the centre of each button behind it and expects the same state after
// every tap. The state is taken once, with the pop-up already up, so changes made by the opening
// itself do not count.
void ExpectBlocked(GameFixture& g, const PopUpCase& c, GameObject& panel) {
  c.open(g);
  // Unscaled time, because the pause menu stops game time and its opening would otherwise never
  // finish.
  g.tw.StepUnscaledSeconds(0.6f);
  ASSERT_TRUE(c.shown(g)) << c.name;
  GameObject* popUp = g.tw.world().Find(c.root);
  ASSERT_NE(popUp, nullptr) << c.root;
  const std::vector<GameObject*> behind = ButtonsBehind(g, panel, *popUp);
  // Guards against an empty pass: with no buttons found, the loop below would check nothing.
  EXPECT_GE(behind.size(), 2u) << c.name;
  const std::string before = State(g);
  for (GameObject* button : behind) {
    Vec2 centre;
    ASSERT_TRUE(UiAutomation::ScreenCenter(button, centre).empty());
    Tap(g, centre);
    g.tw.StepUnscaledSeconds(0.3f);
    // The reopening must come before the comparison, since the state names the modal on top.
    if (!c.shown(g)) {  // a side menu closes at a tap beside it, as it should: open it again
      c.open(g);
      g.tw.StepUnscaledSeconds(0.6f);
    }
    EXPECT_EQ(State(g), before) << c.name << ": a tap on " << button->path() << " behind it went through";
  }
}

// Waits out the intro, taps through to the garage and then tries its pop-ups one after another in
// the same game. What one case leaves behind, such as the gems, is still there for the next.
TEST(PopUpBlockingTest, NoButtonBehindAGaragePopUpTakesATap) {
  GameFixture g;
  g.tw.StepSeconds(5.5f);
  g.tw.world().FindObjectOfType<FirstMenuCamera>()->TapToPlay(false);
  g.tw.StepSeconds(3.5f);
  GameObject& garage = *g.director().customizePlayerPanel;
  // There are two signs of being open: a window counts as up once it has grown past 0.9 of its
  // size, while a side menu is asked through its Modal.
  auto windowUp = [](const char* path) {
    return [path](GameFixture& f) { return f.tw.world().Find(path)->transform().localScale().x > 0.9f; };
  };
  auto menuIn = [](const char* path) {
    return [path](GameFixture& f) { return f.tw.world().Find(path)->GetComponent<Modal>()->IsShown(); };
  };
  const PopUpCase cases[] = {
      {"paint menu", "Canvas/GaragePanel/PaintMenu", [](GameFixture& f) { Press(f, kGarage + "PaintButton"); },
       menuIn("Canvas/GaragePanel/PaintMenu")},
      {"smoke menu", "Canvas/GaragePanel/SmokeMenu", [](GameFixture& f) { Press(f, kGarage + "SmokeButton"); },
       menuIn("Canvas/GaragePanel/SmokeMenu")},
      {"spin", "Canvas/GaragePanel/SpinScreen", [](GameFixture& f) { Press(f, kGarage + "SpinButton"); },
       windowUp("Canvas/GaragePanel/SpinScreen/Window")},
      {"gem offer", "Canvas/GaragePanel/GemPopUp", [](GameFixture& f) { Press(f, kGarage + "GemChip/PlusButton"); },
       windowUp("Canvas/GaragePanel/GemPopUp/Window")},
      {"money offer", "Canvas/GaragePanel/MoneyPopUp",
       [](GameFixture& f) { Press(f, kGarage + "MoneyChip/PlusButton"); },
       windowUp("Canvas/GaragePanel/MoneyPopUp/Window")},
      {"not enough", "Canvas/GaragePanel/NoMoneyPopUp",
       [](GameFixture& f) {
         // Moves on to the next car and asks to buy it with money the wallet does not hold, which
         // brings up the refusal.
         f.profile().ShowNextStats();
         f.profile().CheckCarBuyableWithMoney();
       },
       windowUp("Canvas/GaragePanel/NoMoneyPopUp/Window")},
      {"purchase question", "Canvas/GaragePanel/AreYouSurePopUp",
       [](GameFixture& f) {
         // Enough gems for the purchase question to come up in place of a refusal. A second
         // opening sets the same amount, so the compared state stays equal.
         f.profile().PlayerGem = 1000000;
         f.profile().CheckCarBuyableWithGem();
       },
       windowUp("Canvas/GaragePanel/AreYouSurePopUp/Window")},
      {"settings", "Canvas/SettingsScreen", [](GameFixture& f) { Press(f, kGarage + "SettingsButton"); },
       windowUp("Canvas/SettingsScreen/Window")},
  };
  for (const PopUpCase& c : cases) {
    ExpectBlocked(g, c, garage);
    // Closed again the way a player would, so the next one opens over a bare garage.
    for (const char* close : {"PaintMenu/CloseButton", "SmokeMenu/CloseButton", "SpinScreen/Window/CloseButton",
                              "GemPopUp/Window/CloseButton", "MoneyPopUp/Window/CloseButton",
                              "NoMoneyPopUp/Window/OkButton", "AreYouSurePopUp/Window/CancelButton"})
      if (GameObject* b = g.tw.world().Find(kGarage + close); b && b->activeInHierarchy()) Press(g, kGarage + close);
    // Runs after every case, whichever pop-up was open, because the settings lie outside the
    // garage panel and its list of close buttons.
    SettingsScreen::Instance->Back();
    // Lets the closing motion end before the next pop-up opens.
    g.tw.StepUnscaledSeconds(0.6f);
  }
}

// The pause menu comes first and is resumed, because the revive offer needs the player's car dead
// and the match does not go on from there.
TEST(PopUpBlockingTest, NoButtonOfTheMatchTakesATapThroughThePauseMenuOrTheReviveOffer) {
  GameFixture g;
  g.tw.StepFrames(2);
  g.StartMatch();
  g.tw.StepSeconds(4.0f);
  GameObject& match = *g.director().gameplayPanel;
  ExpectBlocked(g, {"pause", "Canvas/PauseMenu", [](GameFixture&) { PauseMenu::Instance->Pause(); },
                    [](GameFixture&) { return PauseMenu::Instance->isOpen(); }},
                match);
  PauseMenu::Instance->Resume();
  // The pause menu has to be gone before the next case, or it would still cover the buttons.
  g.tw.StepUnscaledSeconds(0.6f);
  ExpectBlocked(g, {"revive", "Canvas/RevivePopUp",
                    [](GameFixture& f) { f.director().playerEntityController->TakeDamage(100000); },
                    [](GameFixture&) { return RevivePopUpController::Instance->isOpen(); }},
                match);
}

}  // namespace
}  // namespace vantor::game
