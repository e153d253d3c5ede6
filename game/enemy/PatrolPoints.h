#pragma once
// One patrol route: the points an enemy car drives, in order.
#include <vector>

#include "engine/core/MathUtil.h"

namespace vantor::game {

struct PatrolPoints {
  std::vector<Vec3> patrolTransform;
};

}  // namespace vantor::game
