// The garage operations of the profile: browsing the catalogue, the display car,
// and the purchases of cars, paints and wheel-smoke colours.
#include <algorithm>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Format.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/director/MasterManager.h"
#include "game/economy/CarColorMenuButton.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/economy/SmokeColorMenuButton.h"
#include "game/presentation/PlayBuyButtonAnim.h"
#include "game/presentation/PopUpAnim.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }

// Scene references are treated as optional throughout the garage: a null label is skipped, so a
// scene without that widget still runs the rest of the operation.
void SetLabel(Text* label, const std::string& text) {
  if (label) label->text = text;
}

void Show(GameObject* object, bool on) {
  if (object) object->SetActive(on);
}

void Show(Button* button, bool on) {
  if (button) button->gameObject().SetActive(on);
}

// Locks or frees the button without hiding it. The confirm fields hold the GameObject, so the
// Button component is looked up here, and an object without one is left as it is.
void SetConfirmInteractable(GameObject* confirm, bool on) {
  if (!confirm) return;
  if (auto* button = confirm->GetComponent<Button>()) button->interactable = on;
}

constexpr const char* kNoMoney = "You Have No Money";
constexpr const char* kNoGems = "You Have No Gems";

// Returns an empty string for a valid index, otherwise the reason it is refused. With 5 paints,
// index 4 passes, while index 7 gives "paint 7 is not one of the 5 paints of ... (0 to 4)".
std::string IndexProblem(int index, size_t count, const char* what, const std::string& carName) {
  if (index >= 0 && static_cast<size_t>(index) < count) return {};
  // An empty list needs its own message: count is unsigned, so count - 1 below would wrap round to
  // a huge upper bound.
  if (count == 0) return fmt::format("{} {} is not offered: {} offers no {}s", what, index, carName, what);
  return fmt::format("{} {} is not one of the {} {}s of {} (0 to {})", what, index, count, what, carName, count - 1);
}

// For a script's call: a refused index fails its line, and the operation is not run.
void ThrowIfProblem(const std::string& problem) {
  if (!problem.empty()) throw std::invalid_argument(problem);
}
}  // namespace

// Makes the garage callable by name and its state readable. Operations that depend on an index
// check it first and throw, so the caller learns of the mistake; the methods themselves only log
// and return through Refused.
void MasterPlayerManager::RegisterGarageOperations() {
  RegisterOperation("ShowNextStats", [this] { ShowNextStats(); });
  RegisterOperation("ShowPreviousStats", [this] { ShowPreviousStats(); });
  RegisterOperation("CheckCarBuyableWithMoney", [this] { CheckCarBuyableWithMoney(); });
  RegisterOperation("CheckCarBuyableWithGem", [this] { CheckCarBuyableWithGem(); });
  RegisterOperation("BuyCarWithMoney", [this] { BuyCarWithMoney(); });
  RegisterOperation("BuyCarWithGem", [this] { BuyCarWithGem(); });
  RegisterOperation<int>("ShowColor", [this](int i) {
    ThrowIfProblem(PaintIndexProblem(i));
    ShowColor(i);
  });
  // The argument v is the currency, not an index. The index checked is the paint last selected, by
  // ShowColor or by LoadMaterial, so a paint has to be on show before this call means anything.
  RegisterOperation<int>("CheckColorIsBuyable", [this](int v) {
    ThrowIfProblem(PaintIndexProblem(currentSelectedShopMaterialIndex));
    CheckColorIsBuyable(v);
  });
  RegisterOperation<int>("BuyColor", [this](int v) {
    ThrowIfProblem(PaintIndexProblem(currentSelectedShopMaterialIndex));
    BuyColor(v);
  });
  RegisterOperation("ChangeMaterialColor", [this] { ChangeMaterialColor(); });
  RegisterOperation<int>("ShowWheelSmokeColor", [this](int i) {
    ThrowIfProblem(SmokeIndexProblem(i));
    ShowWheelSmokeColor(i);
  });
  RegisterOperation<int>("CheckSmokeIsBuyable", [this](int v) {
    ThrowIfProblem(SmokeIndexProblem(currentSmokeColorIndex));
    CheckSmokeIsBuyable(v);
  });
  RegisterOperation<int>("BuySmoke", [this](int v) {
    ThrowIfProblem(SmokeIndexProblem(currentSmokeColorIndex));
    BuySmoke(v);
  });
  const std::string cls = "MasterPlayerManager";
  // CurrentCar() indexes the catalogue without a bounds check, so each reader below tests for an
  // empty catalogue first and reports false or 0.
  auto owned = [this] { return Automation::FormatBool(!vantorCars.empty() && CurrentCar().isUnlocked); };
  Automation::RegisterField(cls, "CarUnlocked", this, owned);
  Automation::RegisterField(cls, "CarMaterialIndex", this,
                            [this] { return std::to_string(vantorCars.empty() ? 0 : CurrentCar().CarMaterialIndex); });
  Automation::RegisterField(cls, "CarWheelSmokeIndex", this,
                            [this] { return std::to_string(vantorCars.empty() ? 0 : CurrentCar().CarWheelSmokeIndex); });
  // The colour last shown, which may be a locked one. CarWheelSmokeIndex above is the car's own
  // record, which ShowWheelSmokeColor leaves alone for a locked colour, so the two can differ.
  Automation::RegisterField(cls, "currentSmokeColorIndex", this, [this] { return std::to_string(currentSmokeColorIndex); });
}

