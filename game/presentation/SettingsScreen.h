#pragma once
// The settings screen, over the garage or the pause menu: sound and music
// switches, master volume, graphics quality (a level, or Auto for the frame-rate
// stepping), full screen, window size, control scheme, the stick's type and a
// reset of all progress behind a confirmation. Every choice is stored and
// applied at once; the stored choices are applied again when the game starts.
// The KEYS and TOUCH LAYOUT rows open screens of their own over it.
#include <string>

#include "engine/app/Platform.h"

#include "engine/core/Component.h"

namespace vantor {
class Button;
class GameObject;
class Text;
}  // namespace vantor

namespace vantor::game {

class ControlScheme;
class PopUpAnim;
class ZekVariableJoystick;

class SettingsScreen : public Component {
 public:
  static inline SettingsScreen* Instance = nullptr;
  // A level's index, or kAutoQuality (also when nothing is stored).
  static constexpr const char* QUALITY_SAVE_KEY = "QUALITY_LEVEL";
  static constexpr int kAutoQuality = -1;
  static constexpr const char* WINDOW_SIZE_SAVE_KEY = "WINDOW_SIZE";  // "1600x900"
  static constexpr const char* FULL_SCREEN_SAVE_KEY = "FULL_SCREEN";
  static constexpr const char* JOYSTICK_SAVE_KEY = "JOYSTICK_TYPE";
  static constexpr int kVolumeStep = 10;

  PopUpAnim* popUp = nullptr;             // scene: the window and its backdrop
  GameObject* resetConfirm = nullptr;     // scene: the "reset everything?" question
  ZekVariableJoystick* stick = nullptr;   // scene: the match's stick
  ControlScheme* controlScheme = nullptr;  // scene: the player's choice of drive, shared with the garage's button
  Text *effectsValue = nullptr, *musicValue = nullptr, *volumeValue = nullptr, *qualityValue = nullptr,
       *fullScreenValue = nullptr, *windowSizeValue = nullptr, *controlSchemeValue = nullptr,
       *stickValue = nullptr;  // scene: the rows' values
  Button* windowSizeButton = nullptr;  // scene: off in full screen

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Open();
  // Closes the keys screen, the layout editor or the confirmation if one is up, else the screen; false when nothing was open.
  bool Back();
  void ToggleEffects();
  void ToggleMusic();
  void VolumeUp();
  void VolumeDown();
  void NextQuality();
  void ToggleFullScreen();
  // Ignored in full screen; without a window only the stored choice changes.
  void NextWindowSize();
  void ToggleControlScheme();
  void NextStickType();
  void ResetProgress();
  void ConfirmReset();
  void CancelReset();

  bool isOpen() const { return open_; }
  bool confirmOpen() const;
  bool autoQuality() const { return autoQuality_; }
  // The stored size, else the window's, else the size a window opens at.
  WindowSize windowSizeChoice() const;

 private:
  void ApplyStored();
  void ApplyStoredQuality();
  void SetAutoQuality(bool on);
  void ApplyWindowSize(WindowSize size);
  void SetStick(int type);
  void Refresh();

  bool open_ = false;
  bool autoQuality_ = true;
  int shownScheme_ = -1;  // the control scheme the row shows
};

}  // namespace vantor::game
