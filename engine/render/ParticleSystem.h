#pragma once
// A CPU particle emitter: continuous emission over time, bursts, a cone or sphere
// shape, gravity, drag, size and colour over lifetime, in world or local space.
// Emitters simulate also without a window, so their state is the same everywhere.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"
#include "engine/render/Material.h"

namespace vantor {

class RenderSystem;

// A constant, or a uniform random pick between two values for each particle.
struct MinMaxFloat {
  float min = 0.0f, max = 0.0f;
  MinMaxFloat(float v = 0.0f) : min(v), max(v) {}  // NOLINT: a plain number is a constant
  MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
};

enum class ParticleSimulationSpace { Local, World };
enum class ParticleShapeType { Cone, Sphere, Hemisphere };
enum class ParticleSprite { SoftCircle, Square };
enum class ParticleStopBehavior { StopEmitting, StopEmittingAndClear };

struct ParticleMainModule {
  float duration = 5.0f;
  bool loop = true;
  bool playOnAwake = true;
  MinMaxFloat startLifetime{5.0f};
  MinMaxFloat startSpeed{5.0f};
  MinMaxFloat startSize{1.0f};
  Color startColor{1, 1, 1, 1};
  float gravityModifier = 0.0f;  // times 9.81 m/s^2 downward
  float drag = 0.0f;             // fraction of speed lost per second
  ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
  int maxParticles = 1000;
};

struct ParticleBurst {
  float time = 0.0f;  // seconds after the start of each cycle of the system
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

struct ParticleEmissionModule {
  bool enabled = true;
  float rateOverTime = 10.0f;  // particles per second
  std::vector<ParticleBurst> bursts;
};

// Emits along the object's +Z: a cone opening by `angle` degrees from a disc of
// `radius`, a whole sphere or its +Z half.
struct ParticleShapeModule {
  bool enabled = true;
  ParticleShapeType shapeType = ParticleShapeType::Cone;
  float angle = 25.0f;
  float radius = 1.0f;
};

// Size and colour at the end of a particle's life, reached linearly from the start.
struct ParticleLifetimeModule {
  float endSize = 1.0f;                // factor on the start size
  Color endColor{1, 1, 1, 1};          // factor on the start colour
};

struct ParticleRendererModule {
  BlendMode blend = BlendMode::Alpha;
  ParticleSprite sprite = ParticleSprite::SoftCircle;
};

struct Particle {
  Vec3 position{0.0f};  // in the system's space
  Vec3 velocity{0.0f};
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 1.0f;
  Color color;
};

class ParticleSystem : public Component {
 public:
  ParticleMainModule main;
  ParticleEmissionModule emission;
  ParticleShapeModule shape;
  ParticleLifetimeModule overLifetime;
  ParticleRendererModule renderer;

  // Play and Stop act on the emitters of the children too unless told otherwise.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting);
  void Clear(bool withChildren = true);
  // Emits now, whether playing or not.
  void Emit(int count);

  // True from Play until Stop, or, without looping, until the last particle has died.
  bool isPlaying() const { return state_ != State::Stopped; }
  bool isEmitting() const { return state_ == State::Playing; }
  bool isStopped() const { return state_ == State::Stopped && particles_.empty(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  float time() const { return time_; }
  const std::vector<Particle>& particles() const { return particles_; }

  // Advances by dt seconds; the render system calls it once a frame.
  void Simulate(float dt);
  float SizeOf(const Particle& p) const;
  Color ColorOf(const Particle& p) const;
  // Transform from the particles' space to the world.
  Mat4 simulationToWorld() const;

  void OnEnable() override;
  void OnDisable() override;

  // Emitters made after this draw the same particles as those of a fresh process.
  static void ResetSeeds() { seedCounter_ = 0; }

 private:
  enum class State { Stopped, Playing, Finishing };
  template <class F>
  void ForSelfAndChildren(bool withChildren, F&& f);
  void EmitOne();
  float Pick(const MinMaxFloat& range);
  int capacity() const;

  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  float time_ = 0.0f;
  float emitCarry_ = 0.0f;
  struct BurstState {
    int cycle = -1;
    int done = 0;
  };
  std::vector<BurstState> bursts_;
  std::minstd_rand rng_{NextSeed()};
  RenderSystem* system_ = nullptr;  // the one it is registered with
  static uint32_t NextSeed();
  static inline uint32_t seedCounter_ = 0;
};

}  // namespace vantor