// ---- Browsing and the display car ----

void MasterPlayerManager::ShowNextStats() { Browse(+1); }
void MasterPlayerManager::ShowPreviousStats() { Browse(-1); }

// Moves the selection by one car and redraws everything that depends on it. Only an owned car goes
// on to be stored as the selection; a locked one is merely looked at, so SelectedCarIndex still
// answers with the stored car.
void MasterPlayerManager::Browse(int step) {
  // Once play is pressed the match is built from the car on show: it stays put.
  if (MasterManager::Instance && !MasterManager::Instance->isMainMenu) return;
  const int next = CurrentCarIndex + step;
  // The catalogue does not wrap round: with 5 cars, a step forward from index 4 gives 5 and
  // nothing changes. An empty catalogue stops here too, since from index 0 both 1 and -1 are out
  // of range.
  if (next < 0 || next >= static_cast<int>(vantorCars.size())) return;
  // Set before the calls below, which all read the car through CurrentCar(). The change also voids
  // an open confirmation, because TakePending compares the car it was opened for with this index.
  CurrentCarIndex = next;
  SetCarStats();
  CreateNewCar();
  if (CurrentCar().isUnlocked) ShowUnlockedCarStats();
  else ShowLockedCarStats();
}

bool MasterPlayerManager::CurrentCarIsOwned() const { return !vantorCars.empty() && CurrentCar().isUnlocked; }

// Has to come before any use of the index on shopMaterials: callers index the vector directly once
// this returns an empty string.
std::string MasterPlayerManager::PaintIndexProblem(int index) const {
  if (vantorCars.empty()) return "there is no car on show";
  return IndexProblem(index, CurrentCar().shopMaterials.size(), "paint", CurrentCar().carName);
}

std::string MasterPlayerManager::SmokeIndexProblem(int index) const {
  if (vantorCars.empty()) return "there is no car on show";
  return IndexProblem(index, CurrentCar().smokeShopItems.size(), "smoke colour", CurrentCar().carName);
}

// Nothing is shown, paid or stored for an index outside its list.
bool MasterPlayerManager::Refused(const char* operation, const std::string& problem) const {
  // An empty problem means the index is good, so false lets the caller carry on. Used as an early
  // return at the top of each paint and smoke operation.
  if (problem.empty()) return false;
  Log::Errorf("{}: {}; refused", operation, problem);
  return true;
}

