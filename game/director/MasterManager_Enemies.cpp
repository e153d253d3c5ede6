// The enemy field of the match director: fills the arena, replaces the dead,
// counts the player's kills.
#include <algorithm>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

#include <fmt/format.h>

#include "engine/app/Automation.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/car/VantorCarGunController.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyEntity.h"
#include "game/enemy/EnemyVehicle.h"

namespace vantor::game {

// Tops the arena up to wantedEnemyCount cars, from an empty field or after a death, through one
// loop in CreateEnemy. Each pass picks a template by how many cars the match has made, records the
// new car, gives it a nick, a leaderboard row and a free spawn point, then has the board sorted.
// DeleteEnemyRecord drops one car from the shared lists and count and runs that loop again, while
// DeleteAllCreatedEnemy empties them. Scripts reach the same lists through the operations and
// fields registered at the end.
std::vector<std::string> MasterManager::DefaultEnemyNicks() {
  return {"NightHawk",  "FrostByte",  "IronHeart",  "BlazeRun",   "SkyWalker",  "FireStart",  "IceBreak",
          "StormChas",  "DreamWeav",  "GoldLion",   "MysticDrg",  "StarGazer",  "MoonShine",  "OceanBrz",
          "SunChaser",  "WildSpirit", "PhnxRise",   "BlkPearl",   "GldnEagle",  "SilvrSurf",  "LtgBolt",
          "TerraNova",  "RedWolf",    "BluPhoenix", "QntmFrost",  "EchoWhisp",  "NeonFlash",  "RubySun",
          "TwltSeek",   "Starlight",  "MidntBlue",  "SapphSky",   "EmberSpir",  "CryslVisn",  "AeroDynmx",
          "CybrPunk",   "AstroNomd",  "SpceInvdr",  "TimeKeep",   "GalxyGrd",   "CometTail",  "SolrFlare",
          "LunarEcl",   "MeteorShw",  "BlkMamba",   "VlvtThund",  "JadeWiz",    "CopperHd",   "SilvrLing",
          "ZenMaster",  "ArcticWlf",  "CobraStrk",  "PantherPr",  "QntmPixel",  "GhostPres",  "IronGiant",
          "NeptunesP",  "TwltFury",   "VortexSrf",  "CrimsonKt",  "PearlDiv",   "ThndrBird",  "NeonKnght",
          "RadntSun",   "CobaltSky",  "SilvrSpear", "DmndEdge",   "OnyxOwl",    "JadeEmp",    "SapphQn",
          "ShdwMystc",  "ElctrcSoul", "MysticAur",  "InfernoBz",  "NeonOrcl",   "ArcticBls",  "CosmcStrm",
          "TwltVamp",   "GldnPhnx",   "SapphPrnc",  "ThndrKing",  "StarshipC",  "QntmWiz",    "CybrShdw",
          "CryslMage",  "StlValky",   "SkyPirate",  "NthrWalk",   "EclipseM",   "FlameThr",   "FrostGnt",
          "StarSorcr",  "CometChas",  "Oceanic",    "CelstlKnt"};
}

void MasterManager::CreateEnemy() {
  while (createdEnemyCount < wantedEnemyCount) {
    // Comes before the guard below, which reads the template chosen here: an empty tier leaves
    // enemyToCreate empty and ends the loop.
    AdjustEnemyLevel();
    // A scene without templates, points or nicks for this many cars gets none, not a crash.
    if (!enemyToCreate || static_cast<size_t>(createdEnemyCount) >= spawnPoints.size() || enemyNicksNew.empty()) {
      Log::Errorf("cannot create enemy {}: the scene has no template, spawn point or nick for it", createdEnemyCount + 1);
      return;
    }
    GameObject* car = Instantiate(enemyToCreate);
    auto* vehicle = car->GetComponent<EnemyVehicle>();
    // Recorded before the sort further down, because CrownTheLeader looks for the leading car in
    // createdEnemies.
    createdEnemies.emplace_back(car);
    createdEnemyVehicles.push_back(vehicle);
    const std::string nick = FreeEnemyNick();
    vehicle->SetNick(nick);
    CreateLeaderboardenemyElement(nick, vehicle);
    // Uses the count before it goes up, so a first fill takes points 0, 1, 2 and so on. With 10
    // cars wanted, a replacement arrives at count 9 and asks for point 9.
    car->transform().SetPosition(SpawnPointFor(static_cast<size_t>(createdEnemyCount), *car));
    ++createdEnemyCount;
    ++totalCreatedEnemy;
    SortItemsDescending();
    // CreatedEnemyCountMy does not drop when a car dies, so replacements past the first
    // wantedEnemyCount cars get no head start. With 10 wanted, those first cars draw a score from
    // 0 to 9.
    if (CreatedEnemyCountMy < wantedEnemyCount) {
      vehicle->killedEnemyCount = Random::Range(0, wantedEnemyCount);
      vehicle->KillCountUpdate();
    }
    ++CreatedEnemyCountMy;
  }
}

// Two cars of one nick would read as one on the leaderboard: a nick no car on the
// field wears, while the list has one to spare.
std::string MasterManager::FreeEnemyNick() const {
  // The views borrow the nicks held by the entities, which is enough because the set does not
  // outlive this call.
  std::unordered_set<std::string_view> worn;
  worn.reserve(createdEnemyVehicles.size());
  for (const EnemyVehicle* v : createdEnemyVehicles)
    if (v && v->enemyEntity) worn.insert(v->enemyEntity->nickName);
  std::vector<const std::string*> free;
  free.reserve(enemyNicksNew.size());
  for (const std::string& nick : enemyNicksNew)
    if (!worn.contains(nick)) free.push_back(&nick);
  // Every nick is worn, so a duplicate is accepted. The list itself must not be empty here, which
  // CreateEnemy checks before it makes the car.
  if (free.empty())
    return enemyNicksNew[static_cast<size_t>(Random::Range(0, static_cast<int>(enemyNicksNew.size())))];
  return *free[static_cast<size_t>(Random::Range(0, static_cast<int>(free.size())))];
}

// Needs index below spawnPoints.size(), which CreateEnemy checks. Only enemy cars hold a point;
// the player's position is not looked at.
Vec3 MasterManager::SpawnPointFor(size_t index, const GameObject& newCar) const {
  // Replacements all come to the same point; stacking bodies there would lock them
  // together, so a taken point gives way to the nearest free one.
  std::vector<Vec3> others;
  others.reserve(createdEnemies.size());
  // The new car is already in createdEnemies and still stands where its template put it, so it is
  // left out or it could block a point for itself.
  for (const auto& car : createdEnemies)
    if (car && car.get() != &newCar) others.push_back(car->transform().position());
  auto taken = [&](const Vec3& point) {
    return std::any_of(others.begin(), others.end(),
                       [&](const Vec3& at) { return glm::distance(at, point) < kSpawnClearance; });
  };
  const Vec3& wanted = spawnPoints[index];
  if (!taken(wanted)) return wanted;
  // Starting from the wanted point makes it the answer when every point is taken.
  const Vec3* best = &wanted;
  float bestDistance = std::numeric_limits<float>::infinity();
  for (const Vec3& point : spawnPoints) {
    const float d = glm::distance(point, wanted);
    // The strict comparison keeps the earlier point on a tie. With points at 0, 3 and 10 on a line
    // and a car at 0, a wish for 0 gives 10, since 3 is still within the clearance of 4.
    if (d < bestDistance && !taken(point)) {
      best = &point;
      bestDistance = d;
    }
  }
  return *best;
}

// Reads the total before the new car is added: cars 1 to 20 are easy, 21 to 50 medium, later ones
// hard. Deaths do not lower the total, so the field gets harder as cars are replaced.
void MasterManager::AdjustEnemyLevel() {
  const std::vector<Prefab>* tier = &hardEnemyPrefabs;
  if (totalCreatedEnemy >= 0 && totalCreatedEnemy <= 19)
    tier = &easyEnemyPrefabs;
  else if (totalCreatedEnemy >= 20 && totalCreatedEnemy <= 49)
    tier = &mediumEnemyPrefabs;
  enemyToCreate = tier->empty() ? Prefab{} : (*tier)[static_cast<size_t>(Random::Range(0, static_cast<int>(tier->size())))];
}

void MasterManager::DeleteAllCreatedEnemy() {
  if (!createdEnemies.empty()) {
    for (auto& car : createdEnemies)
      if (car) Destroy(car.get());
    createdEnemies.clear();
    createdEnemyVehicles.clear();
    createdEnemyCount = 0;
    // Puts the next match back on the easy tier.
    totalCreatedEnemy = 0;
  }
  // Stands outside the check because the player's row can be on the board with no enemy on the
  // field.
  ClearLeaderboard();
}

// Expects a live car from the field, reported once, since each call lowers the count. The car's
// object is not destroyed here, just its record.
void MasterManager::DeleteEnemyRecord(GameObject* enemyToRemove) {
  PlayEnemyDestroyedEffect(enemyToRemove->transform());
  auto car = std::find_if(createdEnemies.begin(), createdEnemies.end(),
                          [&](const Ref<GameObject>& r) { return r.get() == enemyToRemove; });
  if (car != createdEnemies.end()) createdEnemies.erase(car);
  auto* vehicle = enemyToRemove->GetComponent<EnemyVehicle>();
  auto v = std::find(createdEnemyVehicles.begin(), createdEnemyVehicles.end(), vehicle);
  if (v != createdEnemyVehicles.end()) createdEnemyVehicles.erase(v);
  // Must come before CreateEnemy, whose loop would otherwise find the field full. With 10 wanted,
  // the count goes from 10 to 9 and one pass brings it back.
  --createdEnemyCount;
  CreateEnemy();
}

void MasterManager::PlayEnemyDestroyedEffect(Transform& position) {
  if (!enemyDestroyedEffect) return;
  // Only the position is carried over; the effect keeps its template's rotation.
  Instantiate(enemyDestroyedEffect)->transform().SetPosition(position.position());
}

// The count rises first because the gun, the label and the player's row all take the new total.
// Replacing the dead car is left to DeleteEnemyRecord.
void MasterManager::PlayerKilledNPC() {
  ++killedEnemyCount;
  if (playerGunController) playerGunController->CheckForGunLevelUp(killedEnemyCount);
  if (inGameKillcounter) inGameKillcounter->text = KillCountText(killedEnemyCount);
  UpdatePlayersLeaderboardElement();
}

int MasterManager::LiveDestroyedEffects() const {
  int count = 0;
  // Matches by object name, so a particle system on a differently named child is not counted.
  for (auto* effect : world().FindObjectsOfType<ParticleSystem>(true))
    if (effect->gameObject().name == enemyDestroyedEffect.name) ++count;
  return count;
}

// The index is resolved at each call. Once a car's record is erased, later cars move down one
// place and the same index can mean another car.
EnemyEntity* MasterManager::SelectedEnemy() const {
  if (selectedEnemy_ < 0 || static_cast<size_t>(selectedEnemy_) >= createdEnemies.size()) return nullptr;
  const auto& car = createdEnemies[static_cast<size_t>(selectedEnemy_)];
  return car ? car->GetComponent<EnemyEntity>() : nullptr;
}

// Scripts reach one enemy at a time: SelectEnemy <index in createdEnemies>, then the
// selected* fields and the Damage/Kill operations work on that car.
void MasterManager::RegisterEnemyAutomation() {
  // Stored unchecked; SelectedEnemy turns an index outside the list into null when it is used.
  RegisterOperation<int>("SelectEnemy", [this](int index) { selectedEnemy_ = index; });
  auto hit = [this](bool fromPlayer, float damage) {
    if (EnemyEntity* e = SelectedEnemy()) e->Hit(fromPlayer, damage, e->transform().position(), math::kUp);
  };
  RegisterOperation<float>("DamageSelectedByPlayer", [hit](float damage) { hit(true, damage); });
  RegisterOperation<float>("DamageSelectedByEnemy", [hit](float damage) { hit(false, damage); });
  // A kill is an ordinary hit with huge damage, so it takes the same path as the damage
  // operations.
  RegisterOperation("KillSelectedByPlayer", [hit] { hit(true, 1e9f); });
  RegisterOperation("KillSelectedByEnemy", [hit] { hit(false, 1e9f); });
  // Places the selected car 12 units ahead of the player's car, beside the others
  // brought there (the agent follows the move).
  RegisterOperation("BringSelectedToPlayer", [this] {
    EnemyEntity* e = SelectedEnemy();
    if (!e || !playerGameObject) return;
    const Transform& player = playerGameObject->transform();
    // Indices 0, 1 and 2 give -6, 0 and 6 units to the side; index 3 gives -6 again.
    const float side = static_cast<float>(selectedEnemy_ % 3 - 1) * 6.0f;
    e->transform().SetPosition(player.position() + player.forward() * 12.0f + player.right() * side);
  });

  const std::string cls = "MasterManager";
  auto field = [&](const char* name, std::function<std::string()> get) {
    Automation::RegisterField(cls, name, this, std::move(get));
  };
  field("createdEnemyCount", [this] { return std::to_string(createdEnemyCount); });
  field("CreatedEnemyCountMy", [this] { return std::to_string(CreatedEnemyCountMy); });
  field("wantedEnemyCount", [this] { return std::to_string(wantedEnemyCount); });
  field("killCounterText", [this] { return inGameKillcounter ? inGameKillcounter->text : std::string(); });
  field("liveDestroyedEffects", [this] { return std::to_string(LiveDestroyedEffects()); });
  // Wraps a reader so that the selected car is looked up at every read, giving "none" when there
  // is none. The reader is copied into the getter, which outlives this method.
  auto selected = [this](auto read) {
    return [this, read]() -> std::string {
      EnemyEntity* e = SelectedEnemy();
      return e ? read(*e, *e->enemyVehicleController) : std::string("none");
    };
  };
  field("selectedNick", selected([](EnemyEntity& e, EnemyVehicle&) { return e.nickName; }));
  // Reports the car object's name, not a level worked out from the totals.
  field("selectedTier", selected([](EnemyEntity& e, EnemyVehicle&) { return e.gameObject().name; }));
  field("selectedHealth", selected([](EnemyEntity& e, EnemyVehicle&) { return Automation::FormatFloat(e.currentHealth); }));
  field("selectedArmor", selected([](EnemyEntity& e, EnemyVehicle&) { return Automation::FormatFloat(e.currentArmor); }));
  // Includes the random head start given in CreateEnemy.
  field("selectedScore", selected([](EnemyEntity&, EnemyVehicle& v) { return std::to_string(v.killedEnemyCount); }));
  field("selectedTarget", selected([](EnemyEntity&, EnemyVehicle& v) {
          return v.nearestEnemy ? v.nearestEnemy->name : std::string("none");
        }));
  field("selectedChasing", selected([](EnemyEntity&, EnemyVehicle& v) { return Automation::FormatBool(v.canFollowPlayer); }));
  field("selectedDestination", selected([](EnemyEntity&, EnemyVehicle& v) {
          if (!v.agent) return std::string("none");
          const Vec3 d = v.agent->destination();
          return fmt::format("{:.1f} {:.1f} {:.1f}", d.x, d.y, d.z);
        }));
  field("selectedPosition", selected([](EnemyEntity& e, EnemyVehicle&) {
          const Vec3 p = e.transform().position();
          return fmt::format("{:.1f} {:.1f} {:.1f}", p.x, p.y, p.z);
        }));
}

}  // namespace vantor::game
