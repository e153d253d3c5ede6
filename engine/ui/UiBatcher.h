#pragma once
// Builds the interface geometry of a frame: every canvas in drawing order,
// every element depth first in sibling order, so later siblings draw on top.
// A shown screen over the others (Modal) draws after the rest of its canvas.
#include <memory>
#include <vector>

#include "engine/ui/UiKinds.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTree.h"

namespace vantor {

class Canvas;
class Component;
class Transform;

class UiBatcher {
 public:
  // Canvases bottom first; the screen size is Screen::width x Screen::height.
  void Build(const std::vector<Canvas*>& canvases, UiMesh& mesh);

 private:
  struct Layer {
    const Transform* root;
    UiNodeSpace space;
  };
  void DrawLayer(const Layer& layer, UiMesh& mesh);
  void Visit(const Transform& t, const UiNodeSpace& space, UiMesh& mesh, const Transform& layerRoot,
             std::vector<Layer>& above);
  void Draw(const std::vector<std::unique_ptr<Component>>& components, const UiNodeSpace& space, UiMesh& mesh);
  Mat4 worldToClip_{1.0f};
  float pixelsPerUnit_ = 1.0f;
  bool screenSpace_ = true;
  std::vector<UiKind> kinds_;  // of the element being visited, one per component
};

}  // namespace vantor
