// Power-up spawning of the match director: five routines, one per kind, each
// placing a power-up at a random point of the arena every period while fewer than
// its limit lie there.
#include <array>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/director/MasterManager.h"

namespace vantor::game {

struct MasterManager::CollectableKind {
  const char* tag;
  Prefab MasterManager::*prefab;
  int MasterManager::*counter;
  int limit;
  int period;  // seconds of game time
};

namespace {
// In the order the routines start.
const std::array<MasterManager::CollectableKind, 5>& Kinds() {
  static const std::array<MasterManager::CollectableKind, 5> kinds{{
      {"Health", &MasterManager::healthCollectable, &MasterManager::createdHealths, MasterManager::createdHealthsLimit,
       MasterManager::healthCreateTime},
      {"Shield", &MasterManager::shieldCollectable, &MasterManager::createdShields, MasterManager::createdShieldsLimit,
       MasterManager::shieldCreateTime},
      {"AttackRange", &MasterManager::attackRangeCollectable, &MasterManager::createdAttackRange, MasterManager::createdAttackRangeLimit,
       MasterManager::attackRangeCreateTime},
      {"AttackSpeed", &MasterManager::attackSpeedCollectable, &MasterManager::createdAttackSpeed, MasterManager::createdAttackSpeedLimit,
       MasterManager::attacSpeedCreateTime},
      {"AttackDamage", &MasterManager::attackDamageCollectable, &MasterManager::createdAttackDamage,
       MasterManager::createdAttackDamageLimit, MasterManager::attackDamageCreateTime},
  }};
  return kinds;
}

const MasterManager::CollectableKind* FindKind(std::string_view tag) {
  for (const auto& kind : Kinds())
    if (tag == kind.tag) return &kind;
  return nullptr;
}

// Draws on a point inside a building or an obstacle, or right under the player's car
// (a power-up nobody drove to), are drawn again, a few times.
constexpr int kPointDraws = 16;
constexpr float kClearOfPlayer = 6.0f;
}  // namespace

void MasterManager::CreateCollectables() {
  StopCollectableRoutines();  // a new match never runs two spawners of one kind
  collectableRoutines_[0] = StartRoutine(SpawnHealth());
  collectableRoutines_[1] = StartRoutine(SpawnShield());
  collectableRoutines_[2] = StartRoutine(SpawnAttackRange());
  collectableRoutines_[3] = StartRoutine(SpawnAttackSpeed());
  collectableRoutines_[4] = StartRoutine(SpawnAttackDamage());
}

// Also cancels a spawn still pending from the match start, so leaving a match
// within its first second leaves nothing spawning behind.
void MasterManager::StopCollectableRoutines() {
  CancelInvoke("CreateCollectables");
  for (RoutineHandle& routine : collectableRoutines_) StopRoutine(routine);
}

void MasterManager::ClearCollectables() {
  for (auto& obj : createdCollectableObj)
    if (obj) Destroy(obj.get());
  createdCollectableObj.clear();
}

void MasterManager::StopCollectables() {
  StopCollectableRoutines();
  ClearCollectables();
  createdHealths = createdShields = createdAttackRange = createdAttackDamage = createdAttackSpeed = 0;
}

Routine MasterManager::SpawnHealth() { return SpawnRoutine(Kinds()[0]); }
Routine MasterManager::SpawnShield() { return SpawnRoutine(Kinds()[1]); }
Routine MasterManager::SpawnAttackRange() { return SpawnRoutine(Kinds()[2]); }
Routine MasterManager::SpawnAttackSpeed() { return SpawnRoutine(Kinds()[3]); }
Routine MasterManager::SpawnAttackDamage() { return SpawnRoutine(Kinds()[4]); }

Routine MasterManager::SpawnRoutine(const CollectableKind& kind) {
  while (this->*kind.counter < kind.limit) {
    const Vec3 at = RandomCollectablePoint();
    SpawnCollectable(kind.tag, at);
    if (kind.counter == &MasterManager::createdHealths) healthSpawnPosition = at;
    co_await Seconds(static_cast<float>(kind.period));
  }
}

Vec3 MasterManager::RandomCollectablePoint() const {
  Vec3 at;
  for (int draw = 0; draw < kPointDraws; ++draw) {
    const int x = Random::Range(-130, 15);
    const int z = Random::Range(-20, 150);
    at = Vec3(static_cast<float>(x), 1.0f, static_cast<float>(z));
    const bool underPlayer = playerGameObject && playerGameObject->activeInHierarchy() &&
                             glm::length((playerGameObject->transform().position() - at) * Vec3(1, 0, 1)) < kClearOfPlayer;
    if ((!isOpenGround || isOpenGround(at)) && !underPlayer) break;
  }
  return at;
}

GameObject* MasterManager::SpawnCollectable(std::string_view tag, const Vec3& position) {
  const CollectableKind* kind = FindKind(tag);
  if (!kind || !(this->*kind->prefab)) return nullptr;
  GameObject* copy =
      Instantiate(this->*kind->prefab, position, Quat(1, 0, 0, 0), mapParent ? &mapParent->transform() : nullptr);
  createdCollectableObj.emplace_back(copy);
  ++(this->*kind->counter);
  return copy;
}

int* MasterManager::CollectableCounter(std::string_view tag) {
  const CollectableKind* kind = FindKind(tag);
  return kind ? &(this->*kind->counter) : nullptr;
}

std::string MasterManager::LiveCollectablesText() const {
  std::string text;
  for (const auto& kind : Kinds()) {
    int live = 0;
    for (const auto& obj : createdCollectableObj)
      if (obj && obj->tag == kind.tag && obj->activeSelf()) ++live;
    text += fmt::format("{}{} {}", text.empty() ? "" : " ", kind.tag, live);
  }
  return text;
}

}  // namespace vantor::game
