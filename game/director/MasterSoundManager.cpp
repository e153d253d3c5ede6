/*
 * Turns the stored sound switches and the master volume percentage into decibel levels on named
 * mixer parameters, and keeps the on and off buttons in step with them. Awake claims the singleton
 * and registers the operations; Start then reads the store and applies it through the same methods
 * the buttons use. A switch method sets the level, swaps the buttons and flushes the choice to
 * disk. The mutes for ads and for the match itself write nothing to the store, so the player's own
 * choice outlives them.
 */
#include "game/director/MasterSoundManager.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Automation.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/SettingsStore.h"

namespace vantor::game {
namespace {
SettingsStore& Store() { return SettingsStore::Current(); }
// Decibels: 0 leaves a signal at its own level, and -80 stands for silence. Through Decibels, 100
// % gives 0 dB and 1 % gives -40 dB, so among whole percentages only 0 and below reach the floor.
constexpr float kOn = 0.0f, kOff = -80.0f;
// A volume in percent as the mixer's decibels: 50 % is about -6 dB, 0 % silent.
float Decibels(int percent) { return percent <= 0 ? kOff : std::max(kOff, 20.0f * std::log10(percent / 100.0f)); }
}  // namespace

void MasterSoundManager::Awake() {
  // A second manager removes its own object and returns before it registers anything, so the first
  // one keeps the operations and the automation fields.
  if (Instance && Instance != this) {
    Destroy(&gameObject());
    return;
  }
  Instance = this;
  RegisterOperation("EnableEffects", [this] { EnableEffects(); });
  RegisterOperation("DisableEffects", [this] { DisableEffects(); });
  RegisterOperation("EnableMusic", [this] { EnableMusic(); });
  RegisterOperation("DisableMusic", [this] { DisableMusic(); });
  RegisterOperation<int>("SetMasterVolume", [this](int percent) { SetMasterVolume(percent); });
  Automation::RegisterField("MasterSoundManager", "masterVolume", this,
                            [this] { return std::to_string(masterVolume_); });
  Automation::RegisterField("MasterSoundManager", "musicHeard", this, [this] {
    // Reports "both" when the two themes overlap, so a theme that failed to stop shows up here.
    if (menuTheme && menuTheme->heard()) return std::string(battleTheme && battleTheme->heard() ? "both" : "menu");
    return std::string(battleTheme && battleTheme->heard() ? "battle" : "none");
  });
  // The match's own sounds: on, or silenced by a pause, a pop-up or the switch.
  Automation::RegisterField("MasterSoundManager", "inGameSfx", this, [this] {
    // Anything above the -80 dB floor counts as on; without a mixer the answer is false.
    float db = kOff;
    return Automation::FormatBool(audioMixer && audioMixer->GetFloat("InGameSfx", db) && db > kOff);
  });
}

void MasterSoundManager::OnDestroy() {
  // The check keeps a destroyed duplicate from clearing the pointer to the manager that stays.
  if (Instance == this) Instance = nullptr;
}

void MasterSoundManager::Start() {
  // A duplicate must not apply the saved levels a second time, should its Start still run.
  if (Instance == this) LoadSavedData();
}

void MasterSoundManager::LoadSavedData() {
  // A missing key means full volume, and a stored 250 is read as 100; the corrected value is not
  // written back here.
  masterVolume_ = std::clamp(Store().GetInt(MASTER_VOLUME_SAVE_KEY, 100), 0, 100);
  SetLevelDecibels("MasterVolume", Decibels(masterVolume_));
  // The effects key tells whether switches were saved before. Without it both switches are turned
  // on and stored, and the music key is not looked at.
  if (Store().HasKey(EFFECT_SAVE_KEY)) {
    if (Store().GetInt(EFFECT_SAVE_KEY) == 1)
      EnableEffects();
    else
      DisableEffects();
    // With the effects key present, a missing music key reads as 0 and leaves the music off.
    if (Store().GetInt(MUSIC_SAVE_KEY, 0) != 1)
      DisableMusic();
    else
      EnableMusic();
  } else {
    EnableEffects();
    EnableMusic();
  }
}

void MasterSoundManager::SetLevel(const char* parameter, bool on) { SetLevelDecibels(parameter, on ? kOn : kOff); }

void MasterSoundManager::SetLevelDecibels(const char* parameter, float decibels) {
  if (audioMixer) audioMixer->SetFloat(parameter, decibels);
}

void MasterSoundManager::ShowAll(const std::vector<GameObject*>& objects, bool visible) {
  for (GameObject* o : objects) o->SetActive(visible);
}

void MasterSoundManager::EnableEffects() {
  // Effects run through two parameters because the match's own sounds can also be muted alone;
  // switching effects on lifts that mute too.
  SetLevel("SFXVolume", true);
  SetLevel("InGameSfx", true);
  // The button on show is the one for the opposite action: while effects are on, the player sees
  // the one that disables them.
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

void MasterSoundManager::SetMasterVolume(int percent) {
  // Clamped first, so the field, the mixer and the store agree: 130 is kept, applied and saved as
  // 100.
  masterVolume_ = std::clamp(percent, 0, 100);
  SetLevelDecibels("MasterVolume", Decibels(masterVolume_));
  Store().SetInt(MASTER_VOLUME_SAVE_KEY, masterVolume_);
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

// Lifts the match mute only if the stored switch is on. A missing key reads as 0, so the sounds
// then stay muted.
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
