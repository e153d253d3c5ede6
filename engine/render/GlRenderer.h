#pragma once
// Draws a RenderSystem's scene with OpenGL 3.3 core (only calls OpenGL ES 3.0
// also has): a sun shadow map, every camera in ascending depth into an off-screen
// picture, the post effects, then the overlays. The finished frame stays in its
// own framebuffer, so it can be shown and read back after the swap.
#include <epoxy/gl.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/GlMeshCache.h"
#include "engine/render/GlProgram.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/ShaderKind.h"
#include "engine/render/ShadowBox.h"

namespace vantor {

class Camera;

class GlRenderer : public RenderDevice {
 public:
  // Needs a current GL context. Throws std::runtime_error when a program fails to build.
  explicit GlRenderer(bool gles = false);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Draws at the size of Screen::width x Screen::height.
  void RenderFrame(RenderSystem& scene) override;
  // Called as each frame's drawing starts, before any GL call of it.
  void SetBeforeFrame(std::function<void()> hook) { beforeFrame_ = std::move(hook); }
  // Makes the off-screen pictures for frames of this size and runs the passes that do
  // not depend on the scene once, so the driver has built their code before the first
  // frame. Nothing prepared here is shown.
  void Prepare(int width, int height);
  // Copies the finished frame into the window's framebuffer.
  void BlitToWindow(int windowWidth, int windowHeight) const;
  // The finished frame as RGBA rows, top row first. False before the first frame.
  bool ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const;

  int framesRendered() const { return frames_; }
  int lastDrawCalls() const { return drawCalls_; }
  // How often the depth of what stands still was drawn into its kept shadow map.
  int stillShadowDraws() const { return stillShadowDraws_; }

 private:
  struct ColorTarget {
    GLuint fbo = 0, texture = 0;
  };
  // One lit mesh copy: where it stands and the material values that vary per car.
  struct LitInstance {
    Mat4 model;
    glm::mat3 normalMatrix;
    Vec4 color, emission, damageColor;
    Vec2 glossDamage;
  };
  // Items that share a mesh (and for lit ones, whether they take shadows), drawn in
  // one instanced call: batchItems_[first, first + count).
  struct Batch {
    const DrawItem* item = nullptr;  // the first, for its mesh and flags
    int first = 0, count = 0;
  };
  void EnsureTargets(int width, int height);
  void CopyToWindow(int windowWidth, int windowHeight) const;
  void FreeTargets();
  void EnsureShadowMap(int resolution);
  void RenderShadowMap(RenderSystem& scene);
  void DrawShadowCasters(GLuint fbo, const std::vector<DrawItem>& casters, bool clear = true);
  static uint64_t StillSignature(const std::vector<DrawItem>& casters);
  void DrawCamera(RenderSystem& scene, const Camera& camera, GLuint targetFbo);
  void DrawOpaque(const std::vector<DrawItem>& items, const Camera& camera);
  void DrawTransparent(const std::vector<DrawItem>& items, const Camera& camera);
  void DrawUniformPlaced(const DrawItem& item, const GlProgram& program);
  // Groups `items` by mesh (and shadow receiving), keeping the order in which each
  // mesh is first met; `take` picks the items that are batched.
  template <class Take>
  void GroupByMesh(const std::vector<DrawItem>& items, Take take);
  void UploadInstances(const void* data, size_t bytes);
  void BindInstances(GLuint vao, size_t firstByte, bool lit) const;
  LitInstance LitInstanceOf(const DrawItem& item) const;
  void DrawOutlines(const std::vector<DrawItem>& items);
  void DrawOutline(const DrawItem& item, const GlMeshCache::GpuMesh& gpu, float width, const Vec4& color);
  void DrawEffects(const DrawList& list);
  void ApplyPost(const struct PostProcessSettings& settings);
  void SetBlend(BlendMode mode) const;
  void SetMaterialUniforms(const GlProgram& program, const DrawItem& item) const;
  Vec4 PropertyValue(const DrawItem& item, int id, const Vec4& fallback) const;
  void SetFrameUniforms(const GlProgram& program, const Camera& camera) const;
  void SetFadeUniforms(const GlProgram& p, const Camera& camera) const;
  const GlProgram& ProgramFor(ShaderKind kind) const;

  void ClearRound(const Camera& camera, GLint x, GLint y, GLsizei w, GLsizei h);

  std::unique_ptr<GlProgram> lit_, unlit_, outline_, shadow_, bubble_, effect_, post_, postChromatic_, ellipse_, windowCopy_;
  GlMeshCache meshes_;
  ColorTarget scene_, final_, copy_;
  GLuint depth_ = 0;
  GLuint shadowFbo_ = 0, shadowTexture_ = 0;
  GLuint stillShadowFbo_ = 0, stillShadowDepth_ = 0;  // the depth of what stands still
  int shadowResolution_ = 0;
  ShadowBox shadowBox_;
  uint64_t stillSignature_ = 0;
  int stillShadowDraws_ = 0;
  GLuint effectVao_ = 0, effectVbo_ = 0, effectIbo_ = 0;
  GLuint emptyVao_ = 0;
  GLuint instanceVbo_ = 0;
  std::vector<Batch> batches_;
  std::unordered_map<uintptr_t, int> batchIndex_;  // mesh address * 2 + receives shadows -> batch
  std::vector<const DrawItem*> batchItems_;
  std::vector<Mat4> shadowInstances_;
  std::vector<LitInstance> litInstances_;
  int width_ = 0, height_ = 0;
  std::function<void()> beforeFrame_;
  int frames_ = 0;
  int drawCalls_ = 0;
  bool shadowsOn_ = false;
  Mat4 lightViewProjection_{1.0f};
  Vec4 shadowParams_{0.0f};
  Mat4 viewProjection_{1.0f};
  DrawList list_;
  std::vector<DrawItem> casters_, stillCasters_;  // moving and still casters of this frame
  std::vector<RenderSystem::ShadowView> views_;
  std::vector<int> propertyIds_[3];
};

}  // namespace vantor
