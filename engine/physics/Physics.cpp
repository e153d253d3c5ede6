/*
 * Gives game code static access to physics by forwarding to the PhysicsWorld of whichever World is
 * current. That world is looked up again on each forwarded call, so nothing here holds state.
 * Layer names are turned into indices first and then take the same route as the index versions.
 */
#include "engine/physics/Physics.h"

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace vantor {
namespace {

// True only when both names resolve. Otherwise the first unknown name is logged; la and lb are
// written either way, so callers must not use them after a false.
bool LayerPair(std::string_view a, std::string_view b, int& la, int& lb) {
  la = Layers::NameToLayer(a);
  lb = Layers::NameToLayer(b);
  if (la >= 0 && lb >= 0) return true;
  Log::Errorf("layer collision: unknown layer name \"{}\"", la < 0 ? a : b);
  return false;
}

}  // namespace

// Throws instead of returning null, so the calls that go through here need a running world.
PhysicsWorld& Physics::Current() {
  World* world = World::Current();
  if (!world) throw std::logic_error("physics used with no world running");
  return PhysicsWorld::Of(*world);
}

int Physics::OverlapSphereNonAlloc(const Vec3& center, float radius, std::span<Collider*> results, uint32_t layerMask,
                                   QueryTriggerInteraction triggers) {
  return Current().OverlapSphere(center, radius, results, layerMask, triggers);
}

int Physics::OverlapCapsuleNonAlloc(const Vec3& point0, const Vec3& point1, float radius, std::span<Collider*> results,
                                    uint32_t layerMask, QueryTriggerInteraction triggers) {
  return Current().OverlapCapsule(point0, point1, radius, results, layerMask, triggers);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, uint32_t layerMask,
                      QueryTriggerInteraction triggers) {
  // The null hit asks for a plain yes or no.
  return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, nullptr);
}

bool Physics::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit& hit, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction triggers) {
  return Current().Raycast(origin, direction, maxDistance, layerMask, triggers, &hit);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
  if (!a || !b) {
    Log::Error("IgnoreCollision with a missing collider, ignored");
    return;
  }
  Current().IgnoreCollision(*a, *b, ignore);
}

// Reads the colliders' own lists, so it works without a current world. A null collider counts as
// not ignored.
bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
  return a && b && PhysicsWorld::IsIgnoring(*a, *b);
}

// The matrix stores what collides, hence the inverted flag here and in the getter.
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { Current().SetLayersCollide(a, b, !ignore); }

void Physics::IgnoreLayerCollision(std::string_view a, std::string_view b, bool ignore) {
  int la, lb;
  if (LayerPair(a, b, la, lb)) IgnoreLayerCollision(la, lb, ignore);
}

bool Physics::GetIgnoreLayerCollision(int a, int b) { return !Current().layerMatrix().Collides(a, b); }

// An unknown name is logged and answered with false, the same as a pair that collides.
bool Physics::GetIgnoreLayerCollision(std::string_view a, std::string_view b) {
  int la, lb;
  return LayerPair(a, b, la, lb) && GetIgnoreLayerCollision(la, lb);
}

Vec3 Physics::gravity() { return Current().gravity(); }
void Physics::SetGravity(const Vec3& gravity) { Current().SetGravity(gravity); }
bool Physics::queriesHitTriggers() { return Current().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { Current().queriesHitTriggers = hit; }
void Physics::SyncTransforms() { Current().SyncTransforms(); }

}  // namespace vantor
