#pragma once
// The interface of one world: its canvases, the layout pass, pointer routing
// (at the frame's pointer moment), the focused input field and drawing as an
// overlay on top of the 3D frame. Created by the first canvas that is enabled.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Overlay.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/UiBatcher.h"
#include "engine/ui/UiMesh.h"

namespace vantor {

class Canvas;
class InputField;
class Modal;
class UiRenderer;

class UiSystem : public WorldSystem, public OverlayDrawer {
 public:
  explicit UiSystem(World& world);
  ~UiSystem() override;

  void AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  // Bottom first: camera and world canvases, then overlays, each by sort order.
  std::vector<Canvas*> DrawOrder() const;
  std::vector<Canvas*> HitOrder() const;

  // Fits every root canvas to the screen and lays out every rectangle.
  void LayoutAll();
  // The geometry of the current frame (also headless: for measuring and tests).
  const UiMesh& BuildMesh();
  UiHit Raycast(Vec2 screen) { return PointerRouter::Raycast(HitOrder(), screen, TopModal()); }

  void AddModal(Modal* modal);
  void RemoveModal(Modal* modal);
  // The shown screen drawn last, which takes the pointers and the keys; none when none is up.
  Modal* TopModal() const;

  PointerRouter& router() { return router_; }
  InputField* focused() const { return focused_.get(); }
  // Moves keyboard focus; the field losing it ends its edit (submitted or not).
  void SetFocus(InputField* field, bool submitted = false);

  void RoutePointers() override;
  void DrawOverlay(int framebufferWidth, int framebufferHeight) override;
  int overlayOrder() const override { return 100; }

 private:
  struct OrderKey {
    Canvas* canvas;
    uint64_t registration;
    bool overlay;
    int sortingOrder;
    bool operator==(const OrderKey&) const = default;
  };
  const std::vector<Canvas*>& Ordered() const;
  void OnPress(GameObject* pressed);

  World& world_;
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<Modal>> modals_;
  uint64_t nextRegistration_ = 1;
  PointerRouter router_;
  UiBatcher batcher_;
  UiMesh mesh_;
  std::unique_ptr<UiRenderer> renderer_;
  Ref<InputField> focused_;
  mutable std::vector<OrderKey> roots_, sortedFrom_;
  mutable std::vector<Canvas*> order_;
};

}  // namespace vantor
