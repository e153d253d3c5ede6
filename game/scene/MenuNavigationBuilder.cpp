/*
 * Sets up keyboard and controller focus for the menus. It adds one FocusNavigator to the canvas,
 * gives it a frame to show around the focused button, and registers the screens as scopes from
 * lowest to highest. A scope may come with a window or a condition that tells whether it is up,
 * because some screens stay active while hidden. The screens are looked up by path, so renaming
 * one where it is built breaks its lookup here.
 */
#include "game/scene/MenuNavigationBuilder.h"

#include <string>

#include "engine/app/Automation.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/FocusNavigator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
using namespace ui;

void BuildMenuNavigation(World& world, Transform& canvas) {
  auto* navigator = canvas.gameObject().AddComponent<FocusNavigator>();
  Image* frame = AddImage(world, canvas, "FocusFrame", kCenter, Vec2(0.0f), {100, 100},
                          Sprite::Panel(30, 6, Color(0.6f, 0.97f, 1.0f, 1.0f)), Color(0.16f, 0.84f, 1.0f, 0.18f));
  frame->raycastTarget = false;
  frame->gameObject().SetActive(false);
  navigator->highlight = frame->GetComponent<RectTransform>();
  // Both fields are read through callbacks, so they report the state at the moment of asking, and
  // "none" when nothing is focused or no scope is active.
  Automation::RegisterField("FocusNavigator", "focused", navigator, [navigator] {
    Button* b = navigator->focused();
    return b ? b->gameObject().path() : std::string("none");
  });
  Automation::RegisterField("FocusNavigator", "scope", navigator, [navigator] {
    GameObject* scope = navigator->activeScope();
    return scope ? scope->path() : std::string("none");
  });
  // Lowest first: a pop-up over a panel takes the keys while it is shown.
  auto windowOf = [](Transform* root) {
    // Gives null for a screen without a Window child.
    Transform* window = root->Find("Window");
    return window ? window->gameObject().GetComponent<RectTransform>() : nullptr;
  };
  // These lookups are used unchecked, so both panels must exist by now; the garage's menus and
  // pop-ups below are tested first and may be absent.
  for (const char* panel : {"WelcomePanel", "GaragePanel"}) navigator->AddScope(canvas.Find(panel)->gameObject());
  // The garage's side menus are shown while their backdrops take taps; its pop-ups while their windows are up.
  for (const char* menu : {"PaintMenu", "SmokeMenu"})
    if (Transform* root = canvas.Find(std::string("GaragePanel/") + menu))
      navigator->AddScope(root->gameObject(), [backdrop = canvas.Find(std::string("GaragePanel/") + menu + "Backdrop")
                                                              ->gameObject()
                                                              .GetComponent<Image>()] { return backdrop->raycastTarget; });
  for (const char* popUp : {"AreYouSurePopUp", "NoMoneyPopUp", "SpinScreen", "GemPopUp", "MoneyPopUp"})
    if (Transform* root = canvas.Find(std::string("GaragePanel/") + popUp))
      navigator->AddScope(root->gameObject(), windowOf(root));
  navigator->AddScope(canvas.Find("GameEndPanel")->gameObject());
  for (const char* popUp : {"RevivePopUp", "PauseMenu", "SettingsScreen"}) {
    Transform* root = canvas.Find(popUp);
    navigator->AddScope(root->gameObject(), windowOf(root));
  }
  // Registered after SettingsScreen, which contains it, so the confirmation takes the keys from
  // the settings around it.
  navigator->AddScope(canvas.Find("SettingsScreen/Window/ResetConfirm")->gameObject());
  navigator->AddScope(canvas.Find("TouchLayoutEditor/Panel")->gameObject());
  navigator->AddScope(canvas.Find("KeyBindingsScreen/Panel")->gameObject());
  // The house ad over everything: its one button, the close, takes Return and south once it wakes.
  if (GameObject* ad = world.Find("AdCanvas/HouseAd")) navigator->AddScope(*ad);
}

}  // namespace vantor::game
