/*
 * Runs the revive offer as a small state machine over three flags: open, locked and waiting for an
 * ad. EnablePopUp opens it and stops the clock; Reward, NoThanks or Withdraw ends it. Each of
 * these clears the open flag before it acts, so a later answer finds the offer closed and does
 * nothing. WatchAds reaches Reward through the ad's callback, while Update notices an ad that
 * ended without it.
 */
#include "game/director/RevivePopUpController.h"

#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/VantorAdmobManager.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/presentation/PopUpAnim.h"

namespace vantor::game {

void RevivePopUpController::Awake() {
  RegisterOperation("EnablePopUp", [this] { EnablePopUp(); });
  RegisterOperation("WatchAds", [this] { WatchAds(); });
  RegisterOperation("NoThanks", [this] { NoThanks(); });
  RegisterOperation("Reward", [this] { Reward(); });
  const std::string cls = "RevivePopUpController";
  Automation::RegisterField(cls, "isOpen", this, [this] { return Automation::FormatBool(open_); });
  Automation::RegisterField(cls, "buttonsLocked", this, [this] { return Automation::FormatBool(locked_); });
}

void RevivePopUpController::Start() {
  Instance = this;
  // EnablePopUp uses this pointer unchecked, so Start must have run before the offer is opened.
  popUpAnim = GetComponent<PopUpAnim>();
}

void RevivePopUpController::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void RevivePopUpController::Lock(bool locked) {
  locked_ = locked;
  watchAdButton->interactable = !locked;
  noThanksButton->interactable = !locked;
}

void RevivePopUpController::EnablePopUp() {
  open_ = true;
  waitingForAd_ = false;
  Lock(false);
  popUpAnim->Enable();
  popUpAnim->SetTime0();  // the match stands still while the player decides
}

void RevivePopUpController::WatchAds() {
  if (!open_ || locked_) return;
  // Locked before the ad is requested, so neither button can answer again while the request is
  // under way.
  Lock(true);
  waitingForAd_ = VantorAdmobManager::Instance &&
                  VantorAdmobManager::Instance->ShowRewardedAd(VantorAdmobManager::RewardedAdType::Revive,
                                                               [this] { Reward(); });
  if (!waitingForAd_) Lock(false);  // no ad ready: the offer stays open for another answer
}

// An ad that closed without paying gives the player the choice back.
void RevivePopUpController::Update() {
  if (!waitingForAd_ || (VantorAdmobManager::Instance && VantorAdmobManager::Instance->IsShowingAd())) return;
  waitingForAd_ = false;
  // Reward or Withdraw may have closed the offer meanwhile; its buttons then stay locked until
  // EnablePopUp opens the next one.
  if (open_) Lock(false);
}

void RevivePopUpController::Reward() {
  // Only the open flag is tested, since the buttons are rightly locked while an ad runs. A
  // repeated callback, or one that arrives after Withdraw, revives nobody.
  if (!open_) return;
  open_ = false;
  waitingForAd_ = false;
  Lock(true);
  MasterManager::Instance->inGamePauseButton->SetActive(true);
  if (VantorPlayerEntity* entity = MasterManager::Instance->playerEntityController) entity->Revive();
  popUpAnim->Disable();
  popUpAnim->SetTime1();
}

// Time back first, so the final death runs on a moving clock.
void RevivePopUpController::NoThanks() {
  // The lock also refuses a decline while an ad is running for this offer.
  if (!open_ || locked_) return;
  open_ = false;
  Lock(true);
  popUpAnim->Disable();
  popUpAnim->SetTime1();
  if (VantorPlayerEntity* entity = MasterManager::Instance->playerEntityController) entity->NoRevive();
}

void RevivePopUpController::Withdraw() {
  if (!open_) return;
  open_ = false;
  waitingForAd_ = false;
  Lock(true);
  popUpAnim->Disable();
  if (!VantorAdmobManager::Instance || !VantorAdmobManager::Instance->IsShowingAd()) popUpAnim->SetTime1();
}

}  // namespace vantor::game
