/*
 * Enabling or disabling a light adds it to or removes it from its own world's render system, while
 * the sun is looked up afresh in the current world.
 */
#include "engine/render/Light.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace vantor {

Light* Light::sun() {
  World* world = World::Current();
  RenderSystem* system = world ? world->GetSystem<RenderSystem>() : nullptr;
  return system && !system->lights().empty() ? system->lights().front() : nullptr;
}

Vec3 Light::direction() const { return transform().forward(); }

void Light::OnEnable() { RenderSystem::Of(world()).Register(this); }
void Light::OnDisable() { RenderSystem::Of(world()).Unregister(this); }

}  // namespace vantor
