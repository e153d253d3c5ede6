#include "game/presentation/PauseMenu.h"

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/controls/KeyBindings.h"
#include "game/director/MasterManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/presentation/PopUpAnim.h"
#include "game/presentation/QuitGame.h"

namespace vantor::game {

void PauseMenu::Awake() {
  Instance = this;
  RegisterOperation("Pause", [this] { Pause(); });
  RegisterOperation("Resume", [this] { Resume(); });
  RegisterOperation("OpenSettings", [this] { OpenSettings(); });
  RegisterOperation("BackToGarage", [this] { BackToGarage(); });
  RegisterOperation("Quit", [] { QuitGame(); });
  Automation::RegisterField("PauseMenu", "isOpen", this, [this] { return Automation::FormatBool(open_); });
}

void PauseMenu::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

bool PauseMenu::AdShowing() const {
  return VantorAdmobManager::Instance && VantorAdmobManager::Instance->IsShowingAd();
}

bool PauseMenu::CanPause() const {
  const MasterManager* director = MasterManager::Instance;
  return director && !director->isMainMenu && director->countTime && pauseButton &&
         pauseButton->activeInHierarchy() && !AdShowing();
}

void PauseMenu::Pause() {
  if (open_ || !CanPause()) return;
  open_ = true;
  popUp->Enable();
  popUp->SetTime0();
}

void PauseMenu::Close(bool restoreTime) {
  open_ = false;
  while (closeTopScreen && closeTopScreen()) {
  }
  popUp->Disable();
  if (restoreTime) popUp->SetTime1();
}

// Under an ad the ad owns the time; the menu waits for it to end.
void PauseMenu::Resume() {
  if (!open_ || AdShowing()) return;
  Close(true);
}

void PauseMenu::OpenSettings() {
  if (open_ && openSettings) openSettings();
}

void PauseMenu::BackToGarage() {
  if (!open_ || AdShowing()) return;
  Close(true);
  MasterManager::Instance->ReturnCustomizeScreen();
}

void PauseMenu::Update() {
  if (open_ && pauseButton && !pauseButton->activeInHierarchy()) {
    // The car went down under the menu: the revive offer keeps the match still, a final death runs on.
    const bool offerOpen = RevivePopUpController::Instance && RevivePopUpController::Instance->isOpen();
    Close(!offerOpen);
    return;
  }
  if (AdShowing()) return;
  const bool toggle = KeyBindings::Pressed(KeyBindings::Pause) || Input::GetPadButtonDown(PadButton::Start);
  if (!open_) {
    if (toggle) Pause();
    return;
  }
  // Escape goes back in menus whatever the pause key is.
  const bool back = Input::GetKeyDown(Key::Escape) || Input::GetPadButtonDown(PadButton::East);
  if (!toggle && !back) return;
  if (closeTopScreen && closeTopScreen()) return;  // back out of the settings first
  Resume();
}

}  // namespace vantor::game
