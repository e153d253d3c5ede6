/*
 * Reads the enemy data file into three tiers of templates, checking values as it goes, so that the
 * code building cars can rely on them. LoadEnemyContent walks the tiers, ReadTier the templates of
 * one tier, and ReadTemplate the fields of a car, with ReadGun and ReadColors for its nested
 * lists. A bad value is reported on the very field that holds it, through Fail or the range given
 * to the reader.
 */
#include "game/scene/EnemyContent.h"

#include <set>

#include <fmt/format.h>

#include "game/content/DataFile.h"

namespace vantor::game {
namespace {

// A new style must also be added to the message in ReadTemplate, and to EngineForBody in the enemy
// car builder unless engine 0 suits it.
const std::set<std::string> kStyles = {"coupe", "muscle", "racer", "truck", "buggy", "tank"};
const std::set<std::string> kGunModels = {"twin", "gatling", "cannon"};
constexpr int kShotSounds = 3;

PlayerGunLevel ReadGun(const DataField& f) {
  PlayerGunLevel g;
  g.model = f["model"].String();
  if (!kGunModels.contains(g.model)) f["model"].Fail("one of twin, gatling, cannon");
  g.name = g.model;
  g.shootInterval = f["shootInterval"].Number(0.05f, 10);
  g.damage = f["damage"].Number(1, 1000);
  g.bulletSpeed = f["bulletSpeed"].Number(10, 2000);
  g.bulletLifetime = f["bulletLifetime"].Number(0.1f, 10);
  g.homingDraw = f["homingDraw"].Integer(0, 100);
  // Valid sounds are 0 to 2, hence the count less one.
  g.shotSound = f["shotSound"].Integer(0, kShotSounds - 1);
  return g;
}

std::vector<Color> ReadColors(const DataField& list) {
  // An empty list can't be allowed through: EnemyCarPrefab takes the first paint without checking.
  if (list.Size() == 0) list.Fail("at least one colour");
  std::vector<Color> colors;
  for (size_t i = 0; i < list.Size(); ++i) colors.push_back(list.At(i).ColorValue());
  return colors;
}

EnemyTemplate ReadTemplate(const DataField& f, size_t routeCount) {
  EnemyTemplate t;
  t.name = f["name"].String();
  DataField body = f["body"];
  t.look.style = body["style"].String();
  if (!kStyles.contains(t.look.style)) body["style"].Fail("one of coupe, muscle, racer, truck, buggy, tank");
  t.look.length = body["length"].Number(2.5f, 6.0f);
  // The collider and agent radius are derived from this width: 3.0 gives a capsule radius of 1.5.
  t.look.width = body["width"].Number(1.4f, 3.0f);
  t.look.height = body["height"].Number(0.6f, 2.0f);
  t.maxHealth = f["maxHealth"].Number(1, 10000);
  t.maxArmor = f["maxArmor"].Number(0, 10000);
  t.speed = f["speed"].Number(0.5f, 40);
  t.acceleration = f["acceleration"].Number(0.5f, 100);
  t.angularSpeed = f["angularSpeed"].Number(10, 1000);
  t.stoppingDistance = f["stoppingDistance"].Number(0, 20);
  t.detectionRadius = f["detectionRadius"].Number(1, 100);
  t.maxFollowDistance = f["maxFollowDistance"].Number(1, 200);
  DataField guns = f["guns"];
  if (guns.Size() == 0) guns.Fail("at least one gun");
  for (size_t i = 0; i < guns.Size(); ++i) t.guns.push_back(ReadGun(guns.At(i)));
  DataField routes = f["routes"];
  if (routes.Size() == 0) routes.Fail("at least one patrol route index");
  // The upper bound is inclusive, so an arena with 4 routes accepts 0 to 3. With no routes the
  // range is empty and no index fits.
  for (size_t i = 0; i < routes.Size(); ++i)
    t.routes.push_back(routes.At(i).Integer(0, static_cast<int>(routeCount) - 1));
  t.paints = ReadColors(f["paints"]);
  t.smokes = ReadColors(f["smokes"]);
  return t;
}

std::vector<EnemyTemplate> ReadTier(const DataField& tier, size_t routeCount) {
  if (tier.Size() == 0) tier.Fail("at least one enemy template");
  std::vector<EnemyTemplate> templates;
  for (size_t i = 0; i < tier.Size(); ++i) templates.push_back(ReadTemplate(tier.At(i), routeCount));
  return templates;
}

}  // namespace

EnemyContent LoadEnemyContent(const std::string& path, size_t routeCount) {
  DataFile file(path);
  DataField root = file.root();
  DataField tiers = root["tiers"];
  EnemyContent c;
  c.easy = ReadTier(tiers["easy"], routeCount);
  c.medium = ReadTier(tiers["medium"], routeCount);
  c.hard = ReadTier(tiers["hard"], routeCount);
  // Nicks are optional. A missing list leaves the optional unset, which keeps the director's own
  // names, while a list that is present but empty is an error.
  if (root.Has("nicks")) {
    DataField nicks = root["nicks"];
    if (nicks.Size() == 0) nicks.Fail("at least one nick");
    // Creates the empty vector inside the optional; the loop below may not reach through it before
    // that.
    c.nicks.emplace();
    for (size_t i = 0; i < nicks.Size(); ++i) c.nicks->push_back(nicks.At(i).String());
  }
  return c;
}

}  // namespace vantor::game