// Call this only for an owned car: it stores the index as the selection a match is played in and
// flushes it. ShowOwnedCarScreen sets the same screen without touching the store, which is what
// ReloadProgress needs.
void MasterPlayerManager::ShowUnlockedCarStats() {
  Store().SetInt(CURRENT_INDEX_SAVE_KEY, CurrentCarIndex);
  Store().Save();
  ShowOwnedCarScreen();
}

void MasterPlayerManager::ShowOwnedCarScreen() {
  Show(paintCarButton, true);
  Show(openSmokeMenuButton, true);
  Show(LockImage, false);
  if (playBuyButton) playBuyButton->OpenPlayButton();
  // Only the first label of each price pair is emptied and hidden. ShowLockedCarStats fills all
  // four and switches these two back on, so the two methods must name the same pair.
  for (Text* label : {carMoneyPriceText, carGemPriceText}) {
    SetLabel(label, "");
    if (label) label->gameObject().SetActive(false);
  }
}

void MasterPlayerManager::ShowLockedCarStats() {
  Show(paintCarButton, false);
  Show(openSmokeMenuButton, false);
  Show(LockImage, true);
  if (playBuyButton) playBuyButton->OpenBuyButon();
  const VantorCar& car = CurrentCar();
  for (Text* label : {carGemPriceText, carGemPriceText2}) SetLabel(label, FormatN0(car.gemPrice));
  for (Text* label : {carMoneyPriceText, carMoneyPriceText2}) SetLabel(label, FormatN0(car.moneyPrice));
  for (Text* label : {carGemPriceText, carMoneyPriceText})
    if (label) label->gameObject().SetActive(true);
}

// Replaces the display body with one for CurrentCarIndex, then loads that car's paint and smoke
// and refreshes the dots and paint buttons. The catalogue must not be empty, since CurrentCar()
// does not check.
void MasterPlayerManager::CreateNewCar() {
  if (createdCarBody) Destroy(createdCarBody.get());
  // The old body's renderer and emitters go with it. The new body hands over its own
  // when it wakes: at once, or, built while the garage is hidden (a reset during a
  // match), when the garage shows again.
  CurrentCarMeshRenderer = nullptr;
  // Cleared before Instantiate, not after: a body that wakes inside that call hands over its
  // renderer and emitters there, and clearing them later would leave the garage with nothing to
  // paint.
  currentRightWheelSmoke = currentLeftWheelSmoke = nullptr;
  const VantorCar& car = CurrentCar();
  if (car.shopCar && spawnedCarParent) createdCarBody = Instantiate(car.shopCar, &spawnedCarParent->transform());
  // The paint and smoke are applied only if the new body has already handed over its parts.
  // Otherwise these calls just load the indices, and RepaintDisplay applies them once the body is
  // awake.
  LoadMaterial();
  LoadSmoke();
  SetCarDots();
  SetCarColorMenuButtons();
}

void MasterPlayerManager::SetCarStats() {
  const VantorCar& car = CurrentCar();
  SetLabel(carNameText, car.carName);
  if (carMaxHealthBar) carMaxHealthBar->fillAmount = math::Clamp01(car.maxHealth / maxBarValue);
  if (carMaxArmorBar) carMaxArmorBar->fillAmount = math::Clamp01(car.maxArmor / maxBarValue);
  // The speed bar starts at 1000 rather than 0, so that differences between cars show: 1000 leaves
  // it empty, 1750 gives 750 / 1500 = 0.5, and 2500 fills it. Values outside that range are
  // clamped to an empty or full bar.
  if (carMaxSpeedBar) carMaxSpeedBar->fillAmount = math::Clamp01((car.maxSpeed - 1000.0f) / (maxSpeedBarValue - 1000.0f));
  SetCarDots();
}

void MasterPlayerManager::SetCarDots() {
  for (size_t i = 0; i < currentCarDots.size(); ++i) {
    GameObject* dot = currentCarDots[i];
    // Dots match cars by position, so a catalogue longer than the list simply has no dot lit for
    // its last cars.
    bool current = static_cast<int>(i) == CurrentCarIndex;
    dot->transform().SetLocalScale(Vec3(current ? 1.0f : 0.5f));
    if (auto* image = dot->GetComponent<Image>()) image->color = current ? Color(1, 0, 0, 1) : Color(1, 1, 1, 1);
  }
}

