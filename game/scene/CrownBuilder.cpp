/*
 * Models a gold crown with five ruby-tipped points and hangs it over the player's car, with a
 * CrownAnim set up to move it and make it glow. The animated object is the parent and the mesh
 * sits on a child.
 */
#include "game/scene/CrownBuilder.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/director/CrownAnim.h"

namespace vantor::game {

GameObject* BuildCrownOrnament(World& world, GameObject& playerCar) {
  // The ornament's forward axis points up, so its spin about forward turns it about the
  // vertical; the crown is modelled standing along that axis.
  GameObject* crown = world.CreateObject("CrownOrnament", &playerCar.transform());
  crown->transform().SetLocalRotation(math::Euler(-90, 0, 0));
  MeshBuilder b;
  b.SetPainted(false);
  const Color gold{1.0f, 0.78f, 0.2f}, ruby{0.9f, 0.15f, 0.25f};
  b.Cylinder({0, 0, 0.25f}, 0.9f, 0.5f, 16, gold, {90, 0, 0});
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 72.0f * math::kDeg2Rad;
    // The points stand 72 degrees apart on a circle of radius 0.75, inside the band's 0.9; i = 1
    // gives about (0.71, 0.23).
    const Vec3 at{std::sin(a) * 0.75f, std::cos(a) * 0.75f, 0.85f};
    b.Cone(at, 0.28f, 0.0f, 0.7f, 6, gold, {90, 0, 0});
    // The cone's tip is at 0.85 + 0.35 = 1.2 and the ball's lowest point at 1.27 - 0.11 = 1.16, so
    // the ruby sits on the tip without a gap.
    b.Ball(at + Vec3(0, 0, 0.42f), 0.11f, 4, 6, ruby);
  }
  GameObject* mesh = world.CreateObject("Crown", &crown->transform());
  mesh->AddComponent<MeshFilter>(b.Build("Crown"));
  mesh->AddComponent<MeshRenderer>(Material::Create(ShaderKind::Lit, Color(1, 1, 1), "Crown"));

  auto* anim = crown->AddComponent<CrownAnim>();
  anim->targetOffset = {0, 5.6f, 0};  // above the car's bars
  anim->Scale = 0.5f;
  anim->upCurve = AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  // The last key returns to the first key's value, so the looping curve has no jump; the emission
  // curve closes the same way at 1.5.
  anim->upCurve.AddKey({2.0f, 0.0f});
  anim->upCurve.wrap = CurveWrap::Loop;
  anim->emissionCurve = AnimationCurve::EaseInOut(0.0f, 0.1f, 0.75f, 0.8f);
  anim->emissionCurve.AddKey({1.5f, 0.1f});
  anim->emissionCurve.wrap = CurveWrap::Loop;
  anim->startColor = {0.05f, 0.03f, 0.0f, 1.0f};
  anim->endColor = {0.6f, 0.42f, 0.05f, 1.0f};
  crown->transform().SetLocalPosition(anim->targetOffset);
  return crown;
}

}  // namespace vantor::game
