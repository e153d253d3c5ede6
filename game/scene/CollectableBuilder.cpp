/*
 * Builds the five power-up prefabs and hands them to the director, along with the parent object
 * for spawned pieces and a test for open ground. For each kind, CollectablePrefab runs an emblem
 * function once into a mesh builder, then builds a foot mesh and a material. The prefab's lambda
 * keeps those shared pointers, so spawning one only creates objects and components, and all copies
 * of a kind draw the same meshes and material.
 */
#include "game/scene/CollectableBuilder.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/director/CollectableController.h"
#include "game/director/MasterManager.h"
#include "game/scene/ArenaLayout.h"

namespace vantor::game {

namespace {
const Color kWhite{0.95f, 0.96f, 1.0f};

// Each kind's emblem stands upright (so the spin shows it) above a glowing foot ring.
void HealthEmblem(MeshBuilder& b, const Color& c) {
  b.RoundedBox({0, 0, 0}, {1.5f, 0.5f, 0.5f}, 0.12f, c);
  b.RoundedBox({0, 0, 0}, {0.5f, 1.5f, 0.5f}, 0.12f, c);
}

void ShieldEmblem(MeshBuilder& b, const Color& c) {
  b.Cylinder({0, 0.1f, 0}, 0.78f, 0.22f, 20, c, {90, 0, 0});
  // Deeper than the coloured disc (0.3 against 0.22), so the white centre stands out 0.04 on both
  // faces instead of being hidden inside it.
  b.Cylinder({0, 0.1f, 0}, 0.5f, 0.3f, 20, kWhite, {90, 0, 0});
  b.Cone({0, -0.62f, 0}, 0.55f, 0.0f, 0.6f, 16, c, {180, 0, 0});
}

// Four discs on one centre make a target. Each smaller disc is 0.06 deeper than the one around it,
// so it shows from front and back and no two faces share a plane.
void RangeEmblem(MeshBuilder& b, const Color& c) {
  b.Cylinder({0, 0, 0}, 0.85f, 0.18f, 24, c, {90, 0, 0});
  b.Cylinder({0, 0, 0}, 0.6f, 0.24f, 24, kWhite, {90, 0, 0});
  b.Cylinder({0, 0, 0}, 0.38f, 0.3f, 24, c, {90, 0, 0});
  b.Cylinder({0, 0, 0}, 0.14f, 0.36f, 12, kWhite, {90, 0, 0});
}

void SpeedEmblem(MeshBuilder& b, const Color& c) {
  // A lightning bolt: two slanted bars and a tip.
  b.Box({0.18f, 0.42f, 0}, {0.34f, 0.9f, 0.3f}, c, {0, 0, -25});
  b.Box({-0.05f, 0.0f, 0}, {0.8f, 0.22f, 0.3f}, c);
  b.Box({-0.22f, -0.42f, 0}, {0.34f, 0.9f, 0.3f}, c, {0, 0, -25});
}

void DamageEmblem(MeshBuilder& b, const Color& c) {
  // A shell standing on its base.
  b.Cylinder({0, -0.2f, 0}, 0.34f, 0.9f, 14, c);
  // The shell's body spans y -0.65 to 0.25. This cone is 0.5 high and centred at 0.5, so it starts
  // at 0.25 with the same radius and leaves no gap.
  b.Cone({0, 0.5f, 0}, 0.34f, 0.0f, 0.5f, 14, c);
  b.Cylinder({0, -0.7f, 0}, 0.4f, 0.12f, 14, kWhite);
}

using Emblem = void (*)(MeshBuilder&, const Color&);

Prefab CollectablePrefab(const std::string& tag, Emblem emblem) {
  const Color color = CollectableColor(tag);
  MeshBuilder b;
  b.SetPainted(false);
  emblem(b, color);
  auto emblemMesh = b.Build(tag + "Emblem");
  // The builder is reused for the foot; without this the foot mesh would contain the emblem as
  // well.
  b.Clear();
  b.Cylinder({0, -0.95f, 0}, 1.25f, 0.06f, 28, color);
  // The dark disc is 0.2 narrower and its top is slightly higher (-0.895 against -0.92), so only a
  // coloured rim remains visible.
  b.Cylinder({0, -0.93f, 0}, 1.05f, 0.07f, 28, Color(0.12f, 0.13f, 0.17f));
  auto footMesh = b.Build(tag + "Foot");
  auto material = Material::Create(ShaderKind::Lit, Color(1, 1, 1), tag);
  material->SetColor("_EmissionColor", Color(color.r * 0.35f, color.g * 0.35f, color.b * 0.35f, 1.0f));

  return Prefab{tag, [=](World& world) {
                  GameObject* root = world.CreateObject(tag + "PowerUp");
                  root->tag = tag;
                  // A negative layer number, for a name that isn't registered, falls back to layer
                  // 0.
                  root->layer = std::max(0, Layers::NameToLayer("Collectable"));
                  auto* trigger = root->AddComponent<BoxCollider>();
                  trigger->SetSize(Vec3(3.2f, 2.4f, 3.2f));
                  trigger->SetTrigger(true);
                  root->AddComponent<CollectableController>();
                  GameObject* model = world.CreateObject("Emblem", &root->transform());
                  model->transform().SetLocalPosition({0, 0.7f, 0});
                  model->transform().SetLocalScale(Vec3(1.7f));
                  model->AddComponent<MeshFilter>(emblemMesh);
                  model->AddComponent<MeshRenderer>(material);
                  GameObject* foot = world.CreateObject("Foot", &root->transform());
                  // Widened in x and z only, so the foot keeps its height and stays just below the
                  // scaled emblem: the shield's tip, the lowest point of the five, ends at 0.7 -
                  // 0.92 * 1.7 = -0.864.
                  foot->transform().SetLocalScale(Vec3(1.5f, 1.0f, 1.5f));
                  foot->AddComponent<MeshFilter>(footMesh);
                  foot->AddComponent<MeshRenderer>(material);
                  return root;
                }};
}
}  // namespace

void BuildCollectables(World& world, MasterManager& director, const ArenaLayout& arena) {
  director.mapParent = world.CreateObject("PowerUps");
  director.healthCollectable = CollectablePrefab("Health", HealthEmblem);
  director.shieldCollectable = CollectablePrefab("Shield", ShieldEmblem);
  director.attackRangeCollectable = CollectablePrefab("AttackRange", RangeEmblem);
  director.attackSpeedCollectable = CollectablePrefab("AttackSpeed", SpeedEmblem);
  director.attackDamageCollectable = CollectablePrefab("AttackDamage", DamageEmblem);
  // The arena is captured by reference, so it must outlive the director's use of this function.
  director.isOpenGround = [&arena](const Vec3& p) { return arena.IsOpenGround(p.x, p.z, 1.5f); };
}

}  // namespace vantor::game
