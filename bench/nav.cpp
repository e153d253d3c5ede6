// Navigation: the navmesh build of a full arena and one crowd update with 8, 32
// and 128 cars, through our agents and through bare DetourCrowd calls.
#include <benchmark/benchmark.h>
#include <DetourCrowd.h>

#include <memory>
#include <random>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"

namespace {

using vantor::Vec3;

// Shared by the arena and the destination picker, so points are drawn from the same area the walls
// enclose.
constexpr float kMinX = -136.0f, kMaxX = 14.0f, kMinZ = -25.0f, kMaxZ = 155.0f;

// A 150 x 180 walled arena with 40 box obstacles, the same every run.
vantor::NavMeshSource Arena() {
  vantor::NavMeshSource s;
  s.AddGround(kMinX, kMinZ, kMaxX, kMaxZ);
  float cx = 0.5f * (kMinX + kMaxX), cz = 0.5f * (kMinZ + kMaxZ), w = kMaxX - kMinX, d = kMaxZ - kMinZ;
  // Boxes are given by centre and size: a centre at height 2 with height 4 puts the wall's foot at
  // 0.
  s.AddBox({cx, 2, kMinZ}, {w, 4, 1});
  s.AddBox({cx, 2, kMaxZ}, {w, 4, 1});
  s.AddBox({kMinX, 2, cz}, {1, 4, d});
  s.AddBox({kMaxX, 2, cz}, {1, 4, d});
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> x(kMinX + 10, kMaxX - 10), z(kMinZ + 10, kMaxZ - 10), size(3, 9);
  // Centres keep 10 from the wall lines and sides are at most 9, so an obstacle reaches 4.5
  // outward and leaves at least 5 clear of the half-unit wall face.
  for (int i = 0; i < 40; ++i) s.AddBox({x(rng), 1.5f, z(rng)}, {size(rng), 3, size(rng)});
  return s;
}

void NavMeshBuild(benchmark::State& state) {
  vantor::NavMeshSource source = Arena();
  int polygons = 0;
  for (auto _ : state) {
    // The source geometry is made once outside the loop; each iteration builds a whole new mesh
    // and also frees it.
    auto mesh = vantor::NavMesh::Build(source);
    polygons = mesh->polygonCount();
    benchmark::DoNotOptimize(mesh.get());
  }
  state.counters["polygons"] = polygons;
}

// The fixed seed gives both crowd benchmarks the same points: each draws a start and then a target
// per agent, in that order, so they begin from the same layout.
struct Destinations {
  std::mt19937 rng{11};
  Vec3 Next(const vantor::NavMesh& mesh) {
    std::uniform_real_distribution<float> x(kMinX + 3, kMaxX - 3), z(kMinZ + 3, kMaxZ - 3);
    // Draws again until a point has navmesh within 2 units, so it would not return on a mesh with
    // no walkable ground in this area.
    for (;;)
      if (auto p = mesh.SamplePosition({x(rng), 0, z(rng)}, 2.0f)) return *p;
  }
};

void OurCrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  vantor::Log::SetQuiet(true);
  vantor::World world;
  auto& nav = vantor::NavWorld::Of(world);
  nav.SetNavMesh(vantor::NavMesh::Build(Arena()));
  Destinations where;
  std::vector<vantor::NavMeshAgent*> agents;
  for (int i = 0; i < count; ++i) {
    vantor::GameObject* o = world.CreateObject("Enemy");
    o->transform().SetPosition(where.Next(*nav.navMesh()));
    auto* agent = o->AddComponent<vantor::NavMeshAgent>();
    // These figures match the ones given to the bare crowd below; change both together or the two
    // stop being comparable.
    agent->radius = 1.2f;
    agent->speed = 12.0f;
    agent->acceleration = 20.0f;
    agent->stoppingDistance = 2.0f;
    agent->SetDestination(where.Next(*nav.navMesh()));
    agents.push_back(agent);
  }
  for (auto _ : state) {
    // What the patrol logic does every frame: a new point once arrived.
    for (vantor::NavMeshAgent* a : agents)
      if (!a->pathPending() && a->remainingDistance() < a->stoppingDistance) a->SetDestination(where.Next(*nav.navMesh()));
    nav.Update(1.0f / 60.0f);
  }
}

void BareCrowdUpdate(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  auto mesh = vantor::NavMesh::Build(Arena());
  dtCrowd* crowd = dtAllocCrowd();
  crowd->init(vantor::NavWorld::kMaxAgents, vantor::NavWorld::kMaxAgentRadius, &mesh->detour());
  crowd->getEditableFilter(0)->setIncludeFlags(vantor::NavMesh::kWalkFlag);
  // Starts from the crowd's own set 0 and changes four fields, leaving the rest at their defaults.
  dtObstacleAvoidanceParams avoid = *crowd->getObstacleAvoidanceParams(0);
  avoid.velBias = 0.5f;
  avoid.adaptiveDivs = 5;
  avoid.adaptiveRings = 2;
  avoid.adaptiveDepth = 1;
  crowd->setObstacleAvoidanceParams(0, &avoid);
  Destinations where;
  auto request = [&](int i) {
    Vec3 target = where.Next(*mesh);
    // A move request needs a polygon as well as a position. The target already lies on the mesh,
    // so the search around it is expected to find one and the result is used unchecked.
    auto at = mesh->FindNearest(target, 5.0f);
    crowd->requestMoveTarget(i, at->polygon, &at->position.x);
  };
  for (int i = 0; i < count; ++i) {
    // Zeroing also selects query filter 0 and avoidance set 0, the two configured above.
    dtCrowdAgentParams p{};
    p.radius = 1.2f;
    p.height = 2.0f;
    p.maxAcceleration = 20.0f;
    p.maxSpeed = 12.0f;
    // Both ranges scale with the radius: 4.8 units for neighbours and 36 for path shortcuts.
    p.collisionQueryRange = 1.2f * 4.0f;
    p.pathOptimizationRange = 1.2f * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    Vec3 start = where.Next(*mesh);
    // The returned index is not kept: a fresh crowd fills its slots in order, so agent i sits at
    // index i. This needs kMaxAgents to be no lower than the largest count, 128.
    crowd->addAgent(&start.x, &p);
    request(i);
  }
  for (auto _ : state) {
    for (int i = 0; i < count; ++i) {
      const dtCrowdAgent* a = crowd->getAgent(i);
      float dx = a->targetPos[0] - a->npos[0], dz = a->targetPos[2] - a->npos[2];
      // Squared form of the 2 unit stopping distance: offsets of 1.2 and 1.5 give 3.69, which
      // counts as arrived. The state test leaves a target alone while its path is still being
      // worked out.
      if (a->targetState == DT_CROWDAGENT_TARGET_VALID && dx * dx + dz * dz < 4.0f) request(i);
    }
    crowd->update(1.0f / 60.0f, nullptr);
  }
  // Freed by hand while the mesh it refers to is still alive.
  dtFreeCrowd(crowd);
}

}  // namespace

BENCHMARK(NavMeshBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(OurCrowdUpdate)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareCrowdUpdate)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
