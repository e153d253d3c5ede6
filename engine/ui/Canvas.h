#pragma once
// The root of a tree of interface elements. Overlay canvases cover the screen
// in screen pixels; a canvas in camera mode is placed in front of its camera
// (and drawn as an overlay while it has none); a world-space canvas is an
// object of the scene (bars over cars). Higher sort orders are drawn on top.
#include <cstdint>
#include <vector>

#include "engine/ui/UiComponent.h"

namespace vantor {

class Camera;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public UiComponent {
 public:
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  // Camera mode: the camera it sits in front of; none draws it as an overlay.
  // Not owned; the scene keeps the camera alive as long as the canvas.
  Camera* worldCamera = nullptr;
  float planeDistance = 100.0f;
  // World space: pixels per canvas unit used to rasterise its text.
  float worldPixelsPerUnit = 1.0f;

  // Interface units to screen pixels (1 without a CanvasScaler or in world space).
  float scaleFactor() const;
  bool isRootCanvas() const;
  Canvas* rootCanvas() const;
  // Overlay-like: laid out in screen pixels (overlay, or camera mode without a camera).
  bool screenSpace() const;
  // The camera the canvas is seen through: none for overlays, its camera in camera
  // mode, the main camera in world space (none while there is no camera).
  Camera* eventCamera() const;
  // Sets the root rectangle to the screen (screen-space modes) and lays the tree out
  // when that changed its size.
  void UpdateLayout();
  uint64_t registrationOrder() const { return registration_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class UiSystem;
  void NoteChange() const;
  // Bumped when a canvas with canvases below it is enabled, disabled or destroyed:
  // a root check made under the same count along the same parents still holds.
  static uint64_t changes_;
  uint64_t registration_ = 0;
  mutable uint64_t rootCheckChanges_ = 0;
  mutable std::vector<const Transform*> rootCheckPath_;
  mutable bool root_ = true;
  bool laidOut_ = false;
};

}  // namespace vantor
