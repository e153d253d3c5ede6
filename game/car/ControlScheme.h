#pragma once
// Which drive the player's car uses, kept in the store under "CONTROL_SCHEME":
// 0 the eight-direction drive (the default), 1 the turn-and-tilt drive. The
// match director only ever switches the eight-direction drive on and off, so
// with turn-and-tilt chosen that drive stays disabled and its three flags are
// handed to the turn-and-tilt drive every frame and physics step, together with
// the parts of the body in use. It is created before both drives, so the
// hand-over comes first.
#include <functional>

#include "engine/core/Component.h"

namespace vantor::game {

class VantorCarController;
class VantorEightDirectionCarController;

class ControlScheme : public Component {
 public:
  static constexpr const char* CONTROL_SCHEME_SAVE_KEY = "CONTROL_SCHEME";
  static constexpr int EightDirection = 0, TurnAndTilt = 1;

  VantorEightDirectionCarController* eightDirection = nullptr;
  VantorCarController* turnAndTilt = nullptr;
  GameObject* bodyParent = nullptr;  // leans in turn-and-tilt
  int scheme = EightDirection;
  std::function<void(int)> onChanged;  // after every change, and once at the start

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  // Stored at once; anything but 1 means the eight-direction drive.
  void SetScheme(int value);
  void ToggleScheme() { SetScheme(scheme == TurnAndTilt ? EightDirection : TurnAndTilt); }

 private:
  void Apply();
  void HandOver();
};

}  // namespace vantor::game
