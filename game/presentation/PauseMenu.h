#pragma once
// The match's pause menu: the pause button, the pause key (Escape unless bound anew) or a game controller's start
// button stop the match (time scale 0, the match's own sounds muted) and open it;
// resume, settings and back to the garage. It opens only while the match runs
// with its pause button shown, never under an ad, and gives way when the
// player's car is destroyed under it (the revive offer or the end takes over).
#include <functional>

#include "engine/core/Component.h"

namespace vantor {
class GameObject;
}

namespace vantor::game {

class PopUpAnim;

class PauseMenu : public Component {
 public:
  static inline PauseMenu* Instance = nullptr;

  GameObject* pauseButton = nullptr;  // scene: the match's pause button
  PopUpAnim* popUp = nullptr;         // scene: the window and its backdrop
  std::function<void()> openSettings; // scene: shows the settings screen over the menu
  // Scene: closes a screen over the menu (settings), true when one was open; Escape and East close it first.
  std::function<bool()> closeTopScreen;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void Pause();
  void Resume();
  void OpenSettings();
  void BackToGarage();

  bool isOpen() const { return open_; }

 private:
  bool CanPause() const;
  bool AdShowing() const;
  void Close(bool restoreTime);

  bool open_ = false;
};

}  // namespace vantor::game
