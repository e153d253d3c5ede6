// One physics step of an arena scene: car-sized capsules driving circles and 200
// bullets, through our layer and through bare Bullet calls in the same run.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace {

using vantor::Vec3;

constexpr int kBullets = 200;
constexpr float kStep = 0.02f;
// With kStep at 0.02 s a car covers 20 * 0.02 = 0.4 m per step and a bullet 100 * 0.02 = 2 m,
// twenty times its 0.1 m radius.
constexpr float kCarSpeed = 20.0f, kBulletSpeed = 100.0f;

// The arena floor as the scene would give it: a grid of 10 m quads.
void FloorMesh(std::vector<Vec3>& vertices, std::vector<uint32_t>& indices) {
  const int nx = 15, nz = 18;
  for (int z = 0; z <= nz; ++z)
    for (int x = 0; x <= nx; ++x) vertices.emplace_back(-136.0f + 10.0f * x, 0.0f, -25.0f + 10.0f * z);
  for (int z = 0; z < nz; ++z)
    for (int x = 0; x < nx; ++x) {
      // Corner a has b beside it in x, c in the next z row and d diagonally across. The first quad
      // gives a=0, b=1, c=16, d=17, so triangles 0,16,17 and 0,17,1, both wound with their normals
      // up.
      uint32_t a = z * (nx + 1) + x, b = a + 1, c = a + nx + 1, d = c + 1;
      indices.insert(indices.end(), {a, c, d, a, d, b});
    }
}

// Where body i starts and the circle it drives: the same for both runs.
struct Mover {
  Vec3 start, center;
  float speed;
};

// Cars come first, then the bullets. Both benchmarks tell the two apart by testing the index
// against cars, so this order must hold. Car 9 gets center (-104, 1, 0) and starts 4 m along x
// from it, at (-100, 1, 0).
std::vector<Mover> MakeMovers(int cars) {
  std::vector<Mover> movers;
  for (int i = 0; i < cars; ++i) {
    Vec3 c(-120.0f + 16.0f * (i % 8), 1.0f, -10.0f + 10.0f * (i / 8));
    movers.push_back({c + Vec3(4, 0, 0), c, kCarSpeed});
  }
  for (int i = 0; i < kBullets; ++i) {
    Vec3 c(-100.0f + 8.0f * (i % 20), 1.0f, 0.0f + 12.0f * (i / 20));
    movers.push_back({c + Vec3(6, 0, 0), c, kBulletSpeed});
  }
  return movers;
}

// The direction comes from where the body is now, so one knocked aside by a collision goes on
// circling the same center from its new distance. At a car's start r is (4, 0, 0), the tangent (0,
// 0, 1) and the velocity (0, 0, 20).
Vec3 CircleVelocity(const Mover& m, const Vec3& at) {
  Vec3 r = at - m.center;
  Vec3 tangent = vantor::math::Normalize(Vec3(-r.z, 0.0f, r.x));
  return tangent * m.speed;
}

// Scene building stays outside the timed loop, which covers setting the velocities and one
// FixedStep. Masses, sizes and motion must match BareBulletStep, or the two times can't be
// compared.
void OurPhysicsStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  vantor::Log::SetQuiet(true);
  vantor::World world;
  auto& physics = vantor::PhysicsWorld::Of(world);
  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  FloorMesh(vertices, indices);
  world.CreateObject("Arena")->AddComponent<vantor::MeshCollider>()->SetMesh(vertices, indices);

  std::vector<Mover> movers = MakeMovers(cars);
  std::vector<vantor::Rigidbody*> bodies;
  for (size_t i = 0; i < movers.size(); ++i) {
    bool car = static_cast<int>(i) < cars;
    vantor::GameObject* o = world.CreateObject(car ? "Car" : "Bullet");
    o->transform().SetPosition(movers[i].start);
    auto* body = o->AddComponent<vantor::Rigidbody>();
    if (car) {
      body->SetMass(1000.0f);
      body->SetConstraints(vantor::RigidbodyConstraints::FreezeRotation);
      auto* capsule = o->AddComponent<vantor::CapsuleCollider>();
      capsule->SetDirection(vantor::CapsuleCollider::Axis::Z);
      capsule->SetRadius(1.0f);
      capsule->SetHeight(4.0f);
    } else {
      body->SetUseGravity(false);
      o->AddComponent<vantor::SphereCollider>()->SetRadius(0.1f);
    }
    bodies.push_back(body);
  }
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      Vec3 v = CircleVelocity(movers[i], bodies[i]->transform().position());
      // CircleVelocity returns no vertical part, so a car keeps its own y speed; otherwise each
      // step would wipe out what gravity and floor contact had given it.
      if (static_cast<int>(i) < cars) v.y = bodies[i]->velocity().y;
      bodies[i]->SetVelocity(v);
    }
    physics.FixedStep(kStep);
  }
  state.counters["bodies"] = static_cast<double>(bodies.size());
}

