#pragma once
// The match's live leaderboard: the panel its rows slide in and the row template.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

class MasterManager;

void BuildLeaderboard(World& world, Transform& gameplayPanel, MasterManager& director);

}  // namespace vantor::game
