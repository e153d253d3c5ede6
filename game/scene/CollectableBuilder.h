#pragma once
// The five power-up templates (health, shield, attack range, speed and damage) and
// the arena object they are spawned under.
namespace vantor {
class World;
}

namespace vantor::game {

class MasterManager;
struct ArenaLayout;

void BuildCollectables(World& world, MasterManager& director, const ArenaLayout& arena);

}  // namespace vantor::game
