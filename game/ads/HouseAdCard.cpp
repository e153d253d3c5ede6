/*
 * Fills the card's widgets for each stage of a house ad: Present for the offer, SetRemaining
 * during the countdown, CountdownEnded to enable closing, and ShowWaiting for an ad that hangs.
 * The stage is held by the widgets themselves. Present does not write the seconds, so SetRemaining
 * has to follow it. The scene's widgets must be assigned; the showcase alone may be missing.
 */
#include "game/ads/HouseAdCard.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/HouseAdShowcase.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {

void HouseAdCard::Present(const HouseOffer& offer, bool rewarded) {
  // An offer without a car is valid: the card then shows the arena's name and neither price chip
  // nor currency icon.
  const VantorCar* car = offer.car;
  const bool owned = car && car->isUnlocked;
  // Money takes precedence: a car buyable both ways shows its money price and the coin.
  const bool gems = car && !car->isBuyableWithMoney && car->isBuyableWithGems;
  carNameText->text = car ? car->carName : "VANTOR ARENA";
  // A car the player owns is shown as theirs; any other is an offer with its price.
  taglineText->text = owned ? "IN YOUR GARAGE" : "NOW IN THE GARAGE SHOP";
  forSaleText->text = !car ? "" : owned ? "ALREADY YOURS" : "FOR SALE NOW";
  priceChip->SetActive(car && !owned);
  priceText->text = car ? FormatN0(gems ? car->gemPrice : car->moneyPrice) : "";
  coinIcon->gameObject().SetActive(car && !gems);
  gemIcon->gameObject().SetActive(car && gems);
  if (showcase) showcase->Show(car, offer.paint);
  statusText->text = rewarded ? "WATCH TO EARN YOUR REWARD" : owned ? "TAKE IT FOR A SPIN" : "GET IT IN THE GARAGE";
  // Present and ShowWaiting both lock the button; CountdownEnded is what unlocks it.
  closeButton->interactable = false;
  countdown->SetActive(true);
  countdownRing->fillAmount = 1.0f;
  gameObject().SetActive(true);
}

// Resets what an earlier Present may have left behind, so no old car or price shows while waiting.
void HouseAdCard::ShowWaiting() {
  carNameText->text = "";
  taglineText->text = "";
  forSaleText->text = "";
  priceChip->SetActive(false);
  priceText->text = "";
  if (showcase) showcase->Hide();
  coinIcon->gameObject().SetActive(false);
  gemIcon->gameObject().SetActive(false);
  statusText->text = "LOADING...";
  closeButton->interactable = false;
  countdown->SetActive(false);
  countdownRing->fillAmount = 0.0f;
  gameObject().SetActive(true);
}

void HouseAdCard::SetRemaining(float remaining, float total) {
  // Rounds up, so 4.2 seconds left reads 5 and 0 appears only when no time is left. The ring keeps
  // the exact share, 4.2 / 5 = 0.84.
  countdownText->text = std::to_string(static_cast<int>(std::ceil(remaining)));
  countdownRing->fillAmount = total > 0.0f ? remaining / total : 0.0f;
}

void HouseAdCard::CountdownEnded(bool rewarded) {
  countdown->SetActive(false);
  countdownRing->fillAmount = 0.0f;
  statusText->text = rewarded ? "REWARD EARNED!" : "THANKS FOR WATCHING";
  closeButton->interactable = true;
}

void HouseAdCard::Hide() {
  if (showcase) showcase->Hide();
  gameObject().SetActive(false);
}

bool HouseAdCard::shown() const { return gameObject().activeSelf(); }

}  // namespace vantor::game
