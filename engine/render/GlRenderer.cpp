/*
 * Draws a frame off screen: RenderFrame fills the sun's shadow map, draws the cameras, applies
 * post effects and overlays, and leaves the picture in final_, which CopyToWindow paints to the
 * window and ReadFrame reads back. DrawCamera gets a draw list from the scene and passes it
 * through DrawOpaque, DrawTransparent and DrawEffects. The batch lists and the instance buffer are
 * scratch space shared by the passes, so one pass must issue its draws before the next refills
 * them. The matrices and shadow parameters are members too, set before the uniforms that read
 * them. Methods also lean on GL state left by their callers, which SetDefaultState brings back to
 * a known point.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <span>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GlBufferWrite.h"
#include "engine/render/GlTexture.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/Overlay.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/ShaderSources.h"

namespace vantor {
namespace {

// Apart from unit 0, which the post and copy passes rebind, so these two textures stay bound
// through a camera's draws.
constexpr GLint kShadowUnit = 1;
constexpr GLint kSceneCopyUnit = 2;
// Has to match EffectVertex, whose size measures the upload in DrawEffects.
constexpr int kEffectFloats = 9;  // position 3, colour 4, uv 2

Vec3 ToVec3(const Color& c, float scale = 1.0f) { return Vec3(c.r, c.g, c.b) * scale; }

// Leaves the stencil test alone on purpose of order: DrawCamera calls this after ClearRound, and
// the round mask must survive it.
void SetDefaultState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // clockwise fronts in the left-handed world stay clockwise on screen
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
}

}  // namespace

// Needs a current GL context, as it compiles every program and creates the fixed buffers.
GlRenderer::GlRenderer(bool gles) {
  std::string header = shaders::Header(gles);
  lit_ = std::make_unique<GlProgram>(header, shaders::kLitInstancedVertex, shaders::kLitFragment, "lit");
  unlit_ = std::make_unique<GlProgram>(header, shaders::kLitVertex, shaders::kUnlitFragment, "unlit");
  outline_ = std::make_unique<GlProgram>(header, shaders::kOutlineVertex, shaders::kOutlineFragment, "outline");
  shadow_ = std::make_unique<GlProgram>(header, shaders::kShadowVertex, shaders::kShadowFragment, "shadow");
  bubble_ = std::make_unique<GlProgram>(header, shaders::kBubbleVertex, shaders::kBubbleFragment, "bubble");
  effect_ = std::make_unique<GlProgram>(header, shaders::kEffectVertex, shaders::kEffectFragment, "effect");
  post_ = std::make_unique<GlProgram>(header, shaders::kFullscreenVertex, shaders::kPostFragment, "post");
  // Same sources as post_; the define goes at the end of the header, ahead of the shader text that
  // tests it.
  postChromatic_ = std::make_unique<GlProgram>(header + "#define VANTOR_CHROMATIC\n", shaders::kFullscreenVertex,
                                               shaders::kPostFragment, "post with chromatic aberration");
  ellipse_ = std::make_unique<GlProgram>(header, shaders::kFullscreenVertex, shaders::kEllipseFragment, "ellipse");
  windowCopy_ = std::make_unique<GlProgram>(header, shaders::kFullscreenVertex, shaders::kCopyFragment, "window copy");
  // Sampler units are stored in the program, so setting them once here is enough, but each program
  // must be in use while it is set.
  lit_->Use();
  lit_->Set("uShadowMap", kShadowUnit);
  bubble_->Use();
  bubble_->Set("uSceneColor", kSceneCopyUnit);
  for (const GlProgram* post : {post_.get(), postChromatic_.get(), windowCopy_.get()}) {
    post->Use();
    post->Set("uSource", 0);
  }
  glUseProgram(0);
  // The ids are kept in the order of ShaderProperties(kind), which lets SetMaterialUniforms walk
  // both lists with one index.
  for (ShaderKind kind : {ShaderKind::Lit, ShaderKind::Unlit, ShaderKind::Bubble})
    for (const ShaderPropertyInfo& p : ShaderProperties(kind))
      propertyIds_[static_cast<int>(kind)].push_back(ShaderPropertyId(p.name));

  glGenVertexArrays(1, &effectVao_);
  glGenBuffers(1, &effectVbo_);
  glGenBuffers(1, &effectIbo_);
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIbo_);
  // 9 floats make 36 bytes a vertex, with position at byte 0, colour at 12 and uv at 28.
  const GLsizei stride = kEffectFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(7 * sizeof(float)));
  // Holds no attributes. The core profile refuses to draw without a vertex array bound, even when
  // no vertex data is read.
  glGenVertexArrays(1, &emptyVao_);
  glBindVertexArray(0);
  glGenBuffers(1, &instanceVbo_);
  // DrawCamera binds the shadow texture even when shadows are off, so one texel must exist before
  // any real map is made.
  EnsureShadowMap(1);
}

// Programs and cached meshes are freed by their own destructors after this body, so the context
// has to stay current until those are done.
GlRenderer::~GlRenderer() {
  FreeTargets();
  glDeleteFramebuffers(1, &shadowFbo_);
  glDeleteTextures(1, &shadowTexture_);
  glDeleteFramebuffers(1, &stillShadowFbo_);
  glDeleteRenderbuffers(1, &stillShadowDepth_);
  glDeleteVertexArrays(1, &effectVao_);
  glDeleteVertexArrays(1, &emptyVao_);
  glDeleteBuffers(1, &effectVbo_);
  glDeleteBuffers(1, &effectIbo_);
  glDeleteBuffers(1, &instanceVbo_);
}

// GL ignores deletion of handle 0, so this also works before any target exists. The handles are
// zeroed so EnsureTargets can tell that nothing is left.
void GlRenderer::FreeTargets() {
  for (ColorTarget* t : {&scene_, &final_, &copy_}) {
    glDeleteFramebuffers(1, &t->fbo);
    glDeleteTextures(1, &t->texture);
    *t = {};
  }
  glDeleteRenderbuffers(1, &depth_);
  depth_ = 0;
}

void GlRenderer::EnsureTargets(int width, int height) {
  // The size alone is not enough: it says nothing about whether the targets were ever made, so the
  // framebuffer handle is tested as well.
  if (width == width_ && height == height_ && final_.fbo) return;
  FreeTargets();
  width_ = width;
  height_ = height;
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  // Stencil for cameras with a round viewport.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  // The scene and final targets share one depth buffer, so cameras drawn after the post pass still
  // meet the depth left by the earlier ones. The copy takes colour alone.
  for (ColorTarget* t : {&scene_, &final_, &copy_}) {
    t->texture = MakeColorTexture(width, height);
    glGenFramebuffers(1, &t->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t->fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t->texture, 0);
    // The scene may be drawn straight into the final picture when no post effect is on.
    if (t != &copy_) glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
      throw std::runtime_error("the off-screen framebuffer is incomplete");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Does nothing while the resolution stays the same. Otherwise the texture is replaced and the
// framebuffers are kept and given the new storage.
void GlRenderer::EnsureShadowMap(int resolution) {
  if (resolution == shadowResolution_) return;
  if (!shadowFbo_) glGenFramebuffers(1, &shadowFbo_);
  if (shadowTexture_) glDeleteTextures(1, &shadowTexture_);
  glGenTextures(1, &shadowTexture_);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // 16 bits resolve the light's depth range finely enough and halve the map, which a
  // software rasteriser keeps in the process's own memory.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution, resolution, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Sampling returns the result of a depth comparison instead of the stored depth, and linear
  // filtering can then blend neighbouring results into a softer edge.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
  // There is no colour attachment, and some GL versions call the framebuffer incomplete unless
  // drawing and reading colour are both switched off.
  GLenum none = GL_NONE;
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  // Only ever copied from, so a buffer of the same format rather than a texture.
  if (!stillShadowFbo_) glGenFramebuffers(1, &stillShadowFbo_);
  if (!stillShadowDepth_) glGenRenderbuffers(1, &stillShadowDepth_);
  glBindRenderbuffer(GL_RENDERBUFFER, stillShadowDepth_);
  // A depth blit requires equal formats, so this must change together with the shadow texture's
  // format.
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT16, resolution, resolution);
  glBindFramebuffer(GL_FRAMEBUFFER, stillShadowFbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, stillShadowDepth_);
  glDrawBuffers(1, &none);
  glReadBuffer(GL_NONE);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  shadowResolution_ = resolution;
  // The new buffers hold no casters yet, so the old box is dropped with them; RenderShadowMap
  // redraws the still casters when Fit reports a new box.
  shadowBox_.Invalidate();
}

// The order carries meaning: shadows before the cameras that sample them, post effects before the
// cameras that opt out, overlays next, and overInterface cameras last so they land on top.
void GlRenderer::RenderFrame(RenderSystem& scene) {
  if (beforeFrame_) beforeFrame_();
  // At least one pixel each way, since a window can shrink to nothing and empty targets cannot be
  // drawn to.
  int width = std::max(Screen::width, 1), height = std::max(Screen::height, 1);
  EnsureTargets(width, height);
  // Frees the buffers of dead meshes on frames 0, 120, 240 and so on, rather than searching the
  // whole cache every frame.
  if (frames_ % 120 == 0) meshes_.Sweep();
  drawCalls_ = 0;
  // Must come before the clear below, which obeys the depth mask and the scissor test.
  SetDefaultState();

  RenderShadowMap(scene);
  PostProcessSettings post = scene.postProcess();
  // With neutral settings the scene goes straight into the final target and the post pass is
  // skipped.
  bool usePost = !post.neutral();
  GLuint sceneFbo = usePost ? scene_.fbo : final_.fbo;
  glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  // Clears the whole target, because the cameras' rectangles may leave parts of it uncovered.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  // Cameras that opt out of post effects (a minimap, an interface view) draw over the
  // processed picture, so a hit flash or a mood never bends them.
  const std::vector<Camera*> cameras = scene.camerasByDepth();
  // Without post effects, every camera not over the interface draws here in depth order. With
  // them, those that opted out wait for the second loop.
  for (Camera* camera : cameras)
    if (!camera->overInterface && (!usePost || camera->postProcessing)) DrawCamera(scene, *camera, sceneFbo);
  if (usePost) {
    ApplyPost(post);
    for (Camera* camera : cameras)
      if (!camera->overInterface && !camera->postProcessing) DrawCamera(scene, *camera, final_.fbo);
  }

  glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
  // A camera leaves its own rectangle as the viewport, so the full size is set again for the
  // overlays.
  glViewport(0, 0, width, height);
  SetOverlayState();
  struct Size {
    int w, h;
  } size{width, height};
  // The lambda captures nothing and receives the size through the context pointer, so `size` only
  // has to live until this call returns.
  ForEachOverlayDrawer([](OverlayDrawer& d, void* ctx) {
    auto* s = static_cast<Size*>(ctx);
    d.DrawOverlay(s->w, s->h);
  }, &size);
  for (Camera* camera : cameras)
    if (camera->overInterface) DrawCamera(scene, *camera, final_.fbo);
  glBindVertexArray(0);
  glUseProgram(0);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // Counted after the frame is complete; BlitToWindow and ReadFrame take 0 to mean there is no
  // picture yet.
  ++frames_;
}

void GlRenderer::RenderShadowMap(RenderSystem& scene) {
  // Stays false on the early return below, and the shaders then receive zeros for uShadow instead
  // of the parameters of an old map.
  shadowsOn_ = false;
  const QualityLevel& quality = QualitySettings::current();
  const Light* sun = scene.lights().empty() ? nullptr : scene.lights().front();
  Camera* view = Camera::main();
  if (!sun || sun->shadows == LightShadows::None || quality.shadowResolution <= 0 || !view) return;
  EnsureShadowMap(quality.shadowResolution);

  // A sphere around the part of the view that gets shadows; the light looks at it.
  float nearD = view->nearClipPlane, farD = std::min(view->farClipPlane, sun->shadowDistance);
  Vec3 eye = view->transform().position();
  Quat rot = view->transform().rotation();
  Vec3 corners[8];
  int k = 0;
  for (float d : {nearD, farD}) {
    // Half the view's height at distance d: a 60 degree field of view at d = 10 gives 10 *
    // tan(30°), about 5.77. An orthographic view is equally tall at both distances.
    float halfH = view->orthographic ? view->orthographicSize : d * std::tan(view->fieldOfView * math::kDeg2Rad * 0.5f);
    float halfW = halfH * view->aspect();
    // Fills four corners at the near distance and then four at the far one, looking along +z, for
    // eight in all.
    for (float sx : {-1.0f, 1.0f})
      for (float sy : {-1.0f, 1.0f}) corners[k++] = eye + rot * Vec3(sx * halfW, sy * halfH, d);
  }
  Vec3 center(0.0f);
  for (const Vec3& c : corners) center += c / 8.0f;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::distance(c, center));
  // Rounded up to a whole unit so that small changes mostly leave the box size alone: 23.2 and
  // 23.7 both become 24.
  radius = std::ceil(radius);

  Vec3 dir = math::Normalize(sun->direction());
  // A direction that does not come out near unit length is no use for aiming the light, so it
  // shines straight down instead.
  if (glm::length(dir) < 0.5f) dir = Vec3(0, -1, 0);
  const bool newBox = shadowBox_.Fit(center, radius, dir, shadowResolution_);
  lightViewProjection_ = shadowBox_.viewProjection();

  // What stands still keeps its depth in a map of its own, drawn again only for a new
  // box or when it changed; each frame starts from a copy of it.
  scene.CollectShadowCasters(lightViewProjection_, casters_);
  // Splits the casters in two: static geometry is copied to stillCasters_ and then erased from
  // casters_, which is left with what may move.
  stillCasters_.clear();
  for (const DrawItem& item : casters_)
    if (item.staticGeometry) stillCasters_.push_back(item);
  std::erase_if(casters_, [](const DrawItem& item) { return item.staticGeometry; });
  const uint64_t still = StillSignature(stillCasters_);
  glDisable(GL_CULL_FACE);  // thin panels cast shadows from both sides
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the light, more on steep slopes, so lit surfaces do not
  // shadow themselves through rounding.
  glPolygonOffset(2.0f, 4.0f);
  shadow_->Use();
  shadow_->Set("uLightViewProj", lightViewProjection_);
  // The still map remains valid only for the same box and the same casters. While both hold, a
  // frame pays for one copy instead of redrawing them.
  if (newBox || still != stillSignature_) {
    DrawShadowCasters(stillShadowFbo_, stillCasters_);
    stillSignature_ = still;
    ++stillShadowDraws_;
  }
  // The copy overwrites every texel of the shadow map, so it needs no clear. Depth can only be
  // blitted with GL_NEAREST.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, stillShadowFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, shadowFbo_);
  glBlitFramebuffer(0, 0, shadowResolution_, shadowResolution_, 0, 0, shadowResolution_, shadowResolution_,
                    GL_DEPTH_BUFFER_BIT, GL_NEAREST);

  // Only the moving casters are thinned out by what the cameras see. The still map is reused
  // across frames, so it cannot depend on the views of one of them.
  views_.clear();
  for (const Camera* camera : scene.cameras())
    views_.push_back({camera->projectionMatrix() * camera->viewMatrix(), camera->cullingMask});
  scene.DropCastersUnseen(views_, dir, casters_);
  // Passing false keeps the still depth just copied in; a clear here would lose those shadows.
  DrawShadowCasters(shadowFbo_, casters_, false);
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glEnable(GL_CULL_FACE);
  // Set last, when the map is complete and the cameras may sample it.
  shadowsOn_ = true;
  float strength = math::Clamp01(sun->shadowStrength);
  // In order: strength, the size of one texel as a fraction of the map (1/2048 for 2048 texels),
  // the tap count, which is 1 unless shadows are soft, and a constant 1.
  shadowParams_ = {strength, 1.0f / static_cast<float>(shadowResolution_),
                   sun->shadows == LightShadows::Soft ? static_cast<float>(quality.shadowTaps) : 1.0f, 1.0f};
}

// Into `fbo` (cleared first unless told not to), with the shadow program and state set.
void GlRenderer::DrawShadowCasters(GLuint fbo, const std::vector<DrawItem>& casters, bool clear) {
  glBindFramebuffer(GL_FRAMEBUFFER, fbo);
  glViewport(0, 0, shadowResolution_, shadowResolution_);
  if (clear) glClear(GL_DEPTH_BUFFER_BIT);
  // Takes every item. The grouping still splits a mesh by receiveShadows, so one mesh can need two
  // draws here.
  GroupByMesh(casters, [](const DrawItem&) { return true; });
  shadowInstances_.clear();
  // Rows follow batchItems_, which makes a batch's `first` its row number in the instance buffer.
  for (const DrawItem* item : batchItems_) shadowInstances_.push_back(item->model);
  UploadInstances(shadowInstances_.data(), shadowInstances_.size() * sizeof(Mat4));
  for (const Batch& b : batches_) {
    const auto& gpu = meshes_.Get(b.item->mesh);
    // The start is a byte offset: a batch beginning at row 5 starts at 5 * 64 = 320.
    BindInstances(gpu.shadowVao, static_cast<size_t>(b.first) * sizeof(Mat4), false);
    glDrawElementsInstanced(GL_TRIANGLES, gpu.shadowIndexCount, GL_UNSIGNED_INT, nullptr, b.count);
    ++drawCalls_;
  }
}

// Changes when anything that stands still and casts is added, removed, reshaped or moved.
uint64_t GlRenderer::StillSignature(const std::vector<DrawItem>& casters) {
  uint64_t hash = 1469598103934665603ull;
  // Each byte is folded into the running value, so order counts too: the same casters listed
  // differently normally give another signature and a redraw.
  auto mix = [&hash](const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) hash = (hash ^ p[i]) * 1099511628211ull;
  };
  for (const DrawItem& item : casters) {
    const Mesh* mesh = item.mesh.get();
    const uint64_t version = item.mesh->version();
    // Hashes the mesh's address, not its contents; a change of shape shows through the version
    // mixed in next.
    mix(&mesh, sizeof(mesh));
    mix(&version, sizeof(version));
    mix(&item.model, sizeof(item.model));
  }
  const size_t count = casters.size();
  mix(&count, sizeof(count));
  return hash;
}

const GlProgram& GlRenderer::ProgramFor(ShaderKind kind) const {
  // Lit is also what a value outside these cases ends up with.
  switch (kind) {
    case ShaderKind::Unlit: return *unlit_;
    case ShaderKind::Bubble: return *bubble_;
    case ShaderKind::Lit: break;
  }
  return *lit_;
}

// The program must be in use and viewProjection_ must already belong to this camera. One list
// serves programs with different uniforms, because those a program lacks resolve to -1 and are
// ignored.
void GlRenderer::SetFrameUniforms(const GlProgram& p, const Camera& camera) const {
  p.Set("uViewProj", viewProjection_);
  p.Set("uCameraPos", camera.transform().position());
  p.Set("uScreenSize", Vec2(static_cast<float>(width_), static_cast<float>(height_)));
  p.Set("uFog", Vec4(RenderSettings::fogStartDistance, RenderSettings::fogEndDistance,
                     RenderSettings::fog ? 1.0f : 0.0f, 0.0f));
  p.Set("uFogColor", ToVec3(RenderSettings::fogColor));
  p.Set("uAmbient", ToVec3(RenderSettings::ambientLight));
  p.Set("uLightViewProj", lightViewProjection_);
  p.Set("uShadow", shadowsOn_ ? shadowParams_ : Vec4(0.0f));
  const Light* sun = Light::sun();
  // Points towards the sun, hence the minus sign. Without a sun the direction is up and the colour
  // black, which adds no light.
  p.Set("uSunDir", sun ? -math::Normalize(sun->direction()) : Vec3(0, 1, 0));
  p.Set("uSunColor", sun ? ToVec3(sun->color, sun->intensity) : Vec3(0.0f));
  SetFadeUniforms(p, camera);
}

void GlRenderer::SetFadeUniforms(const GlProgram& p, const Camera& camera) const {
  // Volumes beyond kMaxFadeVolumes are dropped, as the arrays here have no room for them.
  const size_t count = std::min(camera.fadeVolumes.size(), static_cast<size_t>(kMaxFadeVolumes));
  std::array<Mat4, kMaxFadeVolumes> boxes;
  std::array<float, kMaxFadeVolumes> opacity;
  for (size_t i = 0; i < count; ++i) {
    boxes[i] = camera.fadeVolumes[i].worldToBox;
    opacity[i] = math::Clamp01(camera.fadeVolumes[i].opacity);
  }
  p.Set("uFadeCount", static_cast<int>(count));
  // Sends the filled entries alone. With none the span is empty and nothing is written, so
  // uFadeCount is what tells the shader that old values do not count.
  p.Set("uFadeBox[0]", std::span<const Mat4>(boxes.data(), count));
  p.Set("uFadeOpacity[0]", std::span<const float>(opacity.data(), count));
}

// The item's own block wins over its material, and the material over the fallback.
Vec4 GlRenderer::PropertyValue(const DrawItem& item, int id, const Vec4& fallback) const {
  if (item.block)
    if (const Vec4* v = item.block->Find(id)) return *v;
  if (const Vec4* v = item.material->values().Find(id)) return *v;
  return fallback;
}

void GlRenderer::SetMaterialUniforms(const GlProgram& program, const DrawItem& item) const {
  ShaderKind kind = item.material->shader();
  auto props = ShaderProperties(kind);
  // Needs the item's program in use; ids[i] and props[i] describe the same property.
  const auto& ids = propertyIds_[static_cast<int>(kind)];
  for (size_t i = 0; i < props.size(); ++i)
    program.SetProperty(props[i].name, PropertyValue(item, ids[i], props[i].defaultValue));
}

// The alpha factors (zero, one) keep the target's alpha in both modes. For a colour of 0.8 at
// alpha 0.5 over 0.3, additive gives 0.4 + 0.3 = 0.7 and plain blending gives 0.4 + 0.15 = 0.55.
void GlRenderer::SetBlend(BlendMode mode) const {
  if (mode == BlendMode::Opaque) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  if (mode == BlendMode::Additive)
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  else
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
}

void GlRenderer::DrawCamera(RenderSystem& scene, const Camera& camera, GLuint targetFbo) {
  Rect r = camera.pixelRect();
  auto x = static_cast<GLint>(std::lround(r.x)), y = static_cast<GLint>(std::lround(r.y));
  auto w = static_cast<GLsizei>(std::lround(r.width)), h = static_cast<GLsizei>(std::lround(r.height));
  // A rectangle that rounds to nothing has no pixels to draw.
  if (w <= 0 || h <= 0) return;
  glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
  glViewport(x, y, w, h);
  // glClear ignores the viewport, so the scissor is what keeps the clear inside this camera's
  // rectangle.
  glEnable(GL_SCISSOR_TEST);
  glScissor(x, y, w, h);
  // With depth writes off the depth clear would have no effect.
  glDepthMask(GL_TRUE);
  if (camera.roundViewport) {
    ClearRound(camera, x, y, w, h);
  } else {
    const Color& bg = camera.backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, 1.0f);
    if (camera.clearFlags == CameraClearFlags::SolidColor) glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera.clearFlags == CameraClearFlags::Depth) glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);

  // Kept in a member because the uniform, outline and effect code below reads it for this camera.
  viewProjection_ = camera.projectionMatrix() * camera.viewMatrix();
  scene.BuildDrawList(camera, list_);
  glActiveTexture(GL_TEXTURE0 + kShadowUnit);
  glBindTexture(GL_TEXTURE_2D, shadowTexture_);
  // Back to unit 0, so that later binds do not replace the shadow map.
  glActiveTexture(GL_TEXTURE0);

  // ClearRound leaves culling off, so the state is set again before drawing; its stencil test
  // stays on.
  SetDefaultState();
  DrawOpaque(list_.opaque, camera);
  if (list_.needsSceneCopy) {
    // Bubbles bend the picture behind them: keep a copy of it before they draw.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, targetFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, copy_.fbo);
    // Copies the full target, which works because the scissor, obeyed by blits, is already off.
    // Taken after the opaque pass, so it holds no transparent items of this camera.
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    glActiveTexture(GL_TEXTURE0 + kSceneCopyUnit);
    glBindTexture(GL_TEXTURE_2D, copy_.texture);
    glActiveTexture(GL_TEXTURE0);
  }
  // Transparent items are tested against depth but do not write it, otherwise one layer could hide
  // another drawn after it.
  glDepthMask(GL_FALSE);
  DrawTransparent(list_.transparent, camera);
  DrawEffects(list_);
  glDepthMask(GL_TRUE);
  // Ends the round mask, which would otherwise cut into the next camera's picture.
  glDisable(GL_STENCIL_TEST);
  SetDefaultState();
}

// Marks the ellipse in the stencil (painting it with the background when the
// camera clears) and lets the camera's drawing through only there.
void GlRenderer::ClearRound(const Camera& camera, GLint x, GLint y, GLsizei w, GLsizei h) {
  // A previous round camera left the stencil mask at 0, and the clear below would then change
  // nothing.
  glStencilMask(0xff);
  glClearStencil(0);
  // Colour is not cleared here, as that would fill the whole rectangle and not just the ellipse.
  // CameraClearFlags::Nothing keeps the depth as well.
  glClear(camera.clearFlags == CameraClearFlags::Nothing ? GL_STENCIL_BUFFER_BIT
                                                         : GL_STENCIL_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glEnable(GL_STENCIL_TEST);
  glStencilFunc(GL_ALWAYS, 1, 0xff);
  // Writes 1 wherever the ellipse shader's fragments land; with the depth test off none are lost
  // to older depth.
  glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  const bool paint = camera.clearFlags == CameraClearFlags::SolidColor;
  // Unless the camera clears to a solid colour, the ellipse marks the stencil without touching the
  // picture.
  glColorMask(paint, paint, paint, paint);
  ellipse_->Use();
  ellipse_->Set("uRect", Vec4(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h)));
  const Color& bg = camera.backgroundColor;
  ellipse_->Set("uColor", Vec4(bg.r, bg.g, bg.b, 1.0f));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  ++drawCalls_;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // From here on drawing passes only where the stencil is 1, and the zero mask stops it from
  // altering the marks.
  glStencilFunc(GL_EQUAL, 1, 0xff);
  glStencilMask(0);
  glEnable(GL_DEPTH_TEST);
}

// Groups items in two passes, like a counting sort: the first counts each batch, the second places
// pointers. For meshes A, B, A the counts are 2 and 1, the starts 0 and 2, and batchItems_ ends as
// A, A, B. The pointers lead into `items`, which must stay unchanged until the batches are drawn.
template <class Take>
void GlRenderer::GroupByMesh(const std::vector<DrawItem>& items, Take take) {
  batchIndex_.clear();
  batches_.clear();
  // -1 marks items that `take` refused, so the second pass skips them.
  std::vector<int> batchOf(items.size(), -1);
  for (size_t i = 0; i < items.size(); ++i) {
    if (!take(items[i])) continue;
    // Doubling the address leaves the lowest bit free for the shadow flag, so one mesh gives
    // separate batches with and without received shadows.
    uintptr_t key = reinterpret_cast<uintptr_t>(items[i].mesh.get()) * 2 + (items[i].receiveShadows ? 1 : 0);
    auto [it, added] = batchIndex_.try_emplace(key, static_cast<int>(batches_.size()));
    // The first item found stands for the batch and supplies its mesh and flag when drawing.
    if (added) batches_.push_back({&items[i], 0, 0});
    ++batches_[static_cast<size_t>(it->second)].count;
    batchOf[i] = it->second;
  }
  int first = 0;
  for (Batch& b : batches_) {
    b.first = first;
    first += b.count;
    // Reset to serve as the write position in the second pass, which counts it up to the same
    // total again.
    b.count = 0;
  }
  batchItems_.resize(static_cast<size_t>(first));
  for (size_t i = 0; i < items.size(); ++i) {
    if (batchOf[i] < 0) continue;
    Batch& b = batches_[static_cast<size_t>(batchOf[i])];
    batchItems_[static_cast<size_t>(b.first + b.count++)] = &items[i];
  }
}

void GlRenderer::UploadInstances(const void* data, size_t bytes) {
  // Bound first, because ReplaceBuffer is told a target and not which buffer to fill.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  ReplaceBuffer(GL_ARRAY_BUFFER, data, bytes);
}

// Points the instance attributes of a mesh's vertex array at rows of the instance buffer.
void GlRenderer::BindInstances(GLuint vao, size_t firstByte, bool lit) const {
  glBindVertexArray(vao);
  // glVertexAttribPointer captures the buffer bound at that moment, so the instance buffer must be
  // bound after the mesh's vertex array was filled from another one.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const GLsizei stride = lit ? sizeof(LitInstance) : sizeof(Mat4);
  auto attribute = [&](GLuint location, GLint floats, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, floats, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(firstByte + offset));
    // A divisor of 1 moves to the next row once per instance instead of once per vertex.
    glVertexAttribDivisor(location, 1);
  };
  const size_t model = lit ? offsetof(LitInstance, model) : 0;
  // A matrix takes one location per column, so the model fills 5 to 8, above the mesh's own 0 to
  // 4.
  for (GLuint c = 0; c < 4; ++c) attribute(5 + c, 4, model + c * sizeof(Vec4));
  // The shadow pass uploads bare matrices, so there is nothing more to point at.
  if (!lit) return;
  for (GLuint c = 0; c < 3; ++c) attribute(9 + c, 3, offsetof(LitInstance, normalMatrix) + c * sizeof(glm::vec3));
  attribute(12, 4, offsetof(LitInstance, color));
  attribute(13, 4, offsetof(LitInstance, emission));
  attribute(14, 4, offsetof(LitInstance, damageColor));
  attribute(15, 2, offsetof(LitInstance, glossDamage));
}

GlRenderer::LitInstance GlRenderer::LitInstanceOf(const DrawItem& item) const {
  struct Property {
    int id;
    Vec4 fallback;
  };
  // The lookup result is dereferenced unchecked, so each name must be a property of the lit
  // shader.
  auto property = [](const char* name) {
    return Property{ShaderPropertyId(name), FindShaderProperty(ShaderKind::Lit, name)->defaultValue};
  };
  // Static, so names are resolved on the first call and not for every item.
  static const Property color = property("_Color"), emission = property("_EmissionColor"),
                        gloss = property("_Glossiness"), damage = property("_DamageOutline"),
                        damageColor = property("_DamageOutlineColor");
  auto value = [&](const Property& p) { return PropertyValue(item, p.id, p.fallback); };
  // Values are listed in the order of LitInstance's fields. The inverse transpose keeps normals
  // upright on uneven scale: a model stretched by 2 along x scales the normal's x by 0.5.
  return {item.model,
          glm::transpose(glm::inverse(glm::mat3(item.model))),
          value(color),
          value(emission),
          value(damageColor),
          Vec2(value(gloss).x, value(damage).x)};
}

// The caller must have put `program` in use and set its frame uniforms; only the item's own values
// are written here.
void GlRenderer::DrawUniformPlaced(const DrawItem& item, const GlProgram& program) {
  const auto& gpu = meshes_.Get(item.mesh);
  program.Set("uModel", item.model);
  program.Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
  SetMaterialUniforms(program, item);
  glBindVertexArray(gpu.vao);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  ++drawCalls_;
}

// Lit meshes go in one instanced draw per mesh (the order of first sight keeps the
// batches roughly near to far), then the other opaque items, then the outlines.
void GlRenderer::DrawOpaque(const std::vector<DrawItem>& items, const Camera& camera) {
  auto isLit = [](const DrawItem& item) { return item.material->shader() == ShaderKind::Lit; };
  GroupByMesh(items, isLit);
  litInstances_.clear();
  // One row per item in batch order, so a batch's rows lie side by side and a single draw covers
  // them.
  for (const DrawItem* item : batchItems_) litInstances_.push_back(LitInstanceOf(*item));
  if (!batches_.empty()) {
    UploadInstances(litInstances_.data(), litInstances_.size() * sizeof(LitInstance));
    lit_->Use();
    SetFrameUniforms(*lit_, camera);
    for (const Batch& b : batches_) {
      const auto& gpu = meshes_.Get(b.item->mesh);
      // Overrides the value from SetFrameUniforms for this batch, which is why the grouping keeps
      // items that receive shadows apart from those that do not.
      lit_->Set("uShadow", shadowsOn_ && b.item->receiveShadows ? shadowParams_ : Vec4(0.0f));
      BindInstances(gpu.vao, static_cast<size_t>(b.first) * sizeof(LitInstance), true);
      glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, b.count);
      ++drawCalls_;
    }
  }
  // Frame uniforms are sent again only when the program changes; starting at null makes the first
  // item always set them.
  const GlProgram* current = nullptr;
  for (const DrawItem& item : items) {
    if (isLit(item)) continue;
    const GlProgram& program = ProgramFor(item.material->shader());
    if (&program != current) {
      program.Use();
      SetFrameUniforms(program, camera);
      current = &program;
    }
    DrawUniformPlaced(item, program);
  }
  // Comes last because it switches programs and needs the depth of the finished meshes.
  DrawOutlines(items);
  glBindVertexArray(0);
}

// In the given far-to-near order, one draw each.
void GlRenderer::DrawTransparent(const std::vector<DrawItem>& items, const Camera& camera) {
  // Lit rows are gathered in list order and uploaded together. The loop below steps `row` in that
  // same order: for lit, bubble, lit the two lit items use rows 0 and 1.
  litInstances_.clear();
  for (const DrawItem& item : items)
    if (item.material->shader() == ShaderKind::Lit) litInstances_.push_back(LitInstanceOf(item));
  UploadInstances(litInstances_.data(), litInstances_.size() * sizeof(LitInstance));
  size_t row = 0;
  const GlProgram* current = nullptr;
  for (const DrawItem& item : items) {
    const GlProgram& program = ProgramFor(item.material->shader());
    if (&program != current) {
      program.Use();
      SetFrameUniforms(program, camera);
      current = &program;
    }
    SetBlend(item.material->blend);
    if (&program != lit_.get()) {
      DrawUniformPlaced(item, program);
      continue;
    }
    const auto& gpu = meshes_.Get(item.mesh);
    program.Set("uShadow", shadowsOn_ && item.receiveShadows ? shadowParams_ : Vec4(0.0f));
    BindInstances(gpu.vao, row++ * sizeof(LitInstance), true);
    // One instance per draw: merging items by mesh would break the far-to-near order that blending
    // depends on.
    glDrawElementsInstanced(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr, 1);
    ++drawCalls_;
  }
  glBindVertexArray(0);
}

// Goes through the whole opaque list but draws only lit items whose outline or damage value is
// above zero.
void GlRenderer::DrawOutlines(const std::vector<DrawItem>& items) {
  auto id = [](const char* name) { return ShaderPropertyId(name); };
  static const int outlineId = id("_Outline"), damageId = id("_DamageOutline"), colorId = id("_OutlineColor"),
                   damageColorId = id("_DamageOutlineColor"), widthId = id("_OutlineWidth");
  for (const DrawItem& item : items) {
    if (item.material->shader() != ShaderKind::Lit) continue;
    float outline = PropertyValue(item, outlineId, Vec4(0.0f)).x;
    float damage = PropertyValue(item, damageId, Vec4(0.0f)).x;
    if (outline <= 0.0f && damage <= 0.0f) continue;
    Vec4 color = PropertyValue(item, colorId, FindShaderProperty(ShaderKind::Lit, "_OutlineColor")->defaultValue);
    Vec4 damageColor =
        PropertyValue(item, damageColorId, FindShaderProperty(ShaderKind::Lit, "_DamageOutlineColor")->defaultValue);
    float base = PropertyValue(item, widthId, FindShaderProperty(ShaderKind::Lit, "_OutlineWidth")->defaultValue).x;
    // The stronger value sets the width and their ratio sets the colour: outline 1 with damage 0.5
    // gives strength 1 and a half-and-half mix, damage alone gives the pure damage colour. The
    // small floor keeps the divisor away from zero.
    float strength = std::max(outline, damage);
    float mixToDamage = damage / std::max(strength, 1e-6f);
    const auto& gpu = meshes_.Get(item.mesh);
    glBindVertexArray(gpu.vao);
    // Strength can widen the outline to at most twice the base width.
    DrawOutline(item, gpu, base * math::Clamp(strength, 0.0f, 2.0f), glm::mix(color, damageColor, mixToDamage));
  }
}

// The caller must have bound the mesh's vertex array, as the draw here only names an index count.
void GlRenderer::DrawOutline(const DrawItem& item, const GlMeshCache::GpuMesh& gpu, float width, const Vec4& color) {
  outline_->Use();
  outline_->Set("uViewProj", viewProjection_);
  outline_->Set("uModel", item.model);
  outline_->Set("uNormalMatrix", glm::transpose(glm::inverse(glm::mat3(item.model))));
  outline_->Set("uWidth", width);
  outline_->Set("uColor", color);
  // With front faces culled only the far side of the widened shell is drawn; the mesh's own depth
  // covers its middle and a rim remains.
  glCullFace(GL_FRONT);
  glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
  glCullFace(GL_BACK);
  ++drawCalls_;
}

void GlRenderer::DrawEffects(const DrawList& list) {
  if (list.effects.empty()) return;
  // Bound before the index upload, because the index buffer binding belongs to the vertex array.
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  ReplaceBuffer(GL_ARRAY_BUFFER, list.effectVertices.data(), list.effectVertices.size() * sizeof(EffectVertex));
  ReplaceBuffer(GL_ELEMENT_ARRAY_BUFFER, list.effectIndices.data(), list.effectIndices.size() * sizeof(uint32_t));
  effect_->Use();
  effect_->Set("uViewProj", viewProjection_);
  // Effects are drawn from both sides; culling returns after the loop, while blending is left for
  // DrawCamera to reset.
  glDisable(GL_CULL_FACE);
  for (const EffectBatch& b : list.effects) {
    SetBlend(b.blend);
    effect_->Set("uShape", static_cast<int>(b.shape));
    // All batches share one index buffer, so each starts at a byte offset: firstIndex 12 means
    // byte 48.
    glDrawElements(GL_TRIANGLES, b.indexCount, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<size_t>(b.firstIndex) * sizeof(uint32_t)));
    ++drawCalls_;
  }
  glEnable(GL_CULL_FACE);
  glBindVertexArray(0);
}

// Reads the scene target and writes every pixel of the final one, so no clear is needed.
void GlRenderer::ApplyPost(const PostProcessSettings& s) {
  glBindFramebuffer(GL_FRAMEBUFFER, final_.fbo);
  glViewport(0, 0, width_, height_);
  // Switching the test off also stops depth writes, which protects the depth buffer shared with
  // the scene target.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  // Without the colour split one unfiltered read a pixel does, a third of the split's.
  const GlProgram& post = s.chromaticAberration > 0.0f ? *postChromatic_ : *post_;
  post.Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.texture);
  // Exposure counts in stops: +1 doubles the light and -1 halves it.
  post.Set("uExposure", std::exp2(s.postExposure));
  // Contrast and saturation are percentages around zero: 25 becomes a factor of 1.25 and -100
  // becomes 0.
  post.Set("uContrast", 1.0f + s.contrast / 100.0f);
  post.Set("uSaturation", 1.0f + s.saturation / 100.0f);
  post.Set("uColorFilter", ToVec3(s.colorFilter));
  post.Set("uChromatic", s.chromaticAberration);
  post.Set("uVignette", Vec4(ToVec3(s.vignetteColor), s.vignette));
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  ++drawCalls_;
  glBindVertexArray(0);
  SetDefaultState();
}

// Runs a post pass with default settings and the window copy once, then waits for GL to finish, so
// work that drivers put off until a program's first draw happens here. frames_ is untouched, so
// BlitToWindow still shows black and ReadFrame still returns false.
void GlRenderer::Prepare(int width, int height) {
  EnsureTargets(std::max(width, 1), std::max(height, 1));
  SetDefaultState();
  ApplyPost(PostProcessSettings{});
  CopyToWindow(width, height);
  glFinish();
}

void GlRenderer::BlitToWindow(int windowWidth, int windowHeight) const {
  if (frames_ == 0) {  // nothing drawn yet: show black rather than whatever the buffer held
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return;
  }
  CopyToWindow(windowWidth, windowHeight);
}

void GlRenderer::CopyToWindow(int windowWidth, int windowHeight) const {
  // Drawn, not blitted: a software rasteriser builds its blit code anew in every
  // process, which held the first frame back by tens of milliseconds, while this
  // program's code comes from the driver's shader cache like the others.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The viewport is the window's own size, so a picture of another size is stretched to fit.
  glViewport(0, 0, windowWidth, windowHeight);
  // These switches are not put back; RenderFrame begins its drawing with SetDefaultState.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_STENCIL_TEST);
  windowCopy_->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, final_.texture);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glUseProgram(0);
}

bool GlRenderer::ReadFrame(std::vector<uint8_t>& rgba, int& width, int& height) const {
  // Before the first finished frame the outputs are left as they were.
  if (!final_.fbo || frames_ == 0) return false;
  width = width_;
  height = height_;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, final_.fbo);
  // Asks for rows without padding, which the width * 4 row length below relies on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom-up; images run top-down.
  size_t row = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> swap(row);
  // Swaps rows from both ends inwards. With 5 rows it swaps 0 with 4 and 1 with 3, and the middle
  // one stays.
  for (int y = 0; y < height / 2; ++y) {
    uint8_t* a = rgba.data() + static_cast<size_t>(y) * row;
    uint8_t* b = rgba.data() + static_cast<size_t>(height - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return true;
}

}  // namespace vantor
