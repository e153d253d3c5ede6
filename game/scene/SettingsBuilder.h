#pragma once
// The settings screen, the garage's gear button that opens it, and its place over the pause menu.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;
class PauseMenu;
class SettingsScreen;
class ZekVariableJoystick;

SettingsScreen* BuildSettings(World& world, Transform& canvas, MasterManager& director, ZekVariableJoystick& stick,
                              PauseMenu& pauseMenu);

}  // namespace vantor::game
