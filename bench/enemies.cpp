// One headless frame of a match at scale: the player among N enemy cars that
// patrol, chase, aim and fire at each other, with their bullets in flight. Beside
// it in the same run, two floors of that scene with no game code: the physics step
// of its bodies and a bare DetourCrowd update of its agents as they stand; and a
// fair floor that does the match's work with direct library calls (agents driving
// on, bodies following them, bullets in flight, a neighbour query per car).
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchMatch.h"
#include "engine/app/Frame.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/SettingsStore.h"
#include "game/car/BulletController.h"
#include "game/director/MasterManager.h"
#include "game/enemy/EnemyVehicle.h"
#include "game/scene/GameScene.h"

namespace {

using namespace vantor;

using bench::kFrame;
constexpr float kStep = 0.02f;

// The authored scene with a match of `enemies` cars under way for a few seconds,
// so the field has spread out and the first fights have begun.
struct Match : bench::BenchMatch {
  explicit Match(int enemies) : BenchMatch(enemies, 6.0f) {}
  double Bullets() const { return static_cast<double>(world->FindObjectsOfType<game::BulletController>().size()); }
};

void BM_MatchFrameEnemies(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  double bullets = 0.0;
  int frames = 0;
  const bench::Counted counted;
  for (auto _ : state) {
    RunFrame(*match.world, kFrame);
    if (++frames % 30 == 0) {
      state.PauseTiming();
      const bench::NotCounted sampling;
      bullets += match.Bullets();
      state.ResumeTiming();
    }
  }
  state.counters["bullets"] = bullets / std::max(1, frames / 30);
  state.counters["enemies"] = static_cast<double>(game::MasterManager::Instance->createdEnemies.size());
}

void BM_FloorEnemies(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  PhysicsWorld& physics = PhysicsWorld::Of(*match.world);
  dtCrowd* crowd = NavWorld::Of(*match.world).crowd();
  float accumulator = 0.0f;
  const bench::Counted counted;
  for (auto _ : state) {
    for (accumulator += kFrame; accumulator >= kStep; accumulator -= kStep) physics.FixedStep(kStep);
    crowd->update(kFrame, nullptr);
  }
  state.counters["agents"] = static_cast<double>(NavWorld::Of(*match.world).agentCount());
}

// The match's work done by Bullet and DetourCrowd alone, on the match's navmesh: a
// crowd of the match's agents (same parameters and places) plus one for the player,
// each enemy given a random reachable point on arrival and the player's place while
// the player is within its chase range; kinematic capsules following the agents and
// dynamic bullets (as many as the match had in flight) in a Bullet world stepped at
// the fixed rate; one broadphase box query per car, of its detection radius.
class FairFloor {
 public:
  explicit FairFloor(Match& match) {
    const NavMesh& mesh = *NavWorld::Of(*match.world).navMesh();
    dtCrowd& source = *NavWorld::Of(*match.world).crowd();
    query_ = &mesh.query();
    crowd_ = dtAllocCrowd();
    if (!crowd_->init(NavWorld::kMaxAgents, NavWorld::kMaxAgentRadius, &mesh.detour())) std::abort();
    crowd_->getEditableFilter(0)->setIncludeFlags(NavMesh::kWalkFlag);
    crowd_->setObstacleAvoidanceParams(0, source.getObstacleAvoidanceParams(0));
    filter_ = crowd_->getFilter(0);
    for (const Ref<GameObject>& car : game::MasterManager::Instance->createdEnemies) {
      const auto* v = car ? car->GetComponent<game::EnemyVehicle>() : nullptr;
      if (!v || !v->agent) continue;
      const dtCrowdAgent* like = nullptr;
      for (int i = 0; i < source.getAgentCount() && !like; ++i)
        if (source.getAgent(i)->active && source.getAgent(i)->params.userData == v->agent) like = source.getAgent(i);
      if (!like) continue;
      AddCar(like->npos, like->params, v->detectionRadius, v->maxFollowDistance, v->agent->stoppingDistance);
    }
    dtCrowdAgentParams player = crowd_->getAgent(cars_.front().agent)->params;
    const Vec3 at = match.world->Find("PlayerCar")->transform().position();
    const float* on = Nearest(&at.x);
    AddCar(on, player, 0.0f, 0.0f, player.radius);
    player_ = cars_.size() - 1;
    for (Car& car : cars_) NewDestination(car);

    // As many bullets as the match keeps in flight, over a second of its play.
    double bullets = 0.0;
    for (int frame = 0; frame < 60; ++frame) {
      RunFrame(*match.world, kFrame);
      bullets += match.Bullets();
    }
    for (int i = 0; i < static_cast<int>(bullets / 60.0 + 0.5); ++i) AddBullet();
  }
  ~FairFloor() {
    for (int i = physics_.getNumCollisionObjects() - 1; i >= 0; --i) {
      btCollisionObject* o = physics_.getCollisionObjectArray()[i];
      physics_.removeCollisionObject(o);
      delete static_cast<btRigidBody*>(o)->getMotionState();
      delete o;
    }
    dtFreeCrowd(crowd_);
  }