void BareBulletStep(benchmark::State& state) {
  const int cars = static_cast<int>(state.range(0));
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher(&config);
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
  world.setGravity(btVector3(0, -9.81f, 0));
  world.setForceUpdateAllAabbs(false);

  std::vector<Vec3> vertices;
  std::vector<uint32_t> indices;
  FloorMesh(vertices, indices);
  // 32-bit indices and three-float vertices; the false passed to addTriangle skips the search for
  // duplicate vertices.
  btTriangleMesh triangles(true, false);
  for (size_t i = 0; i < indices.size(); i += 3) {
    auto bt = [&](uint32_t k) { return btVector3(vertices[k].x, vertices[k].y, vertices[k].z); };
    triangles.addTriangle(bt(indices[i]), bt(indices[i + 1]), bt(indices[i + 2]), false);
  }
  btBvhTriangleMeshShape floorShape(&triangles, true);
  btCollisionObject floor;
  floor.setCollisionShape(&floorShape);
  // With forced box updates off, Bullet refreshes only active objects, so a sleeping floor keeps
  // the bounds computed when it was added.
  floor.setActivationState(ISLAND_SLEEPING);
  world.addCollisionObject(&floor);

  // Bullet takes the distance between the cap centers, not the full length: 2 + 2 * 1 = 4 m, the
  // height set in OurPhysicsStep.
  btCapsuleShapeZ carShape(1.0f, 2.0f);
  btSphereShape bulletShape(0.1f);
  std::vector<Mover> movers = MakeMovers(cars);
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<btTransform> poses(movers.size());
  for (size_t i = 0; i < movers.size(); ++i) {
    bool car = static_cast<int>(i) < cars;
    btCollisionShape* shape = car ? static_cast<btCollisionShape*>(&carShape) : &bulletShape;
    float mass = car ? 1000.0f : 1.0f;
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform.setOrigin(btVector3(movers[i].start.x, movers[i].start.y, movers[i].start.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setSleepingThresholds(0.05f, 0.05f);
    if (car) body->setAngularFactor(btVector3(0, 0, 0));
    float smallest = car ? 1.0f : 0.1f;
    // The swept test starts once a step's motion exceeds the threshold: a bullet's 2 m is over
    // 0.1, while a car's 0.4 m stays under 1.
    body->setCcdMotionThreshold(smallest);
    body->setCcdSweptSphereRadius(0.9f * smallest);
    world.addRigidBody(body.get());
    // Must follow addRigidBody, which overwrites the body's gravity with the world's.
    if (!car) body->setGravity(btVector3(0, 0, 0));
    bodies.push_back(std::move(body));
  }
  for (auto _ : state) {
    for (size_t i = 0; i < bodies.size(); ++i) {
      const btVector3& o = bodies[i]->getWorldTransform().getOrigin();
      Vec3 v = CircleVelocity(movers[i], Vec3(o.x(), o.y(), o.z()));
      if (static_cast<int>(i) < cars) v.y = bodies[i]->getLinearVelocity().y();
      bodies[i]->setLinearVelocity(btVector3(v.x, v.y, v.z));
      // Setting a velocity doesn't wake a sleeping body.
      bodies[i]->activate(true);
    }
    // Zero substeps makes Bullet advance by exactly the given time in one step, with no remainder
    // carried over.
    world.stepSimulation(kStep, 0, kStep);
    for (size_t i = 0; i < bodies.size(); ++i) poses[i] = bodies[i]->getWorldTransform();
    benchmark::DoNotOptimize(poses.data());
  }
  // The world holds raw pointers and is destroyed after the bodies and the floor, so they must be
  // taken out first.
  for (auto& body : bodies) world.removeRigidBody(body.get());
  world.removeCollisionObject(&floor);
  state.counters["bodies"] = static_cast<double>(bodies.size());
}

}  // namespace

BENCHMARK(OurPhysicsStep)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BareBulletStep)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond);