// ---- Purchases ----

bool MasterPlayerManager::CheckAffordable(bool gems, int moneyPrice, int gemPrice) {
  if (gems ? PlayerGem >= gemPrice : PlayerMoney >= moneyPrice) return true;
  ShowShortWallet(gems, gems ? gemPrice : moneyPrice);
  return false;
}

// With 120 gems and a price of 500 the second label reads "You need 380 more gems". The difference
// is held at 0 or above, so a price the balance covers never shows a negative amount.
void MasterPlayerManager::ShowShortWallet(bool gems, int price) {
  if (youHaveNoMoneyScreen) youHaveNoMoneyScreen->Enable();
  SetLabel(youHaveNoCurrencyText, gems ? kNoGems : kNoMoney);
  // The balance may not be zero: say what is missing.
  const int missing = std::max(price - (gems ? PlayerGem : PlayerMoney), 0);
  SetLabel(missingCurrencyText, "You need " + FormatN0(missing) + (gems ? " more gems" : " more coins"));
}

// Opens the confirmation with one confirm button: the one for this offer and currency.
void MasterPlayerManager::OpenConfirmation(Offer offer, bool gems, int item, GameObject* confirmButton,
                                           const std::string& what, int price) {
  if (areYouSureScreen) areYouSureScreen->Enable();
  SetLabel(confirmationText, "Buy " + what + " for " + FormatN0(price) + (gems ? " gems?" : " coins?"));
  for (GameObject* b : {confirmBuyWithMoneyButton, confirmBuyWithGemsButton, confirmColorBuyMoneyButton,
                        confirmColorBuyGemButton, confirmSmokeBuyMoneyButton, confirmSmokeBuyGemButton}) {
    // All six buttons are set on every opening, because the car, paint and smoke offers share one
    // pop-up: a button left from an earlier offer would otherwise stay on show beside the new one.
    Show(b, b == confirmButton);
    SetConfirmInteractable(b, b == confirmButton);
  }
  // Records exactly what was offered, including the car on show. The buy methods pay only if
  // TakePending finds the same four values, so calling one without its check first does nothing.
  pending_ = {offer, gems, CurrentCarIndex, item};
}

// Confirming takes the pending purchase once: the pop-up closes and its buttons lock,
// so a second tap, or a tap for an offer that is no longer shown, pays nothing.
bool MasterPlayerManager::TakePending(Offer offer, bool gems, int item) {
  // Every part has to match. If paint 2 was offered for gems, then confirming with money, for
  // paint 3, or after browsing to another car returns false and leaves the pending purchase in
  // place.
  if (pending_.offer != offer || pending_.gems != gems || pending_.car != CurrentCarIndex || pending_.item != item)
    return false;
  // Cleared before the caller checks the balance again. A purchase that then fails for lack of
  // funds is used up as well, and the check has to be run again to reopen the confirmation.
  pending_ = {};
  if (areYouSureScreen) areYouSureScreen->Disable();
  for (GameObject* b : {confirmBuyWithMoneyButton, confirmBuyWithGemsButton, confirmColorBuyMoneyButton,
                        confirmColorBuyGemButton, confirmSmokeBuyMoneyButton, confirmSmokeBuyGemButton})
    SetConfirmInteractable(b, false);
  return true;
}

// The balance changes at once and the labels count to it (see LoadPlayerWealth).
void MasterPlayerManager::Pay(bool gems, int price) {
  if (buySound) buySound->Play();
  const int balance = gems ? GemsAfter(-int64_t{price}) : MoneyAfter(-int64_t{price});
  Store().SetInt(gems ? PLAYER_GEM_SAVE_KEY : PLAYER_MONEY_SAVE_KEY, balance);
  // The second argument selects the currency, and only the matching target is read, so passing the
  // same balance twice is harmless. For a 700 coin price on 2500 coins, PlayerMoney becomes 1800
  // here and the coin labels count down to it.
  LoadPlayerWealth(false, !gems, balance, balance);
}

