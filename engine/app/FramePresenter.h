#pragma once
// Shows drawn frames in a window one update late. Present() queues the copy into
// the window and a flush, and returns; the swap waits until the next frame is about
// to be drawn (the renderer's before-frame hook), so the next update runs while the
// driver's threads finish this frame instead of after them. The first frame is shown
// at once; a frame presented with none drawn since the one before shows that one
// first, so every presented frame is swapped exactly once and in order.
namespace vantor {

class GlRenderer;
class GlWindow;

class FramePresenter {
 public:
  // Both must outlive the presenter, which hooks itself into the renderer.
  FramePresenter(GlWindow& window, GlRenderer& renderer);
  // Shows what is pending.
  ~FramePresenter();
  FramePresenter(const FramePresenter&) = delete;
  FramePresenter& operator=(const FramePresenter&) = delete;

  void Present(int windowWidth, int windowHeight);
  // Swaps the frame presented last if it is not shown yet.
  void ShowPending();
  bool pending() const { return pending_; }
  int framesShown() const { return shown_; }

 private:
  GlWindow& window_;
  GlRenderer& renderer_;
  bool pending_ = false;
  int shown_ = 0;
};

}  // namespace vantor
