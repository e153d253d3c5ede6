#pragma once
// The match director: opens the panels, builds a match behind the screen mask,
// runs the survival clock, ends the match and returns to the garage. Its other
// duties (enemy field, power-ups, leaderboard, rewards) live in the
// MasterManager_*.cpp files beside this one.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"

namespace vantor {
class AudioSource;
class Button;
class Camera;
class Material;
class MeshRenderer;
class ParticleSystem;
class Text;
}  // namespace vantor

namespace vantor::game {

class EnemyEntity;
class EnemyVehicle;
class LeaderboardElement;
class VantorCarGunController;
class VantorDieEffect;
class VantorEightDirectionCarController;
class VantorPlayerEntity;

class MasterManager : public Component {
 public:
  static inline MasterManager* Instance = nullptr;

  // --- The player's car and its parts (found when a match is set up) ---
  GameObject* playerGameObject = nullptr;
  Vec3 playerSpawnPosition{0.0f};
  VantorEightDirectionCarController* playerEightDirectionCarController = nullptr;
  VantorPlayerEntity* playerEntityController = nullptr;
  VantorDieEffect* playerDieEffectController = nullptr;
  VantorCarGunController* playerGunController = nullptr;
  AudioSource* playerLoseSound = nullptr;

  // --- Car bodies, paints and smoke colours (by the catalogue's indices) ---
  std::vector<Prefab> carBodiesPrefab;
  Transform* createdCarBodyObjectParent = nullptr;
  Ref<GameObject> createdCarBody;
  std::vector<std::shared_ptr<Material>> carMaterials;
  std::vector<Color> smokeColors;

  // --- Cameras, panels and the garage map ---
  Camera* gameCameraNormal = nullptr;
  GameObject* gameCameraVirtual = nullptr;
  Camera* menuCamera = nullptr;
  GameObject* welcomePanel = nullptr;
  GameObject* customizePlayerPanel = nullptr;
  GameObject* gameplayPanel = nullptr;
  GameObject* gameEndedPanel = nullptr;
  GameObject* carCustomizeMap = nullptr;
  GameObject* LoadingScreen = nullptr;
  GameObject* inGamePauseButton = nullptr;
  GameObject* replayButton = nullptr;
  GameObject* returnCustomizeMenuButton = nullptr;

  // --- Match state and the survival clock ---
  bool isMainMenu = true;
  bool countTime = false;
  Text* InGameTimeText = nullptr;

 private:
  float timer = 0.0f;
  float maxTimer = 0.5f;
  // Summed in double: a float sum of frame times drifts by seconds over an hour.
  double timePassed = 0.0;

 public:
  // --- Enemy field ---
  std::vector<Prefab> easyEnemyPrefabs, mediumEnemyPrefabs, hardEnemyPrefabs;
  Prefab enemyDestroyedEffect;
  int wantedEnemyCount = 0;
  std::vector<std::string> enemyNicksNew = DefaultEnemyNicks();
  std::vector<Vec3> spawnPoints;
  std::vector<Ref<GameObject>> createdEnemies;
  int totalCreatedEnemy = 0;
  int killedEnemyCount = 0;
  Text* inGameKillcounter = nullptr;

 private:
  int createdEnemyCount = 0;
  std::vector<EnemyVehicle*> createdEnemyVehicles;
  Prefab enemyToCreate;
  int CreatedEnemyCountMy = 0;

 public:
  // --- Power-ups: templates, live counters, limits and periods ---
  GameObject* mapParent = nullptr;
  // Whether a power-up may lie at a point (the scene says: open ground, not inside a building).
  std::function<bool(const Vec3&)> isOpenGround;
  Prefab healthCollectable, shieldCollectable, attackRangeCollectable, attackDamageCollectable, attackSpeedCollectable;
  int createdHealths = 0, createdShields = 0, createdAttackRange = 0, createdAttackDamage = 0, createdAttackSpeed = 0;
  static constexpr int createdHealthsLimit = 10, healthCreateTime = 5;
  static constexpr int createdAttackRangeLimit = 7, createdAttackDamageLimit = 7, createdAttackSpeedLimit = 7,
                       createdShieldsLimit = 7;
  static constexpr int shieldCreateTime = 10, attackRangeCreateTime = 10, attackDamageCreateTime = 10,
                       attacSpeedCreateTime = 10;

 private:
  Vec3 healthSpawnPosition{0.0f};
  std::vector<Ref<GameObject>> createdCollectableObj;

 public:
  // --- End panel and rewards ---
  Text* earnedCoinsText = nullptr;
  Text* earnedGemsText = nullptr;
  Text* secondsSurvivedText = nullptr;
  Text* killedEnemyCountText = nullptr;
  GameObject* CashAnimImage = nullptr;
  GameObject* GemAnimImage = nullptr;

