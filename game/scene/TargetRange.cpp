/*
 * Sets up practice targets and pick-ups on request, from code or through named operations that
 * scripts call with text arguments. Awake registers those operations and a live count of dummies;
 * each operation parses its text and forwards to the same public methods that code can call
 * directly. Dummies are not kept in a list here: clearing and counting search the world for
 * TargetDummy components each time.
 */
#include "game/scene/TargetRange.h"

#include <sstream>
#include <stdexcept>

#include "engine/app/Automation.h"
#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyCarEntityCanvas.h"
#include "game/scene/CarModels.h"
#include "game/scene/EntityBars.h"
#include "game/scene/PlayerCombat.h"
#include "game/scene/TargetDummy.h"

namespace vantor::game {

void TargetRange::Awake() {
  RegisterOperations();
  Automation::RegisterField("TargetRange", "dummies", this, [this] { return std::to_string(dummyCount()); });
}

void TargetRange::RegisterOperations() {
  RegisterOperation<std::string>("PlaceDummy", [this](const std::string& at) { PlaceDummy(ReadPoint(at), 0.0f); });
  // The interval is read when the operation runs, so changing shooterInterval affects shooters
  // placed afterwards, while those already standing keep the value they were given.
  RegisterOperation<std::string>("PlaceShooter",
                                 [this](const std::string& at) { PlaceDummy(ReadPoint(at), shooterInterval); });
  // PlacePickUp reports failure by returning null; here that becomes an exception, so a script
  // gets an error with the tag in it.
  RegisterOperation<std::string>("PlacePickUp", [this](const std::string& tag) {
    if (!PlacePickUp(tag)) throw std::invalid_argument("no pick-up of kind \"" + tag + "\" or no player car");
  });
  RegisterOperation("ClearDummies", [this] { ClearDummies(); });
}

// "x z": a point on the ground.
Vec3 TargetRange::ReadPoint(const std::string& text) {
  std::istringstream in(text);
  float x = 0.0f, z = 0.0f;
  std::string rest;
  // The second read succeeds only if something other than blanks follows the two numbers. So "3
  // -7" gives (3, 0, -7), while "3" and "3 -7 1" both throw.
  if (!(in >> x >> z) || (in >> rest)) throw std::invalid_argument("expected \"x z\", got \"" + text + "\"");
  return {x, 0.0f, z};
}

TargetDummy* TargetRange::PlaceDummy(const Vec3& position, float shootInterval) {
  // Built on the first call and shared by every dummy after that.
  static const CarMeshes meshes = BuildCarMeshes(CarBodyLook{"tank", 4.2f, 2.2f, 1.2f});
  static const std::shared_ptr<Material> paint = Material::Create(ShaderKind::Lit, Color(0.55f, 0.56f, 0.6f), "Dummy");
  // The root sits at the hull's middle, which is what guns aim at.
  GameObject* car = world().CreateObject("TargetDummy", &transform());
  car->tag = "Enemy";
  // A negative layer number from the lookup is replaced by layer 0.
  car->layer = std::max(0, Layers::NameToLayer("Enemy"));
  // With a ground point at y = 0 the root stands at 0.8, half of the 1.6 box height. The body is
  // lowered by the same 0.8 to meet the ground again, so these values have to change together.
  car->transform().SetPosition(position + Vec3(0, 0.8f, 0));
  GameObject* look = BuildCarObject(world(), "Body", meshes, paint);
  look->transform().SetParent(&car->transform(), false);
  look->transform().SetLocalPosition({0, -0.8f, 0});
  auto* box = car->AddComponent<BoxCollider>();
  box->SetSize({2.2f, 1.6f, 4.2f});
  auto* dummy = car->AddComponent<TargetDummy>();
  dummy->thisCollider = box;
  dummy->shootInterval = shootInterval;
  dummy->bullet = BulletPrefab("EnemyBullet", 10.0f, 800.0f, 1.0f, 0, Color(1.0f, 0.3f, 0.3f));
  GameObject* muzzle = world().CreateObject("Muzzle", &car->transform());
  // Relative to the root, so the muzzle is 1.6 above the ground point.
  muzzle->transform().SetLocalPosition({0, 0.8f, 0});
  dummy->muzzle = &muzzle->transform();
  GameObject* bars = Instantiate(EnemyCarEntityCanvasPrefab());
  dummy->bars = bars->GetComponent<EnemyCarEntityCanvas>();
  dummy->bars->nickText->text = shootInterval > 0.0f ? "Shooter" : "Target";
  return dummy;
}

GameObject* TargetRange::PlacePickUp(std::string_view tag) {
  MasterManager* director = MasterManager::Instance;
  if (!director || !director->playerGameObject || !director->playerGameObject->activeInHierarchy()) return nullptr;
  return director->SpawnCollectable(tag, director->playerGameObject->transform().position() + Vec3(0, 1.0f, 0));
}

void TargetRange::ClearDummies() {
  for (TargetDummy* d : world().FindObjectsOfType<TargetDummy>()) Destroy(&d->gameObject());
}

int TargetRange::dummyCount() const {
  int n = 0;
  // A dummy whose health has run out is left out even while its object still exists.
  for (TargetDummy* d : world().FindObjectsOfType<TargetDummy>()) n += d->health > 0.0f ? 1 : 0;
  return n;
}

}  // namespace vantor::game
