/*
 * Plays and pays the reward of a currency offer; a derived class supplies the ad kind, the
 * animation and the payment. WatchAd hands Reward to the ad as its callback, and Reward starts the
 * timed sequence, so it returns before anything is paid.
 */
#include "game/economy/CurrencyPopUpController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "game/director/MasterManager.h"
#include "game/presentation/PopUpAnim.h"

namespace vantor::game {

void CurrencyPopUpController::Awake() {
  RegisterOperation("WatchAd", [this] { WatchAd(); });
  RegisterOperation("Reward", [this] { Reward(); });
}

void CurrencyPopUpController::WatchAd() {
  ShowRewardedAd(AdKind(), [this] { Reward(); });
}

void CurrencyPopUpController::Reward() { StartRoutine(RewardSequence()); }

Routine CurrencyPopUpController::RewardSequence() {
  co_await RealSeconds(0.25f);
  for (Button* b : buttons) b->interactable = false;
  // Fetched once and kept, so the object shown here is the same one hidden at the end.
  const Animation anim = RewardAnimation();
  if (anim.transform && anim.start) anim.transform->SetPosition(anim.start->position());
  if (anim.object) anim.object->SetActive(true);
  co_await Seconds(1.35f);
  if (audioSource) audioSource->Play();
  Pay();
  // Flushed right after paying and before the next wait, so a game closed during the rest of the
  // animation keeps the amount.
  SettingsStore::Current().Save();
  co_await Seconds(1.5f);
  if (anim.object) anim.object->SetActive(false);
  for (Button* b : buttons) b->interactable = true;
  if (popUpAnim) popUpAnim->Disable();
  // Must follow the loop that enables the buttons, which would undo this if the plus button were
  // in that list.
  plusButton->interactable = false;
  MasterManager::Instance->DelayActiveButton(plusButton, kPlusButtonRest);
}

}  // namespace vantor::game
