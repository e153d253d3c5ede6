#pragma once
// The settings screen, over the garage or the pause menu: sound and music
// switches, master volume, graphics quality, full screen, the stick's type and a
// reset of all progress behind a confirmation. Every choice is stored and
// applied at once; the stored choices are applied again when the game starts.
#include <string>

#include "engine/core/Component.h"

namespace vantor {
class GameObject;
class Text;
}  // namespace vantor

namespace vantor::game {

class PopUpAnim;
class ZekVariableJoystick;

class SettingsScreen : public Component {
 public:
  static inline SettingsScreen* Instance = nullptr;
  static constexpr const char* QUALITY_SAVE_KEY = "QUALITY_LEVEL";
  static constexpr const char* FULL_SCREEN_SAVE_KEY = "FULL_SCREEN";
  static constexpr const char* JOYSTICK_SAVE_KEY = "JOYSTICK_TYPE";
  static constexpr int kVolumeStep = 10;

  PopUpAnim* popUp = nullptr;             // scene: the window and its backdrop
  GameObject* resetConfirm = nullptr;     // scene: the "reset everything?" question
  ZekVariableJoystick* stick = nullptr;   // scene: the match's stick
  Text *effectsValue = nullptr, *musicValue = nullptr, *volumeValue = nullptr, *qualityValue = nullptr,
       *fullScreenValue = nullptr, *stickValue = nullptr;  // scene: the rows' values

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  // Closes the layout editor or the confirmation if one is up, else the screen; false when nothing was open.
  bool Back();
  void ToggleEffects();
  void ToggleMusic();
  void VolumeUp();
  void VolumeDown();
  void NextQuality();
  void ToggleFullScreen();
  void NextStickType();
  void ResetProgress();
  void ConfirmReset();
  void CancelReset();

  bool isOpen() const { return open_; }
  bool confirmOpen() const;

 private:
  void ApplyStored();
  void SetStick(int type);
  void Refresh();

  bool open_ = false;
};

}  // namespace vantor::game