void MasterPlayerManager::CheckCarBuyableWithMoney() { CheckCarBuyable(false); }
void MasterPlayerManager::CheckCarBuyableWithGem() { CheckCarBuyable(true); }
void MasterPlayerManager::BuyCarWithMoney() { BuyCar(false); }
void MasterPlayerManager::BuyCarWithGem() { BuyCar(true); }

void MasterPlayerManager::CheckCarBuyable(bool gems) {
  const VantorCar& car = CurrentCar();
  if (car.isUnlocked || !CheckAffordable(gems, car.moneyPrice, car.gemPrice)) return;
  // For a car the item is the car's own index, the same value BuyCar passes to TakePending.
  OpenConfirmation(Offer::Car, gems, CurrentCarIndex, gems ? confirmBuyWithGemsButton : confirmBuyWithMoneyButton,
                   car.carName, gems ? car.gemPrice : car.moneyPrice);
}

void MasterPlayerManager::BuyCar(bool gems) {
  if (!TakePending(Offer::Car, gems, CurrentCarIndex)) return;
  VantorCar& car = CurrentCar();
  // Ownership and balance are tested again because either may have changed while the confirmation
  // was open.
  if (car.isUnlocked || !CheckAffordable(gems, car.moneyPrice, car.gemPrice)) return;
  // Ownership reaches the store before the payment, and everything is flushed after
  // the last write: a run cut short never leaves the price paid and the car locked.
  car.UnlockCar();
  Pay(gems, gems ? car.gemPrice : car.moneyPrice);
  // Has to be stored before LoadSavedCar, which reads the selection back from the store: without
  // it the screen would jump to the previously stored car. UnlockCar must also have run, or the
  // bought car would be rejected there as not owned.
  Store().SetInt(CURRENT_INDEX_SAVE_KEY, CurrentCarIndex);
  Store().Save();
  LoadSavedCar();
  ShowUnlockedCarStats();
}

// ---- Paint ----

void MasterPlayerManager::PaintDisplay(int index) {
  // A negative index becomes a very large size_t in the cast, so this one comparison covers both
  // ends of the range. Without a renderer or a matching material the body keeps its present look.
  if (CurrentCarMeshRenderer && static_cast<size_t>(index) < paintMaterials.size())
    CurrentCarMeshRenderer->SetSharedMaterial(paintMaterials[static_cast<size_t>(index)]);
}

void MasterPlayerManager::SetCarColorMenuButtons() {
  const VantorCar& car = CurrentCar();
  for (size_t i = 0; i < carColorMenuButtons.size(); ++i) {
    // A button beyond the end of this car's paint list counts as not owned. Note that
    // unlockedImage is switched on when the paint is not owned, the reverse of what its name
    // suggests.
    const bool owned = i < car.shopMaterials.size() && car.shopMaterials[i].isUnlocked;
    CarColorMenuButton* b = carColorMenuButtons[i];
    if (b->unlockedImage) b->unlockedImage->gameObject().SetActive(!owned);
    Show(b->text, owned);
  }
}

// Selects a paint and puts it on the display car, owned or not. The selection is what
// CheckColorIsBuyable and BuyColor act on afterwards.
void MasterPlayerManager::ShowColor(int colorMaterialIndex) {
  if (Refused("ShowColor", PaintIndexProblem(colorMaterialIndex))) return;
  VantorCar& car = CurrentCar();
  currentSelectedShopMaterialIndex = colorMaterialIndex;
  const ColorShopItem& paint = car.shopMaterials[static_cast<size_t>(colorMaterialIndex)];
  Show(buyMoneyButton, !paint.isUnlocked);
  Show(buyGemButton, !paint.isUnlocked);
  if (paint.isUnlocked) {
    car.SaveMaterialIndex(colorMaterialIndex);
  } else {
    // A locked paint is only tried on: the index changes in memory and SaveMaterialIndex is not
    // called. The next CreateNewCar runs LoadMaterial, which takes the index from
    // LoadCarMaterialIndex again.
    car.CarMaterialIndex = colorMaterialIndex;
    SetLabel(colorPriceMoneyText, FormatN0(paint.materialPriceMoney));
    SetLabel(colorPriceGemText, FormatN0(paint.materialPriceGem));
  }
  PaintDisplay(colorMaterialIndex);
}

