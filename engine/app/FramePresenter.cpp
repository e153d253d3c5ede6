#include "engine/app/FramePresenter.h"

#include <epoxy/gl.h>

#include "engine/platform/GlWindow.h"
#include "engine/render/GlRenderer.h"

namespace vantor {

FramePresenter::FramePresenter(GlWindow& window, GlRenderer& renderer) : window_(window), renderer_(renderer) {
  renderer_.SetBeforeFrame([this] { ShowPending(); });
}

FramePresenter::~FramePresenter() {
  renderer_.SetBeforeFrame(nullptr);
  ShowPending();
}

void FramePresenter::Present(int windowWidth, int windowHeight) {
  ShowPending();
  renderer_.BlitToWindow(windowWidth, windowHeight);
  if (shown_ == 0) {  // the start is timed to the first frame on screen
    window_.Swap();
    ++shown_;
    return;
  }
  glFlush();  // the driver starts on the rest of the frame now, not at the swap
  pending_ = true;
}

void FramePresenter::ShowPending() {
  if (!pending_) return;
  pending_ = false;
  window_.Swap();
  ++shown_;
}

}  // namespace vantor
