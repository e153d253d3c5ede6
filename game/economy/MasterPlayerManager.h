#pragma once
// The player's profile: wallet, nick and selected car, loaded from and written to
// the store, shown on the interface; also the garage: browsing the catalogue and
// buying cars, paints and wheel-smoke colours.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/economy/VantorCar.h"

namespace vantor {
class AudioSource;
class Button;
class Image;
class Material;
class InputField;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace vantor

namespace vantor::game {

class CarColorMenuButton;
class CarStats;
class PlayBuyButtonAnim;
class PopUpAnim;
class SmokeColorMenuButton;

class MasterPlayerManager : public Component {
 public:
  static inline MasterPlayerManager* Instance = nullptr;

  std::vector<VantorCar*> vantorCars;
  Text* carNameText = nullptr;
  Text* playerMoneyText = nullptr;
  Text* playerMoneyText2 = nullptr;
  Text* playerGemText = nullptr;
  Text* playerGemText2 = nullptr;
  int CurrentCarIndex = 0;
  int playerStartMoney = 2500;
  int playerStartGem = 100;
  int PlayerMoney = 0;
  int PlayerGem = 0;
  const std::string CURRENT_INDEX_SAVE_KEY = "CURRENT_CAR_INDEX";
  const std::string PLAYER_MONEY_SAVE_KEY = "PLAYER_MONEY";
  const std::string PLAYER_GEM_SAVE_KEY = "PLAYER_GEM";
  InputField* playerNickInputField = nullptr;
  Text* playerNickField = nullptr;
  std::string PlayerNick;
  Text* playerNickText = nullptr;
  std::string bonusNick = "TROVKAN";

  // Garage.
  std::vector<CarStats*> carStatCards;
  Text* carMoneyPriceText = nullptr;
  Text* carMoneyPriceText2 = nullptr;
  Text* carGemPriceText = nullptr;
  Text* carGemPriceText2 = nullptr;
  PlayBuyButtonAnim* playBuyButton = nullptr;
  GameObject* LockImage = nullptr;
  Ref<GameObject> createdCarBody;
  GameObject* spawnedCarParent = nullptr;
  PopUpAnim* areYouSureScreen = nullptr;
  PopUpAnim* youHaveNoMoneyScreen = nullptr;
  Text* youHaveNoCurrencyText = nullptr;
  Text* missingCurrencyText = nullptr;  // scene: under the message, how much more the purchase needs
  GameObject* confirmBuyWithMoneyButton = nullptr;
  GameObject* confirmBuyWithGemsButton = nullptr;
  GameObject* paintCarButton = nullptr;
  // Handed over by the display body when it is created, so the garage can repaint it.
  MeshRenderer* CurrentCarMeshRenderer = nullptr;
  Text* colorIndexText = nullptr;
  std::vector<CarColorMenuButton*> carColorMenuButtons;
  Button* buyMoneyButton = nullptr;
  Text* colorPriceMoneyText = nullptr;
  Button* buyGemButton = nullptr;
  Text* colorPriceGemText = nullptr;
  Button* buySmokeMoneyButton = nullptr;
  Text* smokePriceMoneyText = nullptr;
  Button* buySmokeGemButton = nullptr;
  Text* smokePriceGemText = nullptr;
  GameObject* confirmColorBuyMoneyButton = nullptr;
  GameObject* confirmColorBuyGemButton = nullptr;
  std::vector<std::shared_ptr<Material>> paintMaterials;
  const float maxBarValue = 500.0f;
  const float maxSpeedBarValue = 2500.0f;
  Image* carMaxHealthBar = nullptr;
  Image* carMaxArmorBar = nullptr;
  Image* carMaxSpeedBar = nullptr;
  std::vector<GameObject*> currentCarDots;
  ParticleSystem* currentRightWheelSmoke = nullptr;
  ParticleSystem* currentLeftWheelSmoke = nullptr;
  std::vector<Color> smokeColors;
  int currentSmokeColorIndex = 0;
  std::vector<SmokeColorMenuButton*> smokeButtons;
  GameObject* openSmokeMenuButton = nullptr;
  GameObject* confirmSmokeBuyMoneyButton = nullptr;
  GameObject* confirmSmokeBuyGemButton = nullptr;
  AudioSource* buySound = nullptr;
  Text* confirmationText = nullptr;  // optional: names the offer and its price on the confirmation

  static const std::vector<std::string>& RandomNicks();