void MasterPlayerManager::CheckColorIsBuyable(int value) {
  const bool gems = value != 0;
  const int index = currentSelectedShopMaterialIndex;
  if (Refused("CheckColorIsBuyable", PaintIndexProblem(index))) return;
  const ColorShopItem& paint = CurrentCar().shopMaterials[static_cast<size_t>(index)];
  if (paint.isUnlocked || !CheckAffordable(gems, paint.materialPriceMoney, paint.materialPriceGem)) return;
  OpenConfirmation(Offer::Paint, gems, index, gems ? confirmColorBuyGemButton : confirmColorBuyMoneyButton,
                   "paint " + std::to_string(index + 1), gems ? paint.materialPriceGem : paint.materialPriceMoney);
}

void MasterPlayerManager::BuyColor(int value) {
  const bool gems = value != 0;
  const int index = currentSelectedShopMaterialIndex;
  // The index is checked before TakePending, so a refused index does not use up the pending
  // purchase.
  if (Refused("BuyColor", PaintIndexProblem(index)) || !TakePending(Offer::Paint, gems, index)) return;
  VantorCar& car = CurrentCar();
  ColorShopItem& paint = car.shopMaterials[static_cast<size_t>(index)];
  if (paint.isUnlocked || !CheckAffordable(gems, paint.materialPriceMoney, paint.materialPriceGem)) return;
  // The unlock and the selection are recorded before the payment, and Save comes after all three,
  // in the same order as BuyCar.
  car.SetMaterialUnlocked(index);
  car.SaveMaterialIndex(index);
  Pay(gems, gems ? paint.materialPriceGem : paint.materialPriceMoney);
  Store().Save();
  SetCarColorMenuButtons();
  // The paint is now unlocked, so this takes the owned branch of ShowColor and hides the buy
  // buttons.
  ShowColor(index);
}

void MasterPlayerManager::RepaintDisplay() {
  // The body may call in before a valid car is selected, so the index is tested here instead of
  // relying on CurrentCar(). The paint is the one last selected, tried on or owned; the smoke is
  // the one in the car's record.
  if (CurrentCarIndex < 0 || static_cast<size_t>(CurrentCarIndex) >= vantorCars.size()) return;
  PaintDisplay(currentSelectedShopMaterialIndex);
  TintDisplaySmoke(CurrentCar().CarWheelSmokeIndex);
}

void MasterPlayerManager::LoadMaterial() {
  const int index = CurrentCar().LoadCarMaterialIndex();
  // Brings the shop selection back to the loaded paint, so an index chosen on the previous car
  // does not carry over to this one.
  currentSelectedShopMaterialIndex = index;
  PaintDisplay(index);
}

void MasterPlayerManager::ChangeMaterialColor() {
  VantorCar& car = CurrentCar();
  car.CarMaterialIndex += 1;
  car.ChangeCarMaterialIndex();
  const int index = car.LoadCarMaterialIndex();
  // Shown counting from 1: index 0 reads "1".
  SetLabel(colorIndexText, std::to_string(index + 1));
  PaintDisplay(index);
}

// ---- Wheel smoke ----

void MasterPlayerManager::TintDisplaySmoke(int index) {
  if (static_cast<size_t>(index) >= smokeColors.size()) return;
  for (ParticleSystem* smoke : {currentLeftWheelSmoke, currentRightWheelSmoke})
    if (smoke) smoke->main.startColor = smokeColors[static_cast<size_t>(index)];
}