  // --- Leaderboard ---
  GameObject* leaderboardContent = nullptr;
  GameObject* reorderParent = nullptr;
  Prefab leaderboardElement;
  // Handles, so a row destroyed with its car (or by a clear) is never written to again.
  Ref<LeaderboardElement> playersLeaderboardElement;
  std::vector<Ref<LeaderboardElement>> createdLeaderboardElements;

  static std::vector<std::string> DefaultEnemyNicks();
  // The match's kill label, also before the first kill.
  static std::string KillCountText(int kills) { return "KILL COUNT: " + std::to_string(kills); }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Scene controls.
  void StartGame();
  void ReplayGame();
  void ReturnCustomizeScreen();
  void TriggerFullScreen();
  void DeleteAllPrefs();
  void StunPlayer();
  void OpenWelcomeScreen();

  // Match flow.
  void StartGameNoUI();
  void CreateSelectedBody();
  void AutoSetupPlayer();
  void EnablePlayer();
  void DisablePlayer();
  void PlayerIsDead(bool returnCustomize);
  void ApplyCarPaint(MeshRenderer* meshR, int materialIndex);
  void ApplySmokePaint(ParticleSystem* effect, int index);
  void DelayActiveButton(Button* button, float delay);

  // Enemy field.
  static constexpr float kSpawnClearance = 4.0f;  // a car closer than this holds a spawn point
  void DeleteEnemyRecord(GameObject* enemyToRemove);
  void PlayerKilledNPC();

  // Rewards and wallet.
  void EarnCoins(int value);
  void EarnGems(int value);

  // Leaderboard.
  void CreateLeaderboardPlayerElement();
  void CreateLeaderboardenemyElement(const std::string& name, EnemyVehicle* enemy);
  void ClearLeaderboard();
  void SortItemsDescending();
  void UpdatePlayersLeaderboardElement();
  // The visible slots as text, one line each: place, nick, score.
  std::string LeaderboardText() const;
  // The crown ornament rides on the car in first place.
  void MarkOvertakers(const std::vector<int>& slotOf);
  void CrownTheLeader();

  float survivalTime() const { return static_cast<float>(timePassed); }

  // Power-ups.
  struct CollectableKind;  // one kind's template, counter, limit and period
  // Power-ups: the five spawn routines, and one power-up of a kind (by its tag) placed
  // at a point as a routine places it; null for an unknown tag.
  Routine SpawnHealth();
  Routine SpawnShield();
  Routine SpawnAttackRange();
  Routine SpawnAttackDamage();
  Routine SpawnAttackSpeed();
  GameObject* SpawnCollectable(std::string_view tag, const Vec3& position);
  int* CollectableCounter(std::string_view tag);
  // Stops the spawners and takes every power-up off the arena (counters back to 0).
  void StopCollectables();
  // Power-ups lying in the arena now, by kind: "Health 2 Shield 1 ...".
  std::string LiveCollectablesText() const;

 private:
  void CloseAllPanels();
  void SetGameplayUI();
  void EnableDiedMenuButtons();
  Routine StartUpRoutine();
  Routine ResetPlayerPosition();
  Routine PlayerIsDeadDelay(float delay, bool returnCustomize);
  Routine DelayActiveButtonRoutine(Button* button, float delay);
  void SetSurviveTimeInGameText();
  void SetSurviveTimeText();
  void SetPhysicsBodyKinematic(bool kinematic);
  void RegisterOperations();
  void RegisterAutomation();

  // Enemy field.
  void CreateEnemy();
  void AdjustEnemyLevel();
  void DeleteAllCreatedEnemy();
  void PlayEnemyDestroyedEffect(Transform& position);
  Vec3 SpawnPointFor(size_t index, const GameObject& newCar) const;
  std::string FreeEnemyNick() const;
  void RegisterEnemyAutomation();
  EnemyEntity* SelectedEnemy() const;
  int LiveDestroyedEffects() const;  // explosions still playing
  int selectedEnemy_ = -1;

  // Power-ups.
  void CreateCollectables();
  void StopCollectableRoutines();
  void ClearCollectables();
  Routine SpawnRoutine(const CollectableKind& kind);
  Vec3 RandomCollectablePoint() const;
  RoutineHandle collectableRoutines_[5];

  // Rewards.
  void EarnCoins();
  void EarnGems();
  int MatchCoins() const;
  int MatchGems() const;
  void BankMatchRewards();
  void ShowBankedCoins();
  void ShowBankedGems();
  void SettleMatchRewards();
  Routine CashTextAnim(int target, float duration);
  Routine GemTextAnim(int target, float duration);
  Routine CountUp(Text* label, int target, float duration);
  RoutineHandle resetPlayerRoutine_;
  bool matchStarting_ = false;  // from Play or Replay until the match is built
  RoutineHandle deathRoutine_, cashCount_, gemCount_;
  // The match's rewards, banked at the final death and not yet shown on the wallet.
  int matchCoins_ = 0;
  int matchGems_ = 0;
  bool rewardBanked_ = false;  // this match's reward is in the wallet
};

}  // namespace vantor::game
