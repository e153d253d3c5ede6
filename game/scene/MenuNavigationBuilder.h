#pragma once
// Keyboard and controller navigation over the game's menus, with its focus frame.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

// After every screen is built (the garage shop and the ad card included): the frame must draw over
// the main canvas's screens.
void BuildMenuNavigation(World& world, Transform& canvas);

}  // namespace vantor::game
