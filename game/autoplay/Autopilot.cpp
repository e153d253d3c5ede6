/*
 * Each frame picks one action from what is showing and carries it out as controller input or a
 * tap. Update first lets a running tap finish, then brings the match record up to date, then tests
 * the screens in a fixed order: ad, revive offer, end panel, title, garage, driving. The first
 * that applies acts and returns, so a screen that lies on top must be tested before what it
 * covers. Buttons are pressed through TapWhenReady, and match_ holds a value only from the start
 * of a match to its end panel.
 */
#include "game/autoplay/Autopilot.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Automation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiAutomation.h"
#include "engine/ui/Button.h"
#include "game/ads/HouseAdCard.h"
#include "game/autoplay/Steering.h"
#include "game/car/VantorEightDirectionCarController.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/MasterManager.h"
#include "game/director/RevivePopUpController.h"
#include "game/economy/MasterPlayerManager.h"
#include "game/economy/VantorCar.h"

namespace vantor::game {
namespace {
// What the pilot looks for on the arena: enemies, then the pick-ups, found in one pass.
const std::string kSeenTags[] = {"Enemy", "Health", "Shield", "AttackSpeed", "AttackRange", "AttackDamage"};
// An enemy this close when the car is destroyed is taken for the cause.
constexpr float kCauseRadius = 25.0f;

bool Showing(const GameObject* o) { return o && o->activeInHierarchy(); }

GameObject* Find(const char* path) {
  World* world = World::Current();
  return world ? world->Find(path) : nullptr;
}

// A pop-up's button, when its window has grown to full size (closed windows stay
// active at scale 0); null otherwise.
GameObject* PopUpButton(const char* window, const char* button) {
  GameObject* w = Find(window);
  if (!Showing(w) || w->transform().localScale().x < 0.99f) return nullptr;
  GameObject* b = Find((std::string(window) + "/" + button).c_str());
  return Showing(b) ? b : nullptr;
}
}  // namespace

void Autopilot::Awake() {
  const std::string cls = "Autopilot";
  Automation::RegisterField(cls, "phase", this, [this] { return std::string(phase_); });
  Automation::RegisterField(cls, "matchesPlayed", this, [this] { return std::to_string(matchesPlayed_); });
  Automation::RegisterField(cls, "boost", this, [this] { return Automation::FormatBool(boost_); });
}

void Autopilot::ReleaseControls() {
  stick_ = Vec2(0.0f);
  boost_ = false;
  Input::SetControllerAxes(stick_);
  Input::SetControllerBoost(false);
}

bool Autopilot::TapWhenReady(GameObject* object) {
  // A different object restarts the wait, so a button never inherits the time of the one before
  // it. A button first asked for at 10.0 s is tapped at the first call from 10.4 s on.
  if (object != waitingFor_) {
    waitingFor_ = object;
    seenAt_ = Time::unscaledTime;
    return false;
  }
  if (Time::unscaledTime - seenAt_ < kReactionSeconds) return false;
  std::unique_ptr<PointerGesture> gesture;
  // A refused tap leaves waitingFor_ and seenAt_ alone, so the next call tries again with no new
  // wait.
  if (!UiAutomation::Tap(object, gesture).empty()) return false;  // not on screen yet
  gesture_ = std::move(gesture);
  gesture_->Poll();
  // Forgetting the object makes a second tap on the same button wait the full reaction time again.
  waitingFor_ = nullptr;
  return true;
}

HouseAdCard* Autopilot::AdCard() {
  if (!adCard_) adCard_ = World::Current()->FindObjectOfType<HouseAdCard>(true);
  return adCard_.get();
}

void Autopilot::Update() {
  MasterManager* director = MasterManager::Instance;
  if (!director) return;
  if (gesture_) {
    // Nothing else is decided until the gesture ends; the match record stands still for those
    // frames too.
    if (gesture_->Poll()) gesture_.reset();
    return;
  }
  // Must run before the early returns below: a death is found by comparing with the frame before,
  // and one that leads straight to the revive offer would otherwise be missed.
  FollowMatch(*director);

  // An ad covers everything: watched to its end, it is closed with its close button.
  if (HouseAdCard* card = AdCard(); card && card->isActiveAndEnabled() && card->shown()) {
    phase_ = "ad";
    ReleaseControls();
    GameObject* close = card->closeButton ? &card->closeButton->gameObject() : nullptr;
    if (Showing(close) && card->closeButton->interactable) TapWhenReady(close);
    return;
  }
  RevivePopUpController* offer = RevivePopUpController::Instance;
  if (offer && offer->isOpen()) {
    phase_ = "revive offer";
    offerSeen_ = true;
    ReleaseControls();
    if (!offer->buttonsLocked()) TapWhenReady(Find("Canvas/RevivePopUp/Window/WatchAdButton"));
    return;
  }
  if (Showing(director->gameEndedPanel)) {
    phase_ = "match end";
    ReleaseControls();
    GameObject* replay = director->replayButton;
    GameObject* garage = director->returnCustomizeMenuButton;
    if (!Showing(replay) && !Showing(garage)) return;  // the rewards are still counting
    // FinishMatch empties match_, so later frames of the same panel do not count the match again.
    if (match_) FinishMatch(*director);
    // Tested after FinishMatch, so the last match is counted and its line printed before the run
    // ends.
    if (matchesWanted > 0 && matchesPlayed_ >= matchesWanted) {
      Application::Quit();
      return;
    }
    TapWhenReady(wantsGarage_ && Showing(garage) ? garage : replay);
    return;
  }
  if (Showing(director->welcomePanel)) {
    phase_ = "title";
    TapWhenReady(Find("Canvas/WelcomePanel/TapButton"));
    return;
  }
  if (Showing(director->customizePlayerPanel)) {
    phase_ = "garage";
    ReleaseControls();
    if (wantsGarage_) {
      Shop();
    } else {
      TapWhenReady(Find("Canvas/GaragePanel/PlayButton"));
    }
    return;
  }
  if (director->countTime && director->playerEntityController && director->playerEntityController->PlayerIsAlive) {
    phase_ = "driving";
    Drive(*director);
  } else {
    ReleaseControls();
  }
}

// Starts, follows and ends the record of the match on screen.
void Autopilot::FollowMatch(MasterManager& director) {
  MasterPlayerManager* wallet = MasterPlayerManager::Instance;
  VantorPlayerEntity* entity = director.playerEntityController;
  const bool alive = entity && entity->PlayerIsAlive;
  // A match starts at the first frame with the clock running, a living car and a wallet; the two
  // balances noted here are what FinishMatch subtracts.
  if (!match_ && director.countTime && alive && wallet) {
    match_.emplace();
    match_->match = matchesPlayed_ + 1;
    moneyBefore_ = wallet->PlayerMoney;
    gemsBefore_ = wallet->PlayerGem;
    const int index = wallet->CurrentCarIndex;
    if (index >= 0 && index < static_cast<int>(wallet->vantorCars.size())) match_->car = wallet->vantorCars[index]->carName;
    offerSeen_ = false;
  }
  if (!match_) return;
  // Counts the change from alive to dead, not the dead state, so a death adds one however long the
  // car stays destroyed. A revived car that dies again adds another.
  if (wasAlive_ && !alive) {
    bool enemyClose = false;
    if (director.playerGameObject) {
      Vec3 at = director.playerGameObject->transform().position();
      for (const auto& enemy : director.createdEnemies)
        if (enemy.get() && glm::length(enemy->transform().position() - at) < kCauseRadius) enemyClose = true;
    }
    ++match_->deathsByCause[enemyClose ? "enemy" : "other"];
  }
  if (offerSeen_ && alive && director.countTime) match_->revived = true;
  wasAlive_ = alive;
}

void Autopilot::FinishMatch(MasterManager& director) {
  MasterPlayerManager* wallet = MasterPlayerManager::Instance;
  match_->survivedSeconds = director.survivalTime();
  match_->kills = director.killedEnemyCount;
  if (wallet) {
    // The change over the match, not a sum of rewards: 500 at the start and 650 now give 150, and
    // spending in between lowers it.
    match_->coins = wallet->PlayerMoney - moneyBefore_;
    match_->gems = wallet->PlayerGem - gemsBefore_;
  }
  std::printf("%s\n", match_->ToJson().c_str());
  // Standard output is buffered when piped, so without the flush a reader would get the line late,
  // or not at all if the run is killed.
  std::fflush(stdout);
  ++matchesPlayed_;
  match_.reset();
  wasAlive_ = false;
  // Every second match it goes back to the garage before playing again.
  wantsGarage_ = matchesPlayed_ % 2 == 0;
}

// Looks through the cars from the first to the last and buys the first locked one
// the wallet can pay in money, then steps back to an owned car (a bought one is
// owned) and plays.
void Autopilot::Shop() {
  MasterPlayerManager* garage = MasterPlayerManager::Instance;
  if (!garage || garage->vantorCars.empty()) {
    wantsGarage_ = false;
    return;
  }
  // Pop-ups come first: bought_ is set as soon as the buy button is tapped, so without this the
  // steps below would go on to other buttons while the confirmation still waits.
  if (GameObject* confirm = PopUpButton("Canvas/GaragePanel/AreYouSurePopUp/Window", "ConfirmCarMoney")) {
    TapWhenReady(confirm);
    return;
  }
  if (GameObject* ok = PopUpButton("Canvas/GaragePanel/NoMoneyPopUp/Window", "OkButton")) {
    TapWhenReady(ok);
    return;
  }
  const int index = garage->CurrentCarIndex, last = static_cast<int>(garage->vantorCars.size()) - 1;
  const VantorCar& car = *garage->vantorCars[std::clamp(index, 0, last)];
  if (!bought_ && !car.isUnlocked && car.isBuyableWithMoney && car.moneyPrice <= garage->PlayerMoney) {
    if (TapWhenReady(Find("Canvas/GaragePanel/BuyButton/BuyMoneyButton"))) bought_ = true;
    return;
  }
  // Comes after the buying step, so the last car gets its chance too. With three cars, indexes 0
  // and 1 lead on to the next car and index 2 ends the search.
  if (index >= last) lookedThrough_ = true;
  if (!bought_ && !lookedThrough_) {
    TapWhenReady(Find("Canvas/GaragePanel/NextCarButton"));
    return;
  }
  if (!car.isUnlocked) {
    TapWhenReady(Find("Canvas/GaragePanel/PreviousCarButton"));
    return;
  }
  if (TapWhenReady(Find("Canvas/GaragePanel/PlayButton"))) {
    wantsGarage_ = false;
    bought_ = lookedThrough_ = false;
  }
}

void Autopilot::Drive(MasterManager& director) {
  VantorPlayerEntity& entity = *director.playerEntityController;
  VantorEightDirectionCarController* car = director.playerEightDirectionCarController;
  if (!director.playerGameObject || !car) return;
  World& world = *World::Current();

  SteeringView view;
  view.player = director.playerGameObject->transform().position();
  const float full = entity.maxHealth + entity.maxArmor;
  // With no maximum at all the car counts as unhurt. With 40 health and 10 armour out of 100 and
  // 50 the result is 0.33, under the 0.35 at which Steer boosts away from a close enemy.
  view.healthFraction = full > 0.0f ? (entity.currentHealth + entity.currentArmor) / full : 1.0f;
  // The director's enemy cars, and anything else the game tags as an enemy (targets on a test range).
  world.FindGameObjectsWithTags(kSeenTags, tagged_);
  std::vector<GameObject*>& enemies = tagged_.front();
  // An enemy found both by tag and in this list must be entered once, or it would count twice
  // toward a crowd.
  for (const auto& enemy : director.createdEnemies)
    if (GameObject* e = enemy.get(); e && e->activeInHierarchy() && std::find(enemies.begin(), enemies.end(), e) == enemies.end())
      enemies.push_back(e);
  for (GameObject* e : enemies) view.enemies.push_back(e->transform().position());
  for (size_t tag = 1; tag < tagged_.size(); ++tag)
    for (GameObject* p : tagged_[tag]) view.pickUps.push_back(p->transform().position());
  view.home = director.playerSpawnPosition;
  if (!director.spawnPoints.empty()) {
    Vec3 sum(0.0f);
    for (const Vec3& p : director.spawnPoints) sum += p;
    view.home = sum / static_cast<float>(director.spawnPoints.size());
  }
  if (Time::time >= nextWanderAt_) {
    wanderAngle_ = Random::Range(0.0f, 360.0f);
    nextWanderAt_ = Time::time + Random::Range(2.0f, 5.0f);
  }
  view.wanderAngle = wanderAngle_;
  SteeringChoice choice = Steer(view);

  // Against a wall or a block the stick is held but the car stands: turn away for a moment.
  if (Time::time < escapeUntil_) {
    choice.stick = escapeStick_;
  } else if (car->currentSpeed < 1.0f) {
    stuckFor_ += Time::deltaTime;
    if (stuckFor_ > kStuckSeconds) {
      stuckFor_ = 0.0f;
      // stick_ still holds the last frame's direction, which is turned by 90 to 270 degrees, so
      // the way out does not lead forward into the obstacle again. At 180 degrees (0, 1) becomes
      // (0, -1).
      float a = Random::Range(90.0f, 270.0f) * math::kDeg2Rad;
      escapeStick_ = {stick_.x * std::cos(a) - stick_.y * std::sin(a), stick_.x * std::sin(a) + stick_.y * std::cos(a)};
      // A zero stick stays zero however it is turned, so the car is sent right instead.
      if (glm::dot(escapeStick_, escapeStick_) < 1e-6f) escapeStick_ = {1.0f, 0.0f};
      escapeUntil_ = Time::time + kEscapeSeconds;
      choice.stick = escapeStick_;
    }
  } else {
    stuckFor_ = 0.0f;
  }
  stick_ = choice.stick;
  boost_ = choice.boost;
  Input::SetControllerAxes(stick_);
  Input::SetControllerBoost(boost_);
}

}  // namespace vantor::game
