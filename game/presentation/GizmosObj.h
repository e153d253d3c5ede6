#pragma once
// Marks a point for the scene's authors (a cyan sphere in an editor); the game
// itself draws nothing for it.
#include "engine/core/Component.h"

namespace vantor::game {

class GizmosObj : public Component {};

}  // namespace vantor::game
