#pragma once
// The match's pause menu over the gameplay panel, opened by its pause button.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;
class PauseMenu;

PauseMenu* BuildPauseMenu(World& world, Transform& canvas, MasterManager& director);

}  // namespace vantor::game
