#pragma once
// The desktop backend: an SDL window with an OpenGL context, its events turned
// into input, the world's drawing attached to it, frames shown and saved.
// The platform must outlive the world it is attached to.
#include <exception>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Platform.h"
#include "engine/platform/SdlInput.h"

namespace vantor {

class FramePresenter;
class GlRenderer;
class GlWindow;

class WindowPlatform : public Platform {
 public:
  // Null, with the reason in error, when no window or GL context can be had.
  static std::unique_ptr<WindowPlatform> Create(const AppOptions& options, std::string& error);
  ~WindowPlatform() override;

  bool PumpEvents() override;
  void Present() override;
  bool headless() const override { return false; }
  void Attach(World& world) override;
  // The last presented frame.
  bool SaveScreenshot(const std::string& path) override;
  WindowSize windowSize() const override;
  WindowSize displaySize() const override;
  bool SetWindowSize(WindowSize size) override;
  void SimulateFocus(bool hasFocus) override;

  GlWindow& window() { return *window_; }
  GlRenderer& renderer() {
    FinishPreparing();
    return *renderer_;
  }

 private:
  WindowPlatform() = default;
  void UpdateSurface();
  // The renderer prepares its first frame's passes on a worker, holding the GL
  // context, while the caller builds its world; every use of GL waits for it here.
  void StartPreparing();
  void JoinPreparing();
  // Also throws what went wrong on the worker.
  void FinishPreparing();
  static void OnFullScreenRequest(bool on);

  std::unique_ptr<GlWindow> window_;
  std::unique_ptr<GlRenderer> renderer_;
  std::unique_ptr<FramePresenter> presenter_;  // made at the first present, once preparing is over
  SdlInput input_;
  World* world_ = nullptr;
  bool controllers_ = false;
  std::thread preparing_;
  std::exception_ptr prepareError_;
};

}  // namespace vantor
