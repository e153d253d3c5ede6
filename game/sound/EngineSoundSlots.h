#pragma once
// Which of many engine sounds may play: only those nearest the listener. Ten
// cars of seven loops each would take the output's voices from the player's own
// car and drown it; the few nearest carry the field's sound.
//
//   EngineSoundSlots& slots = EngineSoundSlots::Of(world);
//   if (slots.Request(engine)) ...play...; else ...stay silent...;
//   slots.Release(engine);  // when it stops wanting to play
//
// The ranking runs once a frame, before the updates, on the positions of the
// frame before; a newly requesting engine waits for it.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace vantor::game {

class EngineSoundSlots : public WorldSystem {
 public:
  static constexpr int kVoicesPerEngine = 7;
  // Voices kept for everything else (the player's engine, guns, hits, the music)
  // when the output has few.
  static constexpr int kReservedVoices = 32;
  // A held slot counts its car this much nearer, so two cars at about the same
  // distance do not take it from each other every frame (each swap restarts the loops).
  static constexpr float kKeepFactor = 0.8f;

  explicit EngineSoundSlots(World& world) : world_(world) {}
  static EngineSoundSlots& Of(World& world) { return world.GetOrAddSystem<EngineSoundSlots>(); }

  int maxAudible = 4;

  // The engine wants to play this frame; true while it holds a slot.
  bool Request(Component& engine);
  void Release(const Component& engine);
  bool holds(const Component& engine) const;
  // maxAudible, fewer when the output has too few voices for it.
  int capacity() const;
  int audibleCount() const;

  void BeginFrame() override;

 private:
  struct Claim {
    Ref<Component> engine;
    uint64_t order = 0;  // first come first served among cars as far away
    bool audible = false;
    float rank = 0.0f;
  };
  Vec3 ListenerPosition() const;

  World& world_;
  std::unordered_map<const Component*, Claim> claims_;  // a match holds up to a hundred and more
  std::vector<Claim*> ranking_;
  uint64_t nextOrder_ = 0;
};

}  // namespace vantor::game
