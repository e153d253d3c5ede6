#pragma once
// The player's profile: wallet, nick and selected car, loaded from and written to
// the store, shown on the interface; also the garage's car display.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/economy/VantorCar.h"

namespace vantor {
class Image;
class InputField;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace vantor

namespace vantor::game {

class CarStats;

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

  // Garage display (the car shown in the garage and its stat bars).
  std::vector<CarStats*> carStatCards;
  GameObject* spawnedCarParent = nullptr;
  // Handed over by the display body when it is created, so the garage can repaint it.
  MeshRenderer* CurrentCarMeshRenderer = nullptr;
  ParticleSystem* currentLeftWheelSmoke = nullptr;
  ParticleSystem* currentRightWheelSmoke = nullptr;
  Ref<GameObject> createdCarBody;
  Image* carMaxHealthBar = nullptr;
  Image* carMaxArmorBar = nullptr;
  Image* carMaxSpeedBar = nullptr;
  std::vector<GameObject*> currentCarDots;
  const float maxBarValue = 500.0f;
  const float maxSpeedBarValue = 2500.0f;

  static const std::vector<std::string>& RandomNicks();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void LoadPlayerWealth(bool start, bool cash, int toCash, int toGem);
  void AddToPlayerMoney(int addedMoney);
  void AddToPlayerGems(int addedGem);
  void LoadPlayerNick();
  void SetDefaultNick();
  void ChangePlayerNick();
  void RandomNick();
  void LoadSavedCar();
  void CreateNewCar();
  void SetCarStats();
  void SetCarDots();
  // The coin and gem numbers over a wreck the player made, shown 0.35 s after the kill.
  void EnemyDieCashEffect(Vec3 pos);

 private:
  Routine CashEfect(Vec3 pos);
  Routine ChangeCash(int start, int target, float duration);
  Routine ChangeGem(int start, int target, float duration);
  Routine CountLabels(void (MasterPlayerManager::*show)(int), int start, int target, float duration);
  void ShowMoney(int value);
  void ShowGems(int value);
  void ShowNick();
  void RegisterAutomation();

  // What the labels show now: a new count starts from here, so no change is lost
  // when counts of the same currency overlap.
  int shownMoney_ = 0;
  int shownGems_ = 0;
  RoutineHandle moneyCount_, gemCount_;
};

}  // namespace vantor::game
