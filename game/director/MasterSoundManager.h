#pragma once
// Owns the mixer levels: the stored sound-effect and music switches, the in-game
// mute, and which theme plays.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace vantor {
class AudioMixer;
class AudioSource;
class GameObject;
}  // namespace vantor

namespace vantor::game {

class MasterSoundManager : public Component {
 public:
  static inline MasterSoundManager* Instance = nullptr;

  std::shared_ptr<AudioMixer> audioMixer;
  std::string EFFECT_SAVE_KEY = "SOUND_EFFECTS_ON";
  std::string MUSIC_SAVE_KEY = "MUSIC_ON";
  std::string MASTER_VOLUME_SAVE_KEY = "MASTER_VOLUME";  // percent, 0-100
  std::vector<GameObject*> disableEffectButtons, enableEffectButtons, disableMusicButtons, enableMusicButtons;
  AudioSource* menuTheme = nullptr;
  AudioSource* battleTheme = nullptr;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void EnableEffects();
  void DisableEffects();
  void EnableMusic();
  void DisableMusic();
  void EnableInGameEffects();
  void DisableInGameEffects();
  void SetMenuSound();
  void SetBattleSound();
  void DisableAllSoundForAds();
  // The level of everything, stored; clamped to 0-100 percent.
  void SetMasterVolume(int percent);
  int masterVolume() const { return masterVolume_; }

 private:
  void LoadSavedData();
  void SetLevel(const char* parameter, bool on);
  void SetLevelDecibels(const char* parameter, float decibels);
  int masterVolume_ = 100;
  static void ShowAll(const std::vector<GameObject*>& objects, bool visible);
};

}  // namespace vantor::game
