/*
 * Builds the pause menu hidden, with a zero-scaled window over a transparent backdrop, and wires
 * it both ways: its buttons call PauseMenu, and the match's pause button opens it. PopUpAnim is
 * given the window and backdrop to animate, and PauseMenu reaches it through popUp.
 */
#include "game/scene/PauseMenuBuilder.h"

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/director/MasterManager.h"
#include "game/presentation/PauseMenu.h"
#include "game/presentation/PopUpAnim.h"
#include "game/presentation/QuitGame.h"
#include "game/scene/UiFactory.h"

namespace vantor::game {
using namespace ui;

// The director's inGamePauseButton must already be set and carry a Button, since it is used
// unchecked at the end. Calling this twice would add a second listener to that button.
PauseMenu* BuildPauseMenu(World& world, Transform& canvas, MasterManager& director) {
  RectTransform* root = Stretched(world, canvas, "PauseMenu");
  auto* backdrop = root->gameObject().AddComponent<Image>();
  backdrop->color = Color(0.01f, 0.02f, 0.05f, 0.0f);
  backdrop->raycastTarget = false;
  Image* window = AddImage(world, root->transform(), "Window", kCenter, Vec2(0.0f), {720, 780},
                           Sprite::Panel(44, 4, Color(1, 1, 1, 0.16f)), palette::kWindow);
  RectTransform* rect = window->GetComponent<RectTransform>();
  rect->SetPivot(Vec2(0.5f));
  rect->SetAnchoredPosition(Vec2(0.0f));
  window->transform().SetLocalScale(Vec3(0.0f));
  Transform& w = window->transform();
  AddText(world, w, "Title", kTop, {0, -40}, {660, 110}, "PAUSED", 88, palette::kAccent);

  // Created before the buttons, whose callbacks capture the pointer.
  auto* menu = root->gameObject().AddComponent<PauseMenu>();
  AddButton(world, w, "ResumeButton", kTop, {0, -180}, {520, 120}, "RESUME", palette::kPlay,
            [menu] { menu->Resume(); }, 56);
  // From here the buttons are 110 high and 130 apart, which leaves gaps of 20; a taller button
  // needs the ones below it moved.
  AddButton(world, w, "SettingsButton", kTop, {0, -320}, {520, 110}, "SETTINGS", palette::kPanelLight,
            [menu] { menu->OpenSettings(); }, 48);
  AddButton(world, w, "GarageButton", kTop, {0, -450}, {520, 110}, "GARAGE", palette::kPanelLight,
            [menu] { menu->BackToGarage(); }, 48);
  AddButton(world, w, "QuitButton", kTop, {0, -580}, {520, 110}, "QUIT", palette::kDanger, [] { QuitGame(); }, 48);
  auto* anim = root->gameObject().AddComponent<PopUpAnim>();
  anim->targetTransform = rect;
  anim->panel = backdrop;
  menu->popUp = anim;
  FitOnScreen(*root, rect->sizeDelta());
  menu->pauseButton = director.inGamePauseButton;
  director.inGamePauseButton->GetComponent<Button>()->onClick.AddListener([menu] { menu->Pause(); });
  return menu;
}

}  // namespace vantor::game
