#pragma once
// Builds the game's authored scene into a world.
namespace vantor {
class World;
class ScriptRunner;
}  // namespace vantor

namespace vantor::game {

// Names the game's physics layers; safe to call for every new world.
void NameGameLayers();
void BuildGameScene(World& world);
// Automation commands that reach into the game (added as the game grows).
void RegisterGameScriptCommands(ScriptRunner& runner);

}  // namespace vantor::game