  // Every balance lies within 0 … kMaxBalance, in memory and in the store: an
  // earning past the top stops there, a payment past the bottom at 0.
  static constexpr int kMaxBalance = 999'999'999;
  static int ClampBalance(int64_t balance);
  // The balance after a signed change, kept within those bounds.
  int MoneyAfter(int64_t change) const { return ClampBalance(PlayerMoney + change); }
  int GemsAfter(int64_t change) const { return ClampBalance(PlayerGem + change); }

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadPlayerWealth(bool start, bool cash, int toCash, int toGem);
  // Adds to both balances and stores them, flushed, at once; the labels keep what
  // they show until a count (LoadPlayerWealth) takes them to the new balances.
  void BankReward(int money, int gems);
  void AddToPlayerMoney(int addedMoney);
  void AddToPlayerGems(int addedGem);
  void LoadPlayerNick();
  void SetDefaultNick();
  void ChangePlayerNick();
  void RandomNick();
  void LoadSavedCar();
  // After the store was emptied: the records, the selected car and the wallet come
  // from the fresh store, and the garage shows that car as it now is.
  void ReloadProgress();
  // The stored selection, which a match is played in: always an owned car (else the first).
  int SelectedCarIndex() const;

  // Garage: browsing.
  void ShowNextStats();
  void ShowPreviousStats();
  void ShowUnlockedCarStats();
  void ShowLockedCarStats();
  void CreateNewCar();
  void SetCarStats();
  void SetCarDots();
  // The car a match may be played with: the browsed car only when it is owned.
  bool CurrentCarIsOwned() const;
  // Empty when the index names a paint (a smoke colour) the car on show offers;
  // otherwise what is wrong with it. Operations refuse such an index with this line.
  std::string PaintIndexProblem(int index) const;
  std::string SmokeIndexProblem(int index) const;

  // Garage: purchases. For every value argument 0 pays with money, anything else with gems.
  // The short-wallet pop-up for a price the balance of that currency does not reach.
  void ShowShortWallet(bool gems, int price);
  void CheckCarBuyableWithMoney();
  void CheckCarBuyableWithGem();
  void BuyCarWithMoney();
  void BuyCarWithGem();
  void SetCarColorMenuButtons();
  void ShowColor(int colorMaterialIndex);
  void CheckColorIsBuyable(int value);
  void BuyColor(int value);
  void LoadMaterial();
  void ChangeMaterialColor();
  void SetCarSmokeMenuButtons();
  void ShowWheelSmokeColor(int index);
  void CheckSmokeIsBuyable(int value);
  void BuySmoke(int value);
  void LoadSmoke();
  // Paints the display body with the paint and smoke chosen (a body that woke after it was built).
  void RepaintDisplay();

  // The coin and gem numbers over a wreck the player made, shown 0.35 s after the kill.
  void EnemyDieCashEffect(Vec3 pos);

 private:
  Routine CashEfect(Vec3 pos);
  // A purchase the confirmation pop-up was opened for; confirming takes it once.
  enum class Offer { None, Car, Paint, Smoke };
  struct PendingPurchase {
    Offer offer = Offer::None;
    bool gems = false;
    int car = -1;
    int item = -1;
  };
  VantorCar& CurrentCar() const { return *vantorCars[static_cast<size_t>(CurrentCarIndex)]; }
  void Browse(int step);
  void ShowOwnedCarScreen();
  void CheckCarBuyable(bool gems);
  void BuyCar(bool gems);
  bool CheckAffordable(bool gems, int moneyPrice, int gemPrice);
  void OpenConfirmation(Offer offer, bool gems, int item, GameObject* confirmButton, const std::string& what,
                        int price);
  bool TakePending(Offer offer, bool gems, int item);
  void Pay(bool gems, int price);
  bool Refused(const char* operation, const std::string& problem) const;
  void PaintDisplay(int index);
  void TintDisplaySmoke(int index);
  void RegisterGarageOperations();
  Routine ChangeCash(int start, int target, float duration);
  Routine ChangeGem(int start, int target, float duration);
  Routine CountLabels(void (MasterPlayerManager::*show)(int), int start, int target, float duration);
  int ReadBalance(const std::string& key);
  void KeepFirstCarOwned();
  int FirstOwnedCarIndex() const;
  void ShowMoney(int value);
  void ShowGems(int value);
  void ShowNick();
  void RegisterAutomation();

  // What the labels show now: a new count starts from here, so no change is lost
  // when counts of the same currency overlap.
  int shownMoney_ = 0;
  int shownGems_ = 0;
  RoutineHandle moneyCount_, gemCount_;
  int currentSelectedShopMaterialIndex = 0;
  PendingPurchase pending_;
};

}  // namespace vantor::game
