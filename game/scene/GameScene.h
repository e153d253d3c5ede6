#pragma once
// Builds the game's authored scene into a world.
namespace vantor {
class GameObject;
class World;
class ScriptRunner;
}  // namespace vantor

namespace vantor::game {

struct ArenaLayout;
struct GameAudioGroups;

// Names the game's physics layers; safe to call for every new world.
void NameGameLayers();
void BuildGameScene(World& world);
// The player's car at the arena's spawn, held kinematic until a match releases it.
GameObject* BuildPlayerCar(World& world, const ArenaLayout& arena, const GameAudioGroups& audio);
// Automation commands that reach into the game (added as the game grows).
void RegisterGameScriptCommands(ScriptRunner& runner);

}  // namespace vantor::game
