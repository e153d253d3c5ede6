// A seeded match decides the same every time it is played: every frame, what each
// car aims at, whom it chases, whether its nose rays halted it and where it stands,
// and whose car the leader's crown rides; and the same when the run is never drawn
// nor heard, as the game runs without a window.
// The record is also a tool for work on the match's speed: with VANTOR_DECISION_LOG
// set it is written there (a hash a frame, then the final state in full), so a build
// before and after a change can be compared; VANTOR_DECISION_ENEMIES and
// VANTOR_TRACE_SECONDS choose the field and the length, VANTOR_DECISION_DETAIL adds
// every car's line every frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderSystem.h"
#include "game/car/VantorPlayerEntity.h"
#include "game/director/CrownAnim.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyVehicle.h"
#include "tests/game/enemy/EndlessMatch.h"
#include "tests/support/TestWorld.h"

namespace vantor::game {
namespace {

float EnvNumber(const char* name, float fallback) {
  const char* text = std::getenv(name);
  return text ? std::strtof(text, nullptr) : fallback;
}

class Hash {
 public:
  void Add(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) value_ = (value_ ^ bytes[i]) * 0x100000001b3ull;
  }
  template <class T>
  void Add(const T& v) {
    Add(&v, sizeof v);
  }
  uint64_t value() const { return value_; }

 private:
  uint64_t value_ = 0xcbf29ce484222325ull;
};

struct Record {
  std::vector<uint64_t> frames;
  std::string detail;  // every car every frame, with VANTOR_DECISION_DETAIL set
  std::string finalState;
};

// Cars by the order they were first seen in, which a seeded match repeats. Keyed by
// each object's weak-reference anchor, which the map keeps alive, so a new car made
// where a destroyed one lay is never taken for it.
class Serials {
 public:
  int Of(const GameObject* o) {
    if (!o) return -1;
    const std::shared_ptr<Object*>& anchor = o->anchor();
    auto [it, added] = serials_.try_emplace(anchor.get(), anchor, static_cast<int>(serials_.size()));
    return it->second.second;
  }

 private:
  std::unordered_map<const void*, std::pair<std::shared_ptr<Object*>, int>> serials_;
};

// Positions to the last bit (hexadecimal floats).
std::string CarState(Serials& serials, const GameObject& car, const EnemyVehicle& v) {
  const Vec3 at = car.transform().position();
  const EnemyEntity* entity = v.enemyEntity;
  char line[256];
  std::snprintf(line, sizeof line, "car %d at %a %a %a health %a kills %d target %d chase %d rays %d\n",
                serials.Of(&car), at.x, at.y, at.z, entity ? entity->currentHealth : 0.0f, v.killedEnemyCount,
                serials.Of(v.nearestEnemy.get()), serials.Of(v.followTarget.get()), v.haltedByRays() ? 1 : 0);
  return line;
}

Record PlaySeededMatch(int enemies, float seconds, bool headless) {
  testing::TestWorld tw(1.0f / 60.0f, 11);
  RenderSystem::Of(tw.world()).SetNeverDrawn(headless);
  tw.world().GetOrAddSystem<AudioSystem>().SetUnheard(headless);
  VantorPlayerEntity* player = StartEndlessMatch(tw, enemies);
  EXPECT_NE(player, nullptr);
  if (!player) return {};

  Record record;
  const bool detail = std::getenv("VANTOR_DECISION_DETAIL") != nullptr;
  Serials serials;
  serials.Of(&player->gameObject());
  const int frames = static_cast<int>(seconds * 60.0f);
  for (int f = 0; f < frames; ++f) {
    tw.StepFrames(1);
    Hash hash;
    for (const Ref<GameObject>& car : MasterManager::Instance->createdEnemies) {
      const EnemyVehicle* v = car ? car->GetComponent<EnemyVehicle>() : nullptr;
      if (!v) continue;
      const Vec3 at = car->transform().position();
      hash.Add(serials.Of(car.get()));
      hash.Add(serials.Of(v->nearestEnemy.get()));
      hash.Add(serials.Of(v->followTarget.get()));
      hash.Add(v->canFollowPlayer);
      hash.Add(v->haltedByRays());
      hash.Add(at);
      if (detail) record.detail += std::to_string(f) + ' ' + CarState(serials, *car, *v);
    }
    // The crown over the leaderboard's leader: whose car it rides.
    const Transform* crownOn = CrownAnim::instance ? CrownAnim::instance->transform().parent() : nullptr;
    hash.Add(serials.Of(crownOn ? &crownOn->gameObject() : nullptr));
    record.frames.push_back(hash.value());
  }
  const MasterManager& master = *MasterManager::Instance;
  record.finalState = "kills " + std::to_string(master.killedEnemyCount) + " created " +
                      std::to_string(master.totalCreatedEnemy) + "\n";
  for (const Ref<GameObject>& car : master.createdEnemies)
    if (const EnemyVehicle* v = car ? car->GetComponent<EnemyVehicle>() : nullptr)
      record.finalState += CarState(serials, *car, *v);
  return record;
}

void Write(const Record& record, const char* path) {
  std::ofstream out(path);
  for (size_t f = 0; f < record.frames.size(); ++f) out << "frame " << f << ' ' << std::hex << record.frames[f] << std::dec << '\n';
  out << record.detail << record.finalState;
}

TEST(SeededMatch, DecidesTheSameEveryTime) {
  const int enemies = static_cast<int>(EnvNumber("VANTOR_DECISION_ENEMIES", 32.0f));
  const float seconds = EnvNumber("VANTOR_TRACE_SECONDS", 10.0f);
  const Record first = PlaySeededMatch(enemies, seconds, false);
  if (const char* path = std::getenv("VANTOR_DECISION_LOG")) return Write(first, path);
  const Record second = PlaySeededMatch(enemies, seconds, true);
  ASSERT_EQ(first.frames.size(), second.frames.size());
  for (size_t f = 0; f < first.frames.size(); ++f) ASSERT_EQ(first.frames[f], second.frames[f]) << "frame " << f;
  EXPECT_EQ(first.finalState, second.finalState);
  EXPECT_NE(first.finalState.find("\ncar "), std::string::npos);
}

}  // namespace
}  // namespace vantor::game
