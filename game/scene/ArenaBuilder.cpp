/*
 * Turns an ArenaLayout into three outputs that must agree with each other: render meshes, static
 * box colliders and navigation triangles. BuildArena works through ground, walls, obstacles and
 * ramps, and handles each piece for all three outputs side by side. The shape helpers draw in a
 * block's own space, with its base at y = 0, and rely on the transform set on the MeshBuilder just
 * before the call. Colliders and navigation boxes use the plain block size, so trim such as roof
 * lips, ribs and stripes is only drawn.
 */
#include "game/scene/ArenaBuilder.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshPieces.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::game {
namespace {

const Color kAsphalt{0.23f, 0.24f, 0.27f};
const Color kLane{0.86f, 0.82f, 0.62f};
const Color kConcrete{0.62f, 0.61f, 0.58f};
const Color kConcreteDark{0.45f, 0.45f, 0.44f};
const Color kHazard{0.86f, 0.62f, 0.1f};
const Color kOutskirts{0.3f, 0.36f, 0.28f};
const Color kWindow{0.2f, 0.33f, 0.45f};
const Color kWood{0.62f, 0.43f, 0.24f};
const Color kBuildingTones[] = {{0.74f, 0.52f, 0.38f}, {0.55f, 0.6f, 0.66f}, {0.79f, 0.7f, 0.52f}, {0.5f, 0.42f, 0.44f}};
const Color kContainerTones[] = {{0.86f, 0.42f, 0.14f}, {0.12f, 0.55f, 0.6f}, {0.7f, 0.16f, 0.16f}, {0.25f, 0.4f, 0.7f}};

// The rotation applies first and the translation second, so the block turns about its own base
// point rather than about the world origin.
Mat4 Placement(const ArenaBlock& b) {
  return glm::translate(Mat4(1.0f), b.center) * glm::mat4_cast(math::Euler(0, b.yaw, 0));
}

// A box placed by a matrix (the source's own boxes are axis-aligned only).
void AddObstacle(NavMeshSource& g, const Mat4& m, const Vec3& center, const Vec3& size) {
  // The face table counts corners from 0, so the offset has to be read before this box's vertices
  // are pushed.
  const uint32_t base = static_cast<uint32_t>(g.vertices.size());
  for (int i = 0; i < 8; ++i) {
    // Bit 0 of i picks the x side, bit 1 the y side and bit 2 the z side: corner 5 (binary 101) is
    // +x, -y, +z.
    Vec3 corner((i & 1 ? 0.5f : -0.5f) * size.x, (i & 2 ? 0.5f : -0.5f) * size.y, (i & 4 ? 0.5f : -0.5f) * size.z);
    g.vertices.push_back(Vec3(m * Vec4(center + corner, 1.0f)));
  }
  // Two triangles per side, wound counter-clockwise as seen from outside so that their normals
  // point outward. Renumbering the corners above would break this table.
  static const uint32_t faces[36] = {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                                     2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
  for (uint32_t f : faces) g.indices.push_back(base + f);
  // One area per triangle: 36 indices make 12 triangles. The count must follow the table, or areas
  // and triangles drift apart for everything added later.
  g.areas.insert(g.areas.end(), 12, NavArea::Obstacle);
}

// Window bands start at 2.2 and repeat every 2.8 while they stay more than 1 below the roof. A
// height of 8 gives bands at 2.2 and 5.0; a height of 3 gives none.
void Building(MeshBuilder& b, const ArenaBlock& block, int variant) {
  const Vec3 s = block.size;
  const Color tone = kBuildingTones[variant % 4];
  b.Box({0, s.y / 2, 0}, s, tone);
  b.Box({0, s.y + 0.15f, 0}, {s.x + 0.4f, 0.3f, s.z + 0.4f}, kConcreteDark);  // roof lip
  b.Box({s.x * 0.2f, s.y + 0.8f, -s.z * 0.15f}, {2.2f, 1.0f, 2.2f}, kConcrete);  // roof unit
  // Window bands on the four sides.
  for (float y = 2.2f; y < s.y - 1.0f; y += 2.8f) {
    // The band is 0.06 thick and centred 0.02 outside the wall, so it stands 0.05 proud and its
    // face never shares a plane with the wall.
    b.Box({0, y, s.z / 2 + 0.02f}, {s.x * 0.8f, 1.0f, 0.06f}, kWindow);
    b.Box({0, y, -s.z / 2 - 0.02f}, {s.x * 0.8f, 1.0f, 0.06f}, kWindow);
    b.Box({s.x / 2 + 0.02f, y, 0}, {0.06f, 1.0f, s.z * 0.8f}, kWindow);
    b.Box({-s.x / 2 - 0.02f, y, 0}, {0.06f, 1.0f, s.z * 0.8f}, kWindow);
  }
  b.Box({0, 0.2f, 0}, {s.x + 0.3f, 0.4f, s.z + 0.3f}, kConcreteDark);  // plinth
}

// The lower box fills 80% of the height and the narrower upper one the rest, so together they end
// exactly at the collider's top.
void Barrier(MeshBuilder& b, const ArenaBlock& block) {
  const Vec3 s = block.size;
  b.Box({0, s.y * 0.4f, 0}, {s.x, s.y * 0.8f, s.z}, kConcrete);
  b.Box({0, s.y * 0.9f, 0}, {s.x * 0.96f, s.y * 0.2f, s.z * 0.7f}, kConcrete);
  // Stripes sit one unit apart, starting half a unit in: a barrier 4 wide gets them at -1.5, -0.5,
  // 0.5 and 1.5.
  for (float x = -s.x / 2 + 0.5f; x < s.x / 2; x += 1.0f)
    b.Box({x, s.y * 0.55f, 0}, {0.45f, 0.22f, s.z + 0.02f}, kHazard);
}

void Container(MeshBuilder& b, const ArenaBlock& block, int variant) {
  const Vec3 s = block.size;
  const Color tone = kContainerTones[variant % 4];
  b.Box({0, s.y / 2, 0}, s, tone);
  // The first rib stands 0.4 from the end and the rest follow every 0.8, so a container 5 long
  // gets six on each long side.
  for (float z = -s.z / 2 + 0.4f; z < s.z / 2; z += 0.8f)  // corrugation ribs
    for (float side : {-1.0f, 1.0f}) b.Box({side * (s.x / 2 + 0.03f), s.y / 2, z}, {0.06f, s.y * 0.9f, 0.12f}, tone);
  b.Box({0, s.y / 2, s.z / 2 + 0.03f}, {s.x * 0.9f, s.y * 0.9f, 0.06f}, kConcreteDark);  // doors
}

void Crate(MeshBuilder& b, const ArenaBlock& block) {
  const Vec3 s = block.size;
  b.Box({0, s.y / 2, 0}, s, kWood);
  b.Box({0, s.y / 2, 0}, {s.x + 0.04f, 0.18f, s.z + 0.04f}, {0.45f, 0.3f, 0.16f});
  b.Box({0, s.y / 2, 0}, {0.18f, s.y + 0.04f, s.z + 0.04f}, {0.45f, 0.3f, 0.16f});
}

// The shape is a flat slab, not a slope; cars can drive over it because ReadBlock limits a ramp's
// height to 0.6.
void Ramp(MeshBuilder& b, const ArenaBlock& block) {
  const Vec3 s = block.size;
  b.Box({0, s.y / 2, 0}, s, kConcrete);
  b.Box({0, s.y + 0.01f, 0}, {s.x * 0.6f, 0.02f, s.z * 0.6f}, kHazard);
}

// Makes a collider with no renderer. The visible shape comes from the merged meshes, so a size
// changed here has to change there too.
GameObject* StaticBox(World& world, Transform* parent, const std::string& name, const Vec3& center, const Vec3& size,
                      float yaw, int layer) {
  GameObject* o = world.CreateObject(name, parent);
  o->layer = layer;
  o->transform().SetPositionAndRotation(center, math::Euler(0, yaw, 0));
  o->AddComponent<BoxCollider>()->SetSize(size);
  return o;
}

// Created on the first call and shared by every arena renderer, so a change to this material shows
// on the whole arena.
const std::shared_ptr<Material>& ArenaMaterial() {
  static std::shared_ptr<Material> material = Material::Create(ShaderKind::Lit, Color(1, 1, 1), "Arena");
  return material;
}

MeshRenderer* AddRenderer(World& world, Transform* parent, const std::string& name, const MeshBuilder& b) {
  GameObject* o = world.CreateObject(name, parent);
  o->AddComponent<MeshFilter>(b.Build(name));
  auto* renderer = o->AddComponent<MeshRenderer>(ArenaMaterial());
  renderer->staticGeometry = true;
  return renderer;
}

// The props spread over the whole arena: cut into cells, each camera and the shadow
// pass draw only the cells they see, where one mesh had every vertex of every prop
// processed by every pass. The ground and the walls span the arena and stay whole.
void AddCellRenderers(World& world, Transform* parent, const std::string& name, const MeshBuilder& b) {
  constexpr float kCellSize = 32.0f;
  GameObject* o = world.CreateObject(name, parent);
  for (std::shared_ptr<Mesh>& piece : SplitIntoCells(*b.Build(name), kCellSize)) {
    // The name is read here because the next line gives the piece away.
    GameObject* cell = world.CreateObject(piece->name, &o->transform());
    cell->AddComponent<MeshFilter>(std::move(piece));
    cell->AddComponent<MeshRenderer>(ArenaMaterial())->staticGeometry = true;
  }
}

}  // namespace

GameObject* BuildArena(World& world, const ArenaLayout& layout, NavMeshSource& nav) {
  // A negative result, for a layer name that is not found, becomes layer 0.
  const int groundLayer = std::max(0, Layers::NameToLayer("Ground"));
  const int obstacleLayer = std::max(0, Layers::NameToLayer("Obstacle"));
  GameObject* root = world.CreateObject("Arena");
  Transform* parent = &root->transform();

  const Vec3 lo = layout.boundsMin, hi = layout.boundsMax;
  const Vec3 mid = (lo + hi) * 0.5f;
  const Vec3 extent = hi - lo;

  MeshBuilder ground;
  ground.SetPainted(false);
  // The slab's top lies at y = 0, and it reaches out under the walls by their full thickness.
  ground.Box({mid.x, -0.1f, mid.z}, {extent.x + 2 * layout.wallThickness, 0.2f, extent.z + 2 * layout.wallThickness}, kAsphalt);
  // Lane markings: dashed lines along both axes every 36 units, and the plaza circle.
  for (float x = lo.x + 18; x < hi.x; x += 36)
    for (float z = lo.z + 2; z < hi.z - 2; z += 6) ground.Panel({x, 0.01f, z}, {0.35f, 3.0f}, kLane);
  // Rows start 18 inside the edge: bounds of z -20 to 149 give rows at -2, 34, 70, 106 and 142.
  // Dashes 3 long every 6 leave gaps of 3, and the 0.01 lift keeps them off the asphalt's plane.
  for (float z = lo.z + 18; z < hi.z; z += 36)
    for (float x = lo.x + 2; x < hi.x - 2; x += 6) ground.Panel({x, 0.01f, z}, {3.0f, 0.35f}, kLane);
  AddRenderer(world, parent, "GroundMesh", ground)->castShadows = false;  // nothing lies below it

  // Land around the arena so the world does not end at the walls.
  MeshBuilder surroundings;
  surroundings.SetPainted(false);
  // Its top is at -0.2, level with the underside of the ground slab, so the two visible surfaces
  // stay apart. It reaches 450 past the bounds on each side.
  surroundings.Box({mid.x, -0.3f, mid.z}, {extent.x + 900, 0.2f, extent.z + 900}, kOutskirts);
  AddRenderer(world, parent, "SurroundingsMesh", surroundings)->castShadows = false;
  // The top face is at y = 0, matching the drawn ground and the navigation height. The 10 extra
  // units per side cover the thickest wall the loader accepts.
  StaticBox(world, parent, "Ground", {mid.x, -0.5f, mid.z}, {extent.x + 20, 1.0f, extent.z + 20}, 0, groundLayer);
  nav.AddGround(lo.x, lo.z, hi.x, hi.z, 0.0f);

  MeshBuilder walls;
  walls.SetPainted(false);
  const float t = layout.wallThickness, h = layout.wallHeight;
  struct Wall {
    Vec3 center, size;
  };
  // The walls stand outside the bounds with their inner faces on them: lo.z = -20 and t = 2 put
  // the first wall from -22 to -20. The two walls along x are longer by 2t and close the corners.
  const Wall sides[4] = {{{mid.x, h / 2, lo.z - t / 2}, {extent.x + 2 * t, h, t}},
                         {{mid.x, h / 2, hi.z + t / 2}, {extent.x + 2 * t, h, t}},
                         {{lo.x - t / 2, h / 2, mid.z}, {t, h, extent.z}},
                         {{hi.x + t / 2, h / 2, mid.z}, {t, h, extent.z}}};
  int wallIndex = 0;
  for (const Wall& w : sides) {
    walls.Box(w.center, w.size, kConcrete);
    // Multiplying by (1, 0, 1) drops the wall's height, so adding 0.2 leaves a cap 0.2 high that
    // overhangs 0.1 on each side.
    walls.Box(w.center + Vec3(0, h / 2 + 0.1f, 0), w.size * Vec3(1, 0, 1) + Vec3(0.2f, 0.2f, 0.2f), kHazard);
    // The collider keeps its centre while growing by 6, so a wall from 0 to 4 blocks from -3 to 7
    // and still stops a car that leaves the ground.
    StaticBox(world, parent, "Wall" + std::to_string(wallIndex++), w.center, w.size + Vec3(0, 6, 0), 0, obstacleLayer);
    AddObstacle(nav, Mat4(1.0f), w.center, w.size);
  }
  AddRenderer(world, parent, "WallMesh", walls);

  MeshBuilder props;
  props.SetPainted(false);
  // Counts every obstacle, not just those with tones, so inserting a block into the layout can
  // recolour the buildings and containers after it.
  int variant = 0;
  for (const ArenaBlock& block : layout.obstacles) {
    // Must come before the shape helper, which has no other way of knowing where the block stands.
    props.SetTransform(Placement(block));
    if (block.kind == "building") Building(props, block, variant);
    else if (block.kind == "barrier") Barrier(props, block);
    else if (block.kind == "container") Container(props, block, variant);
    else Crate(props, block);
    ++variant;
    // A block's centre is at its base while a collider's is in its middle, hence the half height.
    // The navigation box gets the same lift in local space, which a turn about the vertical axis
    // leaves unchanged.
    Vec3 center = block.center + Vec3(0, block.size.y / 2, 0);
    StaticBox(world, parent, block.kind, center, block.size, block.yaw, obstacleLayer);
    AddObstacle(nav, Placement(block), {0, block.size.y / 2, 0}, block.size);
  }
  // Ramps get the ground layer for physics but enter the navigation source as obstacles, like the
  // blocks above.
  for (const ArenaBlock& block : layout.ramps) {
    props.SetTransform(Placement(block));
    Ramp(props, block);
    StaticBox(world, parent, "ramp", block.center + Vec3(0, block.size.y / 2, 0), block.size, block.yaw, groundLayer);
    AddObstacle(nav, Placement(block), {0, block.size.y / 2, 0}, block.size);
  }
  AddCellRenderers(world, parent, "PropMesh", props);
  return root;
}

}  // namespace vantor::game
