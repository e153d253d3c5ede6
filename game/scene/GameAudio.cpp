/*
 * Creates the game's mixer with its volume groups, then the two music themes and the lose sound,
 * and returns the groups for other builders to route their sounds through.
 */
#include "game/scene/GameAudio.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/director/MasterManager.h"
#include "game/director/MasterSoundManager.h"
#include "game/sound/GameSounds.h"

namespace vantor::game {

AudioSource* AddSound(World& world, GameObject& parent, const char* objectName, const char* sound,
                      const std::shared_ptr<AudioMixerGroup>& group, bool loop) {
  // Each sound gets a child object of its own, so one parent can carry several, and it follows the
  // parent's position.
  auto* source = world.CreateObject(objectName, &parent.transform())->AddComponent<AudioSource>();
  source->clip = GameSound(sound);
  source->outputAudioMixerGroup = group;
  source->loop = loop;
  source->playOnAwake = false;
  return source;
}

GameAudioGroups BuildGameAudio(World& world, GameObject& managers, MasterSoundManager& sound, MasterManager& director) {
  auto mixer = AudioMixer::Create("Game");
  GameAudioGroups groups;
  groups.effects = mixer->AddGroup("Effects");
  groups.music = mixer->AddGroup("Music");
  // A child of the effects group: the effects volume acts on it too, while its own volume can
  // silence the match sounds alone.
  groups.inGame = mixer->AddGroup("InGame", groups.effects);
  mixer->ExposeVolume("SFXVolume", groups.effects);
  mixer->ExposeVolume("MusicVolume", groups.music);
  mixer->ExposeVolume("InGameSfx", groups.inGame);
  mixer->ExposeVolume("MasterVolume", mixer->master());
  sound.audioMixer = mixer;
  sound.menuTheme = AddSound(world, managers, "MenuTheme", "menu_theme", groups.music, true);
  sound.battleTheme = AddSound(world, managers, "BattleTheme", "battle_theme", groups.music, true);
  sound.menuTheme->volume = 0.55f;
  sound.battleTheme->volume = 0.5f;
  // Routed to the effects group directly, so it is still heard when the in-game group is silenced.
  director.playerLoseSound = AddSound(world, managers, "LoseSound", "lose", groups.effects);
  return groups;
}

}  // namespace vantor::game
