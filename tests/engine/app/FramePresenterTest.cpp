// Frames are shown one update late: the swap of a presented frame waits for the next
// frame's drawing to start, and none is lost or shown twice whatever comes between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/app/FramePresenter.h"
#include "engine/core/Screen.h"
#include "engine/platform/GlWindow.h"
#include "engine/render/Camera.h"
#include "engine/render/GlRenderer.h"
#include "engine/render/RenderSystem.h"
#include "tests/support/TestWorld.h"

namespace vantor {
namespace {

TEST(FramePresenter, ShowsTheFirstFrameAtOnceAndEachLaterOneAsTheNextStartsDrawing) {
  if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display: run under xvfb-run";
  WindowSettings settings;
  settings.hidden = true;
  settings.vsync = false;
  std::string error;
  auto window = GlWindow::Open(settings, error);
  ASSERT_TRUE(window) << error;
  int w = 0, h = 0;
  window->DrawableSize(w, h);
  Screen::SetSize(w, h);
  testing::TestWorld tw;
  tw.Create("Camera")->AddComponent<Camera>();
  GlRenderer renderer;
  RenderSystem::Of(tw.world()).SetDevice(&renderer);
  {
    FramePresenter presenter(*window, renderer);
    tw.StepFrames(1);
    presenter.Present(w, h);
    EXPECT_EQ(presenter.framesShown(), 1) << "the first frame is on screen at once";
    EXPECT_FALSE(presenter.pending());

    tw.StepFrames(1);
    presenter.Present(w, h);
    EXPECT_TRUE(presenter.pending()) << "a later one waits for the next update";
    EXPECT_EQ(presenter.framesShown(), 1);
    tw.StepFrames(1);  // its drawing shows the frame before
    EXPECT_FALSE(presenter.pending());
    EXPECT_EQ(presenter.framesShown(), 2);

    presenter.Present(w, h);
    presenter.Present(w, h);  // nothing drawn between: the first is shown before the second is copied
    EXPECT_EQ(presenter.framesShown(), 3);
    EXPECT_TRUE(presenter.pending());
    presenter.ShowPending();
    EXPECT_EQ(presenter.framesShown(), 4);
    presenter.ShowPending();
    EXPECT_EQ(presenter.framesShown(), 4) << "shown once";
  }
  tw.StepFrames(1);  // the presenter is gone and so is its hook
  EXPECT_EQ(renderer.framesRendered(), 4);
  RenderSystem::Of(tw.world()).SetDevice(nullptr);
}

}  // namespace
}  // namespace vantor
