#include "game/director/MasterSoundManager.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }
constexpr float kOn = 0.0f, kOff = -80.0f;
}  // namespace

void MasterSoundManager::Awake() {
  if (Instance && Instance != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  RegisterOperation("EnableEffects", [this] { EnableEffects(); });
  RegisterOperation("DisableEffects", [this] { DisableEffects(); });
  RegisterOperation("EnableMusic", [this] { EnableMusic(); });
  RegisterOperation("DisableMusic", [this] { DisableMusic(); });
}

void MasterSoundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void MasterSoundManager::Start() {
  if (Instance == this) LoadSavedData();
}

void MasterSoundManager::LoadSavedData() {
  if (Store().HasKey(EFFECT_SAVE_KEY)) {
    if (Store().GetInt(EFFECT_SAVE_KEY) == 1)
      EnableEffects();
    else
      DisableEffects();
    if (Store().GetInt(MUSIC_SAVE_KEY, 0) != 1)
      DisableMusic();
    else
      EnableMusic();
  } else {
    EnableEffects();
    EnableMusic();
  }
}

void MasterSoundManager::SetLevel(const char* parameter, bool on) {
  if (audioMixer) audioMixer->SetFloat(parameter, on ? kOn : kOff);
}

void MasterSoundManager::ShowAll(const std::vector<GameObject*>& objects, bool visible) {
  for (GameObject* o : objects) o->SetActive(visible);
}

void MasterSoundManager::EnableEffects() {
  SetLevel("SFXVolume", true);
  SetLevel("InGameSfx", true);
  ShowAll(disableEffectButtons, true);
  ShowAll(enableEffectButtons, false);
  Store().SetInt(EFFECT_SAVE_KEY, 1);
  Store().Save();
}

void MasterSoundManager::DisableEffects() {
  SetLevel("SFXVolume", false);
  SetLevel("InGameSfx", false);
  ShowAll(disableEffectButtons, false);
  ShowAll(enableEffectButtons, true);
  Store().SetInt(EFFECT_SAVE_KEY, 0);
  Store().Save();
}

void MasterSoundManager::EnableMusic() {
  SetLevel("MusicVolume", true);
  ShowAll(disableMusicButtons, true);
  ShowAll(enableMusicButtons, false);
  Store().SetInt(MUSIC_SAVE_KEY, 1);
  Store().Save();
}

void MasterSoundManager::DisableMusic() {
  SetLevel("MusicVolume", false);
  ShowAll(disableMusicButtons, false);
  ShowAll(enableMusicButtons, true);
  Store().SetInt(MUSIC_SAVE_KEY, 0);
  Store().Save();
}

void MasterSoundManager::DisableAllSoundForAds() {
  SetLevel("SFXVolume", false);
  SetLevel("InGameSfx", false);
  SetLevel("MusicVolume", false);
  ShowAll(disableEffectButtons, false);
  ShowAll(enableEffectButtons, true);
  ShowAll(disableMusicButtons, false);
  ShowAll(enableMusicButtons, true);
}

void MasterSoundManager::EnableInGameEffects() {
  if (Store().GetInt(EFFECT_SAVE_KEY, 0) == 1) SetLevel("InGameSfx", true);
}

void MasterSoundManager::DisableInGameEffects() { SetLevel("InGameSfx", false); }

void MasterSoundManager::SetMenuSound() {
  if (menuTheme) menuTheme->Play();
  if (battleTheme) battleTheme->Stop();
}

void MasterSoundManager::SetBattleSound() {
  if (menuTheme) menuTheme->Stop();
  if (battleTheme) battleTheme->Play();
}

}  // namespace vantor::game