  void Frame() {
    const float* player = crowd_->getAgent(cars_[player_].agent)->npos;
    for (Car& car : cars_) {
      const dtCrowdAgent& agent = *crowd_->getAgent(car.agent);
      if (&car != &cars_[player_] && dtVdist(agent.npos, player) <= car.chaseRange)
        crowd_->requestMoveTarget(car.agent, agent.corridor.getLastPoly(), player);
      else if (dtVdist(agent.npos, car.target) < car.arrival)
        NewDestination(car);
    }
    crowd_->update(kFrame, nullptr);
    for (Car& car : cars_) {
      const dtCrowdAgent& agent = *crowd_->getAgent(car.agent);
      car.motion->setWorldTransform(btTransform(Heading(agent.vel), btVector3(agent.npos[0], agent.npos[1] + 0.5f, agent.npos[2])));
    }
    for (accumulator_ += kFrame; accumulator_ >= kStep; accumulator_ -= kStep) {
      physics_.stepSimulation(kStep, 0, kStep);
      for (Bullet& b : bullets_)
        if ((b.life -= kStep) <= 0.0f) Fire(b);
    }
    for (const Car& car : cars_) {
      const btVector3 at = car.body->getWorldTransform().getOrigin(), reach(car.radius, car.radius, car.radius);
      Count count;
      broadphase_.aabbTest(at - reach, at + reach, count);
      neighbours_ += count.found;
    }
  }
  double bullets() const { return static_cast<double>(bullets_.size()); }
  int64_t neighbours() const { return neighbours_; }

 private:
  struct Car {
    int agent;
    float radius, chaseRange, arrival;
    float target[3];
    btRigidBody* body;
    btDefaultMotionState* motion;
  };
  struct Bullet {
    btRigidBody* body;
    float life;
  };
  struct Count : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy*) override { return ++found, true; }
    int found = 0;
  };

  static btQuaternion Heading(const float* velocity) {
    return btQuaternion(btVector3(0, 1, 0), std::atan2(velocity[0], velocity[2]));
  }
  const float* Nearest(const float* point) {
    static const float extents[3] = {4.0f, 4.0f, 4.0f};
    dtPolyRef ref = 0;
    query_->findNearestPoly(point, extents, filter_, &ref, nearest_);
    return nearest_;
  }
  void AddCar(const float* at, dtCrowdAgentParams params, float radius, float chaseRange, float arrival) {
    params.userData = nullptr;
    Car car{crowd_->addAgent(at, &params), radius, chaseRange, std::max(arrival, 0.5f), {}, nullptr, nullptr};
    car.motion = new btDefaultMotionState(btTransform(btQuaternion::getIdentity(), btVector3(at[0], at[1] + 0.5f, at[2])));
    btRigidBody::btRigidBodyConstructionInfo info(0.0f, car.motion, &carShape_);
    car.body = new btRigidBody(info);
    car.body->setCollisionFlags(car.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
    car.body->setActivationState(DISABLE_DEACTIVATION);
    physics_.addRigidBody(car.body);
    cars_.push_back(car);
  }
  void NewDestination(Car& car) {
    dtPolyRef ref = 0;
    query_->findRandomPoint(filter_, [] { return Random01(); }, &ref, car.target);
    crowd_->requestMoveTarget(car.agent, ref, car.target);
  }
  static float Random01() { return std::uniform_real_distribution<float>(0.0f, 0.999f)(rng_); }
  void AddBullet() {
    btRigidBody::btRigidBodyConstructionInfo info(0.1f, nullptr, &bulletShape_);
    Bullet b{new btRigidBody(info), 0.0f};
    b.body->setGravity(btVector3(0, 0, 0));
    b.body->setCcdMotionThreshold(0.1f);
    b.body->setCcdSweptSphereRadius(0.09f);
    physics_.addRigidBody(b.body);
    b.body->setGravity(btVector3(0, 0, 0));
    Fire(b);
    bullets_.push_back(b);
  }
  // From a random car toward another, as the guns fire.
  void Fire(Bullet& b) {
    std::uniform_int_distribution<size_t> pick(0, cars_.size() - 1);
    const btVector3 from = cars_[pick(rng_)].body->getWorldTransform().getOrigin();
    btVector3 toward = cars_[pick(rng_)].body->getWorldTransform().getOrigin() - from;
    toward.setY(0);
    if (toward.length2() < 1e-4f) toward = btVector3(0, 0, 1);
    b.body->setWorldTransform(btTransform(btQuaternion::getIdentity(), from + btVector3(0, 0.8f, 0) + 2.0f * toward.normalized()));
    b.body->setLinearVelocity(40.0f * toward.normalized());
    b.body->activate(true);
    b.life = 1.5f;
  }

  static inline std::mt19937 rng_{29};
  dtCrowd* crowd_ = nullptr;
  const dtNavMeshQuery* query_ = nullptr;
  const dtQueryFilter* filter_ = nullptr;
  float nearest_[3] = {};
  btCapsuleShapeZ carShape_{1.0f, 2.5f};
  btSphereShape bulletShape_{0.1f};
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_{&config_};
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  btDiscreteDynamicsWorld physics_{&dispatcher_, &broadphase_, &solver_, &config_};
  std::vector<Car> cars_;
  size_t player_ = 0;
  std::vector<Bullet> bullets_;
  float accumulator_ = 0.0f;
  int64_t neighbours_ = 0;
};

void BM_FairFloorEnemies(benchmark::State& state) {
  Match match(static_cast<int>(state.range(0)));
  FairFloor floor(match);
  {
    const bench::Counted counted;
    for (auto _ : state) floor.Frame();
  }
  state.counters["bullets"] = floor.bullets();
  state.counters["neighbours"] = static_cast<double>(floor.neighbours()) / static_cast<double>(state.iterations());
}

// A fixed number of frames: the match is seeded and stepped by a fixed time, so every
// run measures the same 20 seconds of play (with a timed run a faster build would
// play further into the match, into other fights, and the figures would not compare).
constexpr int kMeasuredFrames = 1200;
BENCHMARK(BM_MatchFrameEnemies)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_FloorEnemies)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);
BENCHMARK(BM_FairFloorEnemies)->Arg(8)->Arg(32)->Arg(128)->Unit(benchmark::kMicrosecond)->Iterations(kMeasuredFrames);

}  // namespace
