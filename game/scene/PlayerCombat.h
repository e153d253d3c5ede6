#pragma once
// The combat parts of the player's car, as authored: the gun levels with their
// models, bullets, sounds and flashes; the aim ring; the shield bubble; the bars
// over the car; hit and pick-up sounds and effects; the gun level label.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"

namespace vantor {
class GameObject;
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

struct GameAudioGroups;
struct Gun;
struct PlayerGunLevel;
class Shield;

// A bullet template: a small fast body tagged `tag` ("PlayerBullet" or "EnemyBullet").
Prefab BulletPrefab(const std::string& tag, float damage, float speed, float lifetime, int homingDraw,
                    const Color& color);
// Layers that stop bullets: the ground and the arena's walls and obstacles.
uint32_t BulletWallMask();
// A particle burst that plays when created (sparks, flashes).
GameObject* AddBurst(World& world, GameObject& parent, const char* name, const Color& color, int count, float speed,
                     float size, bool playOnAwake);

// One gun on `mount`, hidden: its model, muzzle, flash, shot sound and bullets tagged bulletTag.
Gun BuildGun(World& world, Transform& mount, const PlayerGunLevel& level, const std::string& bulletTag,
             const GameAudioGroups& audio, const Color& bulletColor);
// Sparks circling the car while a power-up lasts; hidden until shown.
GameObject* Aura(World& world, GameObject& car, const char* name, const Color& color);
// The shield bubble around a car, closed.
Shield* BuildShieldBubble(World& world, GameObject& car);

void BuildPlayerCombat(World& world, GameObject& playerCar, const std::vector<PlayerGunLevel>& guns,
                       const GameAudioGroups& audio, Transform& gameplayPanel);

}  // namespace vantor::game
