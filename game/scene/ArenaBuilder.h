#pragma once
// Builds the arena from its layout: ground, walls, buildings and props as a few
// merged meshes for drawing, box colliders for physics, and the triangle soup
// the navigation mesh is made from.
#include "engine/nav/NavMeshSource.h"
#include "game/scene/ArenaLayout.h"

namespace vantor {
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

// Returns the arena's root object; fills `navigation` with the walkable ground
// and the obstacles for the navigation mesh.
GameObject* BuildArena(World& world, const ArenaLayout& layout, NavMeshSource& navigation);

}  // namespace vantor::game
