#pragma once
// The KEYS screen over the settings, opened by their KEYS row.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

void BuildKeyBindingsScreen(World& world, Transform& canvas);

}  // namespace vantor::game
