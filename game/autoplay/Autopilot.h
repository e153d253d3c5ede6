#pragma once
// Plays the game as a player would, through the player's own inputs only: the
// stick axes and the boost button of a game controller, and taps on the
// interface. It reads what is on the screen (panels, cars, pick-ups, the wallet)
// and never sets the game's state. From the garage into a match; there it drives
// (Steering.h); it answers the revive offer by watching the ad; on the end panel
// it replays or, every second match, goes back to the garage to buy the first car
// the wallet can pay for. Each match ends with one JSON line on
// standard output (MatchRecord.h); after matchesWanted matches the run quits.
#include <memory>
#include <optional>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MathUtil.h"
#include "game/autoplay/MatchRecord.h"

namespace vantor {
class GameObject;
class PointerGesture;
}  // namespace vantor

namespace vantor::game {

class HouseAdCard;
class MasterManager;

class Autopilot : public Component {
 public:
  int matchesWanted = 0;  // 0: plays until the run is stopped

  void Awake() override;
  void Update() override;

  int matchesPlayed() const { return matchesPlayed_; }
  const char* phase() const { return phase_; }

  // How long a player takes to react to a button that appears (real seconds).
  static constexpr float kReactionSeconds = 0.4f;
  // Wheels turning but the car not moving this long: it is stuck against something.
  static constexpr float kStuckSeconds = 1.0f;
  static constexpr float kEscapeSeconds = 1.2f;

 private:
  void ReleaseControls();
  // Taps the object once it has been showing for the reaction time; false while waiting.
  bool TapWhenReady(GameObject* object);
  void Shop();
  void Drive(MasterManager& director);
  void FollowMatch(MasterManager& director);
  void FinishMatch(MasterManager& director);
  // The ad card of the scene, looked up once rather than among every component each frame.
  HouseAdCard* AdCard();

  std::shared_ptr<PointerGesture> gesture_;
  Ref<HouseAdCard> adCard_;
  std::vector<std::vector<GameObject*>> tagged_;  // per kSeenTags, refilled each driven frame
  GameObject* waitingFor_ = nullptr;
  float seenAt_ = 0.0f;
  const char* phase_ = "starting";

  std::optional<MatchRecord> match_;
  int matchesPlayed_ = 0;
  int moneyBefore_ = 0, gemsBefore_ = 0;
  bool wasAlive_ = false;
  bool offerSeen_ = false;
  bool wantsGarage_ = false;
  bool bought_ = false;         // this garage visit has bought its car
  bool lookedThrough_ = false;  // it has seen the last car: from here it only steps back

  float wanderAngle_ = 0.0f, nextWanderAt_ = 0.0f;
  float stuckFor_ = 0.0f, escapeUntil_ = -1.0f;
  Vec2 escapeStick_{0.0f};
  Vec2 stick_{0.0f};
  bool boost_ = false;
};

}  // namespace vantor::game