void MasterPlayerManager::SetCarSmokeMenuButtons() {
  const VantorCar& car = CurrentCar();
  for (size_t i = 0; i < smokeButtons.size(); ++i) {
    SmokeColorMenuButton* b = smokeButtons[i];
    // The same rule as for paints: a button past the end of this car's list counts as not owned.
    // The swatch colour comes from the shared smokeColors list, whichever car is on show.
    const bool owned = i < car.smokeShopItems.size() && car.smokeShopItems[i].isUnlocked;
    if (b->unlockedImage) b->unlockedImage->gameObject().SetActive(!owned);
    if (b->colorImage && i < smokeColors.size()) b->colorImage->color = smokeColors[i];
  }
}

void MasterPlayerManager::ShowWheelSmokeColor(int index) {
  if (Refused("ShowWheelSmokeColor", SmokeIndexProblem(index))) return;
  VantorCar& car = CurrentCar();
  currentSmokeColorIndex = index;
  const SmokeShopItem& smoke = car.smokeShopItems[static_cast<size_t>(index)];
  Show(buySmokeMoneyButton, !smoke.isUnlocked);
  Show(buySmokeGemButton, !smoke.isUnlocked);
  // Refreshes the lock on this one button. BuySmoke relies on it after a purchase, since it does
  // not call SetCarSmokeMenuButtons.
  if (static_cast<size_t>(index) < smokeButtons.size() && smokeButtons[static_cast<size_t>(index)]->unlockedImage)
    smokeButtons[static_cast<size_t>(index)]->unlockedImage->gameObject().SetActive(!smoke.isUnlocked);
  // An owned colour becomes the car's selection at once. A locked one only tints the display and
  // fills in the prices, and the car's record stays as it was.
  if (smoke.isUnlocked) {
    car.SaveSmokeIndex(index);
  } else {
    SetLabel(smokePriceMoneyText, FormatN0(smoke.smokePrice));
    SetLabel(smokePriceGemText, FormatN0(smoke.smokePriceGem));
  }
  TintDisplaySmoke(index);
}

void MasterPlayerManager::CheckSmokeIsBuyable(int value) {
  const bool gems = value != 0;
  const int index = currentSmokeColorIndex;
  // The selected index outlives a change of car, and the next car may offer fewer colours, so it
  // is checked again before the list is read.
  if (Refused("CheckSmokeIsBuyable", SmokeIndexProblem(index))) return;
  const SmokeShopItem& smoke = CurrentCar().smokeShopItems[static_cast<size_t>(index)];
  if (smoke.isUnlocked || !CheckAffordable(gems, smoke.smokePrice, smoke.smokePriceGem)) return;
  OpenConfirmation(Offer::Smoke, gems, index, gems ? confirmSmokeBuyGemButton : confirmSmokeBuyMoneyButton,
                   "smoke colour " + std::to_string(index + 1), gems ? smoke.smokePriceGem : smoke.smokePrice);
}

void MasterPlayerManager::BuySmoke(int value) {
  const bool gems = value != 0;
  const int index = currentSmokeColorIndex;
  if (Refused("BuySmoke", SmokeIndexProblem(index)) || !TakePending(Offer::Smoke, gems, index)) return;
  VantorCar& car = CurrentCar();
  SmokeShopItem& smoke = car.smokeShopItems[static_cast<size_t>(index)];
  if (smoke.isUnlocked || !CheckAffordable(gems, smoke.smokePrice, smoke.smokePriceGem)) return;
  // Recorded before the charge and flushed after it, as for cars and paints. ShowWheelSmokeColor
  // then finds the colour unlocked, hides the buy buttons and clears its lock image.
  car.SetSmokeUnlocked(index);
  car.SaveSmokeIndex(index);
  Pay(gems, gems ? smoke.smokePriceGem : smoke.smokePrice);
  Store().Save();
  ShowWheelSmokeColor(index);
}

void MasterPlayerManager::LoadSmoke() {
  TintDisplaySmoke(CurrentCar().LoadCarSmokeIndex());
  SetCarSmokeMenuButtons();
}

}  // namespace vantor::game
