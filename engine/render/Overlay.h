#pragma once
// Drawing that goes on top of the 3D frame (the interface). The renderer calls every
// registered drawer after the scene's cameras and post effects, with a current GL
// context, in ascending order, in the state SetOverlayState() sets, which a drawer
// leaves as it found it: reading GL state back would make a threaded driver finish
// the whole frame first.
namespace vantor {

class OverlayDrawer {
 public:
  virtual ~OverlayDrawer() = default;
  // framebuffer size in pixels; called only when a window and GL context exist.
  virtual void DrawOverlay(int framebufferWidth, int framebufferHeight) = 0;
  virtual int overlayOrder() const { return 0; }
};

void RegisterOverlayDrawer(OverlayDrawer* drawer);
void UnregisterOverlayDrawer(OverlayDrawer* drawer);
// For the renderer: the drawers in order.
void ForEachOverlayDrawer(void (*visit)(OverlayDrawer&, void*), void* context);
// Depth test, depth writes, culling and scissor off; alpha blending on. Needs a current context.
void SetOverlayState();

}  // namespace vantor
