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
// enemyCount, when 0 or more, replaces the arena's wantedEnemyCount for this run,
// adding spawn points on open ground as needed.
void BuildGameScene(World& world, int enemyCount = -1);
// The player's car at the arena's spawn, held kinematic until a match releases it.
GameObject* BuildPlayerCar(World& world, const ArenaLayout& arena, const GameAudioGroups& audio);
// Automation commands that reach into the game (added as the game grows).
void RegisterGameScriptCommands(ScriptRunner& runner);

}  // namespace vantor::game
