#pragma once
// The touch layout editor over every screen, opened from the settings' TOUCH LAYOUT row.
namespace vantor {
class Transform;
class World;
}  // namespace vantor

namespace vantor::game {

// After the gameplay panel and the settings screen are built.
void BuildTouchLayoutEditor(World& world, Transform& canvas);

}  // namespace vantor::game
