#pragma once
// The match end's interface: the revive offer over the match and the end panel
// with its entrance, results, wallet chips and buttons.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;
class MasterPlayerManager;
class MasterSoundManager;

void BuildRevivePopUp(World& world, Transform& canvas);
void BuildGameEnd(World& world, Transform& canvas, MasterManager& director, MasterPlayerManager& profile,
                  MasterSoundManager& sound);

}  // namespace vantor::game
