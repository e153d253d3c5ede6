/*
 * Directs a match from the menu to its end and back. StartGame closes the mask and schedules
 * StartGameNoUI, which clears the old field, builds the car and enemies and starts the clock that
 * Update advances. PlayerIsDead freezes the match and, after a delay, opens the end panel, from
 * which a replay or ReturnCustomizeScreen follows. The delayed steps go through Invoke by name,
 * using the names registered in RegisterOperations, so a renamed operation must be changed in both
 * places.
 */
#include "game/director/MasterManager.h"

#include <cmath>
#include <sstream>

#include "engine/app/Automation.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Format.h"
#include "engine/ui/Text.h"
#include "game/car/VantorCarGunController.h"
#include "game/car/VantorDieEffect.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/controls/VantorCustomButtonController.h"
#include "game/controls/ZekVariableJoystick.h"
#include "game/director/MasterSoundManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/director/VolumeController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/presentation/MaskCanvas.h"

namespace vantor::game {

void MasterManager::Awake() {
  Time::targetFrameRate = 60;
  // A duplicate director leaves before registering anything, so the operations and automation
  // fields stay bound to the first one.
  if (Instance && Instance != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  RegisterOperations();
  RegisterAutomation();
  RegisterEnemyAutomation();
}

void MasterManager::OnDestroy() {
  // The duplicate's own destruction also comes through here and must not clear the pointer to the
  // surviving director.
  if (Instance == this) Instance = nullptr;
}

void MasterManager::RegisterOperations() {
  RegisterOperation("StartGameNoUI", [this] { StartGameNoUI(); });
  RegisterOperation("CreateCollectables", [this] { CreateCollectables(); });
  RegisterOperation("EarnCoins", [this] { EarnCoins(); });
  RegisterOperation("EarnGems", [this] { EarnGems(); });
  RegisterOperation("EnableDiedMenuButtons", [this] { EnableDiedMenuButtons(); });
  RegisterOperation("StartGame", [this] { StartGame(); });
  RegisterOperation("ReplayGame", [this] { ReplayGame(); });
  RegisterOperation("ReturnCustomizeScreen", [this] { ReturnCustomizeScreen(); });
  RegisterOperation("TriggerFullScreen", [this] { TriggerFullScreen(); });
  RegisterOperation("DeleteAllPrefs", [this] { DeleteAllPrefs(); });
  RegisterOperation("StunPlayer", [this] { StunPlayer(); });
  RegisterOperation("OpenWelcomeScreen", [this] { OpenWelcomeScreen(); });
  RegisterOperation<bool>("PlayerIsDead", [this](bool revive) { PlayerIsDead(revive); });
  RegisterOperation("SortItemsDescending", [this] { SortItemsDescending(); });
  RegisterOperation("StopCollectables", [this] { StopCollectables(); });
  // "KIND X Z": one power-up of a kind at a point of the ground, as a spawn routine places it.
  RegisterOperation<std::string>("SpawnCollectable", [this](const std::string& words) {
    std::istringstream in(words);
    std::string tag, xs, zs, extra;
    float x = 0.0f, z = 0.0f;
    // Exactly three words are accepted: "Health 3 -4" asks for a Health at (3, 1, -4), while a
    // fourth word or an unreadable number ends in the exception below.
    const bool read = (in >> tag >> xs >> zs) && !(in >> extra) && ParseFloat(xs, x) && ParseFloat(zs, z);
    if (!read || !SpawnCollectable(tag, Vec3(x, 1.0f, z)))
      throw std::invalid_argument("SpawnCollectable needs \"KIND X Z\" with a power-up kind, found " + Quoted(words));
  });
  RegisterOperation("PlayerKilledNPC", [this] { PlayerKilledNPC(); });
}

// Each field is a getter that runs when the value is read, so it reports the state at that moment
// and not the state at registration.
void MasterManager::RegisterAutomation() {
  const std::string cls = "MasterManager";
  Automation::RegisterField(cls, "timePassed", this, [this] { return Automation::FormatFloat(survivalTime()); });
  Automation::RegisterField(cls, "countTime", this, [this] { return Automation::FormatBool(countTime); });
  Automation::RegisterField(cls, "isMainMenu", this, [this] { return Automation::FormatBool(isMainMenu); });
  Automation::RegisterField(cls, "killedEnemyCount", this, [this] { return std::to_string(killedEnemyCount); });
  Automation::RegisterField(cls, "totalCreatedEnemy", this, [this] { return std::to_string(totalCreatedEnemy); });
  Automation::RegisterField(cls, "createdHealths", this, [this] { return std::to_string(createdHealths); });
  Automation::RegisterField(cls, "createdShields", this, [this] { return std::to_string(createdShields); });
  Automation::RegisterField(cls, "leaderboard", this, [this] { return LeaderboardText(); });
  Automation::RegisterField(cls, "liveCollectables", this, [this] { return LiveCollectablesText(); });
  Automation::RegisterField(cls, "createdAttackSpeed", this, [this] { return std::to_string(createdAttackSpeed); });
  Automation::RegisterField(cls, "createdAttackRange", this, [this] { return std::to_string(createdAttackRange); });
  Automation::RegisterField(cls, "createdAttackDamage", this, [this] { return std::to_string(createdAttackDamage); });
  Automation::RegisterField(cls, "hasCarBody", this, [this] { return Automation::FormatBool(bool(createdCarBody)); });
  // The address of each label member is captured, not the label itself, so a label assigned later
  // is still found; one that is null reads as an empty string.
  for (auto [name, label] : {std::pair{"earnedCoinsText", &earnedCoinsText}, std::pair{"earnedGemsText", &earnedGemsText},
                             std::pair{"secondsSurvivedText", &secondsSurvivedText},
                             std::pair{"killedEnemyCountText", &killedEnemyCountText}})
    Automation::RegisterField(cls, name, this, [label] { return *label ? (*label)->text : std::string(); });
}

void MasterManager::Start() {
  if (Instance == this) StartRoutine(StartUpRoutine());  // a second director is on its way out
}

Routine MasterManager::StartUpRoutine() {
  OpenWelcomeScreen();
  co_await NextFrame();
  // Set again one frame after the start, so that this value wins over any change made during the
  // first frame.
  Time::targetFrameRate = 60;
}

void MasterManager::OpenWelcomeScreen() {
  // The panels are independent objects, so the others are closed before one is opened; otherwise
  // two could show at once.
  CloseAllPanels();
  MasterSoundManager::Instance->SetMenuSound();
  welcomePanel->SetActive(true);
}

void MasterManager::CloseAllPanels() {
  welcomePanel->SetActive(false);
  customizePlayerPanel->SetActive(false);
  gameplayPanel->SetActive(false);
  gameEndedPanel->SetActive(false);
}

void MasterManager::SetGameplayUI() {
  CloseAllPanels();
  gameplayPanel->SetActive(true);
}

void MasterManager::EnableDiedMenuButtons() {
  replayButton->SetActive(true);
  returnCustomizeMenuButton->SetActive(true);
}

// A second tap on Play or Replay while the first one's match is on its way is
// ignored: a second build would restart the clock and rebuild the field.
void MasterManager::StartGame() {
  // The mask canvas is claimed on the scene's first frame; a start before it is refused.
  if (!MaskCanvas::Instance) {
    Log::Error("StartGame: the scene is not ready yet (no mask canvas); ignored");
    return;
  }
  if (matchStarting_) return;
  // Stays set until StartGameNoUI clears it, which covers the mask's closing and the wait that
  // follows.
  matchStarting_ = true;
  Log::Info("play");
  SettleMatchRewards();
  LoadingScreen->SetActive(true);
  // The match is built 0.75 seconds after Close runs its callback. The loading bar and the
  // reopening are given the same 0.75, so the three values should be changed together.
  MaskCanvas::Instance->Close(0.5f, 0.0f, [this] {
    Invoke("StartGameNoUI", 0.75f);
    MaskCanvas::Instance->LoadingBarFull(0.75f);
    MaskCanvas::Instance->Open(0.5f, 0.75f, nullptr);
  });
  // Cleared at once, without waiting for the mask. GameEndAnim reads this flag when its panel is
  // enabled and skips the entrance while it is true.
  isMainMenu = false;
  inGamePauseButton->SetActive(true);
}

void MasterManager::ReplayGame() { StartGame(); }

// Builds the match itself and can also be run directly as an operation, without the mask. The
// order matters: the old field is cleared first, and AutoSetupPlayer must run before EnablePlayer
// and GunInit because it fetches the components they use.
void MasterManager::StartGameNoUI() {
  matchStarting_ = false;
  MasterSoundManager::Instance->EnableInGameEffects();
  VolumeController::instance->NormalEffect();
  MasterSoundManager::Instance->SetBattleSound();
  // An empty nick is filled in before the player's leaderboard row is created further down.
  if (MasterPlayerManager::Instance->PlayerNick.empty()) MasterPlayerManager::Instance->SetDefaultNick();
  StopCollectables();
  DeleteAllCreatedEnemy();
  CreateSelectedBody();
  AutoSetupPlayer();
  EnablePlayer();
  SetGameplayUI();
  CreateLeaderboardPlayerElement();
  // Power-ups begin a second after the build, whereas the enemies are created in this same call.
  Invoke("CreateCollectables", 1.0f);
  CreateEnemy();
  killedEnemyCount = 0;
  inGameKillcounter->text = KillCountText(0);
  playerGunController->GunInit();
  // The clock restarts only here, so the time spent behind the mask does not count as survival
  // time.
  timePassed = 0.0;
  countTime = true;
  rewardBanked_ = false;
  carCustomizeMap->SetActive(false);
}

void MasterManager::CreateSelectedBody() {
  // On a replay the previous body may still exist, since PlayerIsDead is not the only way to get
  // here; without this two bodies would sit under the same parent.
  if (createdCarBody) Destroy(createdCarBody.get());
  // The match is played in the stored selection, never in a locked car the garage shows.
  MasterPlayerManager& profile = *MasterPlayerManager::Instance;
  // CurrentCarIndex is overwritten with the stored selection, so a car that was merely being
  // looked at is forgotten once a match starts. The stored value must be a valid index into
  // carBodiesPrefab.
  profile.CurrentCarIndex = profile.SelectedCarIndex();
  const Prefab& body = carBodiesPrefab[static_cast<size_t>(profile.CurrentCarIndex)];
  createdCarBody = Instantiate(body, createdCarBodyObjectParent);
}

// Looks up the player's components, switches from the menu camera to the game cameras and turns
// the controls on. Until the first call playerEntityController is unset, which PlayerIsDead and
// ReturnCustomizeScreen use to tell that no match has been set up.
void MasterManager::AutoSetupPlayer() {
  playerGameObject->SetActive(true);
  playerEightDirectionCarController = playerGameObject->GetComponent<VantorEightDirectionCarController>();
  playerEntityController = playerGameObject->GetComponent<VantorPlayerEntity>();
  playerEntityController->dieCount = 0;
  playerDieEffectController = playerGameObject->GetComponent<VantorDieEffect>();
  playerGunController = playerGameObject->GetComponent<VantorCarGunController>();
  menuCamera->gameObject().SetActive(false);
  gameCameraNormal->gameObject().SetActive(true);
  gameCameraVirtual->SetActive(true);
  auto* drive = playerEightDirectionCarController;
  drive->CarControllingEnabled = drive->CarMovementEnabled = drive->BoostingEnabled = true;
  playerEntityController->PlayerIsAlive = true;
  drive->joystick->isControl = true;
  drive->boostButton->isControl = true;
  playerGunController->ShootingEnabled = true;
  // Both runs would count down the same timer member, so a hold still under way from an earlier
  // start is stopped before a new one begins.
  StopRoutine(resetPlayerRoutine_);
  resetPlayerRoutine_ = StartRoutine(ResetPlayerPosition());
}

// Holds the car on its spawn point, facing forward, for maxTimer seconds by writing its pose again
// after every fixed step. The joystick is enabled only when the hold is over. If maxTimer is zero
// or less, the loop is skipped and the car is not moved at all.
Routine MasterManager::ResetPlayerPosition() {
  timer = maxTimer;
  while (timer > 0.0f) {
    timer -= Time::deltaTime;
    // The body is moved with the transform so physics does not carry it off in between.
    if (auto* body = playerGameObject->GetComponent<Rigidbody>()) {
      body->SetPosition(playerSpawnPosition);
      body->SetRotation(math::Euler(0, 0, 0));
      // Speed left from the last match, or gained during the hold, is wiped on each pass;
      // otherwise the car would shoot off when the hold ends.
      body->SetVelocity(Vec3(0.0f));
    } else {
      playerGameObject->transform().SetPositionAndRotation(playerSpawnPosition, math::Euler(0, 0, 0));
    }
    co_await NextFixedStep();
  }
  playerEightDirectionCarController->EnableJoystick();
  resetPlayerRoutine_ = {};
}

void MasterManager::EnablePlayer() {
  playerEntityController->PlayerIsAlive = true;
  auto* drive = playerEightDirectionCarController;
  drive->CarControllingEnabled = drive->CarMovementEnabled = drive->BoostingEnabled = true;
  drive->EnableTrailEffects();
  playerEntityController->EnablePlayerCarEntityCanvas();
  // Undoes the kinematic state that PlayerIsDead put on the body; without it the car of a replay
  // would not respond to forces.
  SetPhysicsBodyKinematic(false);
}

// Turns off driving only. The alive flag, the shooting and the kinematic body are handled by
// PlayerIsDead, which calls this.
void MasterManager::DisablePlayer() {
  auto* drive = playerEightDirectionCarController;
  drive->CarControllingEnabled = drive->CarMovementEnabled = drive->BoostingEnabled = false;
  drive->CarDied();
}

void MasterManager::StunPlayer() { playerEightDirectionCarController->StunCar(); }

void MasterManager::SetPhysicsBodyKinematic(bool kinematic) {
  if (auto* body = playerGameObject->GetComponent<Rigidbody>()) body->SetKinematic(kinematic);
}

void MasterManager::Update() {
  // countTime is true from the end of a match build until the player's death, so the clock and its
  // label stand still in the menus and on the end panel.
  if (!countTime) return;
  timePassed += Time::deltaTime;
  SetSurviveTimeInGameText();
}

void MasterManager::SetSurviveTimeInGameText() { InGameTimeText->text = FormatClock(timePassed); }

// Ends the match in one of two ways. With false it is a real death: rewards are banked, the die
// effect plays and the end panel follows. With true the player is leaving for the garage, so those
// three are skipped, while the car, the power-up routines and the enemies are stopped in both
// cases.
void MasterManager::PlayerIsDead(bool returnCustomize) {
  if (!playerEntityController) return;  // no match has been set up yet: nothing to end
  earnedCoinsText->text = "0";
  earnedGemsText->text = "0";
  // This game end's buttons and highlights wait for their moment, whatever an earlier one showed.
  for (GameObject* o : {replayButton, returnCustomizeMenuButton, CashAnimImage, GemAnimImage}) o->SetActive(false);
  if (!returnCustomize) BankMatchRewards();
  SetPhysicsBodyKinematic(true);
  playerGunController->ShootingEnabled = false;
  if (createdCarBody) Destroy(createdCarBody.get());
  if (!returnCustomize) playerDieEffectController->EnableDieEffect();
  playerEntityController->PlayerIsAlive = false;
  playerEntityController->DisablePlayerCarEntityCanvas();
  DisablePlayer();
  StopCollectableRoutines();
  // The enemies stay in the scene behind the end panel, so they are told to stop chasing and
  // shooting; they are deleted by the next match build or by the return to the garage.
  for (EnemyVehicle* enemy : createdEnemyVehicles) {
    enemy->canFollowPlayer = false;
    enemy->DisableShooting();
    enemy->PlayerIsDead = true;
  }
  // A second call within the delay replaces the pending routine. If that call passes true, the end
  // panel of the first one never opens.
  StopRoutine(deathRoutine_);
  deathRoutine_ = StartRoutine(PlayerIsDeadDelay(1.5f, returnCustomize));
}

Routine MasterManager::PlayerIsDeadDelay(float delay, bool returnCustomize) {
  // Stopped before the wait, so the delay is not added to the survival time shown on the end
  // panel.
  countTime = false;
  co_await Seconds(delay);
  gameplayPanel->SetActive(false);
  // The way to the garage needs nothing more than the gameplay panel hidden; the result texts, the
  // sound and the earnings belong to a real death.
  if (returnCustomize) co_return;
  killedEnemyCountText->text = std::to_string(killedEnemyCount);
  SetSurviveTimeText();
  gameEndedPanel->SetActive(true);
  if (playerLoseSound) playerLoseSound->Play();
  // Both waits count from the opening of the panel. With the 1.5 second delay before it, coins
  // follow about 3 seconds after the death and gems about 3.5.
  Invoke("EarnCoins", 1.5f);
  Invoke("EarnGems", 2.0f);
  deathRoutine_ = {};
}

void MasterManager::ReturnCustomizeScreen() {
  // The revive offer goes with the match, and gives the time scale back.
  if (RevivePopUpController::Instance) RevivePopUpController::Instance->Withdraw();
  SettleMatchRewards();
  StopCollectableRoutines();  // nothing spawns behind the garage
  // Before the first match there is no player entity, and the garage can still be opened from the
  // welcome screen.
  if (playerEntityController) playerEntityController->Die(true);
  MasterSoundManager::Instance->SetMenuSound();
  // Closes the end panel as well as the gameplay panel, since the garage can be reached from
  // either.
  CloseAllPanels();
  customizePlayerPanel->SetActive(true);
  menuCamera->gameObject().SetActive(true);
  isMainMenu = true;
  // The reverse of the camera switch in AutoSetupPlayer; a camera added to one needs its
  // counterpart in the other.
  gameCameraNormal->gameObject().SetActive(false);
  gameCameraVirtual->SetActive(false);
  DeleteAllCreatedEnemy();
  carCustomizeMap->SetActive(true);
  VolumeController::instance->NormalEffect();
}

void MasterManager::ApplyCarPaint(MeshRenderer* meshR, int materialIndex) {
  // The index is used directly as a position in carMaterials, so callers must keep it between 0
  // and the size minus one. The same holds for smokeColors below.
  meshR->SetSharedMaterial(carMaterials[static_cast<size_t>(materialIndex)]);
}

void MasterManager::ApplySmokePaint(ParticleSystem* effect, int index) {
  effect->main.startColor = smokeColors[static_cast<size_t>(index)];
}

void MasterManager::DelayActiveButton(Button* button, float delay) {
  StartRoutine(DelayActiveButtonRoutine(button, delay));
}

Routine MasterManager::DelayActiveButtonRoutine(Button* button, float delay) {
  co_await RealSeconds(delay);
  // Only switches the button on, so the caller has to switch it off before asking for the delay.
  button->interactable = true;
}

void MasterManager::TriggerFullScreen() { Screen::SetFullScreen(!Screen::fullScreen); }

void MasterManager::DeleteAllPrefs() {
  SettingsStore::Current().DeleteAll();
  // Saved right after the wipe so that the empty store is what gets kept. Values already loaded
  // into running objects are not touched here.
  SettingsStore::Current().Save();
}

}  // namespace vantor::game
