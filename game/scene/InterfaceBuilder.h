#pragma once
// Builds the interface: the welcome, garage, gameplay and end panels, the loading
// screen and the transition mask, and hands their parts to the components that use them.
namespace vantor {
class World;
}

namespace vantor::game {

class MasterManager;
class MasterPlayerManager;
class MasterSoundManager;
class VantorEightDirectionCarController;

void BuildInterface(World& world, MasterManager& director, MasterPlayerManager& profile, MasterSoundManager& sound,
                    VantorEightDirectionCarController& drive);

}  // namespace vantor::game
