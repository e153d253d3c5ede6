/*
 * Moves particles on the CPU and creates new ones from a rate and from timed bursts. Simulate()
 * ages and moves the living, removes the expired, then emits through Emit() and EmitOne(), so new
 * particles start at age 0 and can use the room just freed. Play() restarts the clock, the carry
 * and the burst progress that Simulate() works from. A system that does not loop passes through
 * Finishing, where it emits nothing more and waits for its last particle.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSystem.h"

namespace vantor {
namespace {
constexpr float kGravity = 9.81f;
}

uint32_t ParticleSystem::NextSeed() { return 0x9e3779b9u * ++seedCounter_; }

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
  if (!withChildren) {
    f(*this);
    return;
  }
  for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
    // A playing system is left alone, so repeated calls do not restart its bursts. From Finishing
    // the clock starts again while the living particles stay.
    if (p.state_ == State::Playing) return;
    p.state_ = State::Playing;
    p.time_ = 0.0f;
    p.emitCarry_ = 0.0f;
    p.bursts_.assign(p.emission.bursts.size(), {});
  });
}

void ParticleSystem::Stop(bool withChildren, ParticleStopBehavior behavior) {
  ForSelfAndChildren(withChildren, [behavior](ParticleSystem& p) {
    p.state_ = State::Stopped;
    if (behavior == ParticleStopBehavior::StopEmittingAndClear) p.particles_.clear();
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

int ParticleSystem::capacity() const {
  // 1000 particles at a budget of 0.25 give 250. A lower limit only holds back new particles;
  // living ones stay until they expire.
  return std::max(1, static_cast<int>(static_cast<float>(main.maxParticles) * QualitySettings::current().particleBudget));
}

float ParticleSystem::Pick(const MinMaxFloat& range) {
  // A constant draws no random number, so it does not shift the sequence for the other values.
  if (range.min == range.max) return range.min;
  std::uniform_real_distribution<float> d(std::min(range.min, range.max), std::max(range.min, range.max));
  return d(rng_);
}

Mat4 ParticleSystem::simulationToWorld() const {
  if (main.simulationSpace == ParticleSimulationSpace::World) return Mat4(1.0f);
  return transform().localToWorldMatrix();
}

void ParticleSystem::EmitOne() {
  if (particleCount() >= capacity()) return;
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  Vec3 position(0.0f), direction(0, 0, 1);
  if (shape.enabled) {
    if (shape.shapeType == ParticleShapeType::Cone) {
      // The square root spreads points evenly over the disc's area; a plain random radius would
      // crowd them at the centre.
      float a = unit(rng_) * 2.0f * math::kPi, r = std::sqrt(unit(rng_));
      Vec2 disc{std::cos(a) * r, std::sin(a) * r};
      position = Vec3(disc * shape.radius, 0.0f);
      // Particles further out on the disc lean further out, as in a real cone.
      float spread = std::tan(math::Clamp(shape.angle, 0.0f, 89.0f) * math::kDeg2Rad);
      direction = math::Normalize(Vec3(disc * spread, 1.0f));
    } else {
      // An even pick of z with an even angle covers the sphere's surface evenly.
      float z = unit(rng_) * 2.0f - 1.0f, a = unit(rng_) * 2.0f * math::kPi;
      float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
      direction = {s * std::cos(a), s * std::sin(a), z};
      if (shape.shapeType == ParticleShapeType::Hemisphere) direction.z = std::fabs(direction.z);
      // The cube root fills the volume evenly: a pick of 0.5 lands at 0.79 of the radius.
      position = direction * shape.radius * std::cbrt(unit(rng_));
    }
  }
  Particle p;
  // Kept above zero because SizeOf() and ColorOf() divide by it.
  p.lifetime = std::max(0.001f, Pick(main.startLifetime));
  p.size = Pick(main.startSize);
  p.color = main.startColor;
  Vec3 velocity = direction * Pick(main.startSpeed);
  if (main.simulationSpace == ParticleSimulationSpace::World) {
    p.position = transform().TransformPoint(position);
    p.velocity = transform().TransformDirection(velocity);
  } else {
    p.position = position;
    p.velocity = velocity;
  }
  particles_.push_back(p);
}

void ParticleSystem::Emit(int count) {
  if (system_ && system_->neverDrawn()) return;  // nothing would ever move or clear them
  for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::Simulate(float dt) {
  if (dt < 0.0f) dt = 0.0f;
  Vec3 gravity(0.0f, -kGravity * main.gravityModifier, 0.0f);
  // Local particles turn with the emitter, so gravity is turned into its space to keep pulling
  // toward the world's down.
  if (main.simulationSpace == ParticleSimulationSpace::Local) gravity = transform().InverseTransformDirection(gravity);
  // With drag 2 and a step of 0.1 s, 0.8 of the speed is left. The floor at 0 stops a long step
  // from reversing the motion.
  float keep = std::max(0.0f, 1.0f - main.drag * dt);
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity = (p.velocity + gravity * dt) * keep;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

  if (state_ == State::Playing) {
    time_ += dt;
    if (emission.enabled) {
      // The fraction carries over: 10 a second at 0.016 s adds 0.16 a step, so the seventh step
      // reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += emission.rateOverTime * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
      if (bursts_.size() != emission.bursts.size()) bursts_.assign(emission.bursts.size(), {});
      float cycleLength = std::max(main.duration, 0.001f);
      int cycle = main.loop ? static_cast<int>(std::floor(time_ / cycleLength)) : 0;
      for (size_t i = 0; i < emission.bursts.size(); ++i) {
        const ParticleBurst& b = emission.bursts[i];
        BurstState& st = bursts_[i];
        if (st.cycle != cycle) st = {cycle, 0};  // bursts repeat every cycle of a looping system
        // With a 5 s loop at time 12 the cycle is 2, so a burst set at 1 s is due at 11 s. The
        // loop below catches up on repeats missed within this cycle.
        float due = static_cast<float>(cycle) * cycleLength + b.time;
        while (st.done < std::max(1, b.cycles) && due + b.interval * static_cast<float>(st.done) <= time_) {
          Emit(b.count);
          ++st.done;
        }
      }
    }
    // Checked after emission, so the step that reaches the end still emits.
    if (!main.loop && time_ >= main.duration) state_ = State::Finishing;
  }
  if (state_ == State::Finishing && particles_.empty()) state_ = State::Stopped;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  return p.size * math::LerpUnclamped(1.0f, overLifetime.endSize, math::Clamp01(p.age / p.lifetime));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
  Color tint = Color::Lerp(Color(1, 1, 1, 1), overLifetime.endColor, p.age / p.lifetime);
  return {p.color.r * tint.r, p.color.g * tint.g, p.color.b * tint.b, p.color.a * tint.a};
}

void ParticleSystem::OnEnable() {
  system_ = &RenderSystem::Of(world());
  system_->Register(this);
  // Only this emitter, since each child decides by its own playOnAwake when it is enabled.
  if (main.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
  RenderSystem::Of(world()).Unregister(this);
  Stop(false, ParticleStopBehavior::StopEmittingAndClear);
}

}  // namespace vantor
