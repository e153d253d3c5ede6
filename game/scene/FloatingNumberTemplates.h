#pragma once
// The match's floating numbers: the damage-number manager with its heal, damage,
// coin and gem templates and their looks.
namespace vantor {
class GameObject;
}  // namespace vantor

namespace vantor::game {

class DamageNumbersManager;

DamageNumbersManager* BuildDamageNumbers(GameObject& managers);

}  // namespace vantor::game
