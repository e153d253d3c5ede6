#pragma once
// The game's mixer (effects, music and in-match effects, each with its volume in
// decibels) and the sources of the two themes and the menu sounds.
#include <memory>

namespace vantor {
class AudioMixerGroup;
class AudioSource;
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;
class MasterSoundManager;

struct GameAudioGroups {
  std::shared_ptr<AudioMixerGroup> effects, music, inGame;
};

// A 2D source of a named sound of the bank on its own child object.
AudioSource* AddSound(World& world, GameObject& parent, const char* objectName, const char* sound,
                      const std::shared_ptr<AudioMixerGroup>& group, bool loop = false);

GameAudioGroups BuildGameAudio(World& world, GameObject& managers, MasterSoundManager& sound, MasterManager& director);

}  // namespace vantor::game
