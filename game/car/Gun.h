#pragma once
// One level of a car's gun: its model, turning part, muzzle, bullet, sound and
// flash, the kill count that reaches it, its fire interval and full size.
#include <string>

#include "engine/core/MathUtil.h"
#include "engine/core/Prefab.h"

namespace vantor {
class AudioSource;
class GameObject;
class ParticleSystem;
}  // namespace vantor

namespace vantor::game {

struct Gun {
  std::string name;
  GameObject* gunGameObject = nullptr;
  GameObject* gunPivotObject = nullptr;
  GameObject* gunShootPoint = nullptr;
  Prefab gunBullet;  // builds a BulletController
  AudioSource* gunsound = nullptr;
  int requiredKillCount = 0;
  ParticleSystem* muzzleEffect = nullptr;
  float shootInterval = 1.0f;
  Vec3 Scale{0.0f};
};

}  // namespace vantor::game
