// The enemy field of the match director: fills the arena, replaces the dead,
// counts the player's kills.
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/car/VantorCarGunController.h"
#include "game/director/LeaderboardElement.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyVehicle.h"

namespace vantor::game {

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
    AdjustEnemyLevel();
    // A scene without templates, points or nicks for this many cars gets none, not a crash.
    if (!enemyToCreate || static_cast<size_t>(createdEnemyCount) >= spawnPoints.size() || enemyNicksNew.empty()) {
      Log::Errorf("cannot create enemy {}: the scene has no template, spawn point or nick for it", createdEnemyCount + 1);
      return;
    }
    GameObject* car = Instantiate(enemyToCreate);
    auto* vehicle = car->GetComponent<EnemyVehicle>();
    createdEnemies.emplace_back(car);
    createdEnemyVehicles.push_back(vehicle);
    const std::string& nick =
        enemyNicksNew[static_cast<size_t>(Random::Range(0, static_cast<int>(enemyNicksNew.size())))];
    vehicle->SetNick(nick);
    CreateLeaderboardenemyElement(nick, vehicle);
    car->transform().SetPosition(spawnPoints[static_cast<size_t>(createdEnemyCount)]);
    ++createdEnemyCount;
    ++totalCreatedEnemy;
    SortItemsDescending();
    if (CreatedEnemyCountMy < wantedEnemyCount) {
      vehicle->killedEnemyCount = Random::Range(0, wantedEnemyCount);
      vehicle->KillCountUpdate();
    }
    ++CreatedEnemyCountMy;
  }
}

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
    totalCreatedEnemy = 0;
  }
  ClearLeaderboard();
}

void MasterManager::DeleteEnemyRecord(GameObject* enemyToRemove) {
  PlayEnemyDestroyedEffect(enemyToRemove->transform());
  auto car = std::find_if(createdEnemies.begin(), createdEnemies.end(),
                          [&](const Ref<GameObject>& r) { return r.get() == enemyToRemove; });
  if (car != createdEnemies.end()) createdEnemies.erase(car);
  auto* vehicle = enemyToRemove->GetComponent<EnemyVehicle>();
  auto v = std::find(createdEnemyVehicles.begin(), createdEnemyVehicles.end(), vehicle);
  if (v != createdEnemyVehicles.end()) createdEnemyVehicles.erase(v);
  --createdEnemyCount;
  CreateEnemy();
}

void MasterManager::PlayEnemyDestroyedEffect(Transform& position) {
  if (!enemyDestroyedEffect) return;
  Instantiate(enemyDestroyedEffect)->transform().SetPosition(position.position());
}

void MasterManager::PlayerKilledNPC() {
  ++killedEnemyCount;
  playerGunController->CheckForGunLevelUp(killedEnemyCount);
  inGameKillcounter->text = "KILL COUNT: " + std::to_string(killedEnemyCount);
  UpdatePlayersLeaderboardElement();
}

}  // namespace vantor::game
