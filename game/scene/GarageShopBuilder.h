#pragma once
// The garage's shop screens on top of the garage panel: browsing arrows, the
// play/buy button, the paint and smoke menus, the purchase pop-ups, the spin
// wheel and the two currency offers; and the garage camera's drag area.
#include <memory>

namespace vantor {
class AudioMixerGroup;
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;
class MasterPlayerManager;
class SceneContent;

void BuildGarageShop(World& world, GameObject& managers, MasterManager& director, MasterPlayerManager& profile,
                     const SceneContent& content, const std::shared_ptr<AudioMixerGroup>& effects);

// Gives every button of the scene a click sound (one source, under soundParent) and a press scale.
void AddButtonSounds(World& world, GameObject& soundParent, const std::shared_ptr<AudioMixerGroup>& effects);

}  // namespace vantor::game
