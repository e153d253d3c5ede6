#pragma once
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace vantor {

// One frame as the application runs it: queued input events apply, then the world steps.
inline void RunFrame(World& world, float dt) {
  Input::BeginFrame();
  world.Step(dt);
}

}  // namespace vantor
