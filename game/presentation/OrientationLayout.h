#pragma once
// Places interface elements for the window's shape: each element has one
// placement for a wide window and one for a tall one, and a camera may widen
// its view when the window stands upright. Switches whenever the shape changes.
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/MathUtil.h"

namespace vantor {
class Camera;
class RectTransform;
}  // namespace vantor

namespace vantor::game {

class OrientationLayout : public Component {
 public:
  struct Placement {
    Vec2 anchor;  // also the pivot
    Vec2 position;
    Vec2 size{0.0f};  // none: the element keeps its size
  };
  struct Entry {
    RectTransform* rect;
    Placement wide, tall;
    bool anchorOnly;  // the element's position belongs to a tween: only its anchor moves
  };
  std::vector<Entry> entries;
  Camera* camera = nullptr;
  float wideFieldOfView = 40.0f;
  float tallFieldOfView = 40.0f;
  // Told the shape each time the elements are placed for it: for what is not a placement (a fit's size).
  std::function<void(bool tall)> onShape;

  // The element's current anchor and position become its wide placement.
  void Add(RectTransform* rect, Placement tall);
  // The same for an element a tween moves: only its anchor changes with the shape.
  void AddAnchor(RectTransform* rect, Vec2 tallAnchor);

  void Start() override;
  void Update() override;

 private:
  void Apply(bool tall);
  int shape_ = -1;  // 0 wide, 1 tall, -1 not placed yet
};

}  // namespace vantor::game
