/*
 * Puts the frame's interface mesh on the screen through one shader program, one vertex array and
 * one atlas texture. A draw first brings the texture up to date with the atlas, then writes the
 * vertices and indices into buffers kept between frames, and issues a single indexed draw. The
 * texture follows the atlas by generation and size: a new generation starts empty, while growth
 * within one copies the old pixels over. If the shader fails to build, the object stays usable but
 * draws nothing.
 */
#include "engine/ui/UiRenderer.h"

#include <epoxy/gl.h>
#include <SDL.h>

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/GlBufferWrite.h"
#include "engine/render/GlProgram.h"
#include "engine/render/GlTexture.h"
#include "engine/render/ShaderSources.h"
#include "engine/ui/UiAtlas.h"
#include "engine/ui/UiMesh.h"

namespace vantor {
namespace {

// The locations must match the attribute calls in the constructor. Positions arrive in clip space,
// so there is no matrix here. The flat outputs are equal at all four vertices of a quad and need
// no interpolation.
const char* kVertexShader = R"(
layout(location = 0) in vec4 aPosition;
layout(location = 1) in vec2 aLocal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aBorderColor;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aFill;
layout(location = 7) in vec4 aClip;
out vec2 vLocal;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vBorderColor;
flat out vec4 vShape;
flat out vec4 vFill;
flat out vec4 vClip;
void main() {
  gl_Position = aPosition;
  vLocal = aLocal;
  vUv = aUv;
  vColor = aColor;
  vBorderColor = aBorderColor;
  vShape = aShape;
  vFill = aFill;
  vClip = aClip;
}
)";

const char* kFragmentShader = R"(
uniform sampler2D uAtlas;
uniform vec2 uAtlasSize;
uniform vec2 uPixelScale;
in vec2 vLocal;
in vec2 vUv;
in vec4 vColor;
flat in vec4 vBorderColor;
flat in vec4 vShape;
flat in vec4 vFill;
flat in vec4 vClip;
out vec4 fragColor;
const float kTau = 6.28318530718;
void main() {
  vec2 screen = gl_FragCoord.xy / uPixelScale;
  if (screen.x < vClip.x || screen.y < vClip.y || screen.x > vClip.z || screen.y > vClip.w) discard;
  if (vFill.x < 1.0) {
    float turned = mod((atan(vLocal.y, vLocal.x) - vFill.y) * vFill.z, kTau);
    if (turned > vFill.x * kTau) discard;
  }
  if (vFill.w < 0.5) {
    fragColor = texture(uAtlas, vUv / uAtlasSize) * vColor;
    return;
  }
  vec2 q = abs(vLocal) - vShape.xy + vec2(vShape.z);
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  float aa = max(fwidth(d), 1e-5);
  float outer = clamp(0.5 - d / aa, 0.0, 1.0);
  vec4 color = vColor;
  if (vShape.w > 0.0) {
    float inner = clamp(0.5 - (d + vShape.w) / aa, 0.0, 1.0);
    color = mix(vBorderColor, vColor, inner);
  }
  fragColor = vec4(color.rgb, color.a * outer);
}
)";

}  // namespace

// On a shader error program_ stays null and no GL objects are made; Draw and ready() both go by
// that pointer.
UiRenderer::UiRenderer() {
  try {
    program_ = std::make_unique<GlProgram>(shaders::Header(false), kVertexShader, kFragmentShader, "interface");
  } catch (const std::runtime_error& e) {
    Log::Errorf("interface shader: {}", e.what());
    return;
  }

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  // The vertex array records the attribute layout, the vertex buffer each attribute reads and the
  // index buffer, so both buffers are bound while it is.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  auto attribute = [](GLuint index, GLint count, GLenum type, GLboolean normalised, size_t offset) {
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, count, type, normalised, sizeof(UiVertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, position));
  attribute(1, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, local));
  attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(UiVertex, uv));
  // Normalised: the bytes 0 to 255 reach the shader as 0 to 1, in the r, g, b, a order PackColor
  // lays down.
  attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, color));
  attribute(4, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(UiVertex, borderColor));
  attribute(5, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, shape));
  attribute(6, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, fill));
  attribute(7, 4, GL_FLOAT, GL_FALSE, offsetof(UiVertex, clip));
  glBindVertexArray(0);

}

UiRenderer::~UiRenderer() {
  // The window may already have taken its GL context with it.
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_GL_GetCurrentContext() == nullptr) {
    if (program_) program_->Abandon();
    return;
  }
  if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_) glDeleteTextures(1, &texture_);
  if (ibo_) glDeleteBuffers(1, &ibo_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

// The buffers are kept and written in place; only a frame with more to draw than any
// before makes new storage (with room to grow), not every frame anew.
void UiRenderer::Fill(uint32_t target, size_t& capacity, const void* data, size_t bytes) {
  if (bytes > capacity) {
    // Half as much again, but at least 64 KB: 10 KB asks for 64 KB, 100 KB for 150 KB. The old
    // content is lost here, which does no harm as the whole range in use is written next.
    capacity = std::max(bytes + bytes / 2, size_t{64} * 1024);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  WriteBuffer(target, data, bytes);
}

// Compares the generation only: a texture that merely has to grow still counts as holding the
// atlas.
bool UiRenderer::HoldsAtlasOf(const UiAtlas& atlas) const { return textureGeneration_ == atlas.generation(); }

void UiRenderer::Upload(UiAtlas& atlas) {
  // The generation is checked before the size, because pixels of an earlier generation must not be
  // carried over even when the atlas has also changed size.
  if (textureGeneration_ != atlas.generation()) {
    ReplaceTexture(atlas.size(), false);
    textureGeneration_ = atlas.generation();
  } else if (textureSize_ != atlas.size()) {
    ReplaceTexture(atlas.size(), true);
  }
  glBindTexture(GL_TEXTURE_2D, texture_);
  // RGBA rows are whole multiples of four bytes, so this alignment adds no padding between them.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  for (const UiAtlas::Block& block : atlas.pendingBlocks()) {
    const UiAtlas::Region& r = block.region;
    glTexSubImage2D(GL_TEXTURE_2D, 0, r.x, r.y, r.width, r.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    atlas.pendingPixels() + block.offset);
  }
  // Only after the loop, which still reads the pending blocks and pixels.
  atlas.MarkUploaded();
}

void UiRenderer::ReplaceTexture(int size, bool keepContent) {
  GLuint texture = MakeColorTexture(size, size);

  // A new texture's content is undefined; the borders between blocks must be transparent.
  GLint drawTarget = 0, readTarget = 0;
  // The framebuffer bindings and clear colour are saved and put back below, since this runs in the
  // middle of a draw into the caller's target.
  GLfloat clearColor[4];
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
  glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
  if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  if (keepContent && texture_) {  // grown: what is placed keeps its pixel address
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
    // Copies from the attached old texture into whichever texture is bound to GL_TEXTURE_2D, so
    // the new one must still be bound from its creation.
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, textureSize_, textureSize_);
  }
  // Detached so the kept framebuffer does not hold on to a texture that is deleted later.
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
  glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);

  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = texture;
  textureSize_ = size;
}

void UiRenderer::Draw(const UiMesh& mesh, UiAtlas& atlas, int framebufferWidth, int framebufferHeight) {
  // Leaving here also skips the upload, so the atlas keeps its pending blocks for a later draw.
  if (!program_ || mesh.indices().empty()) return;
  glViewport(0, 0, framebufferWidth, framebufferHeight);

  glActiveTexture(GL_TEXTURE0);
  // Before the uniforms, because it may change textureSize_, which uAtlasSize needs to turn atlas
  // pixels into texture coordinates.
  Upload(atlas);
  program_->Use();
  program_->Set("uAtlas", 0);
  program_->Set("uAtlasSize", Vec2(static_cast<float>(textureSize_)));
  // Framebuffer pixels per Screen pixel: 3840 over 1920 gives 2, so fragment x 3000 is tested
  // against the clip as 1500. Screen's size must not be zero.
  program_->Set("uPixelScale", Vec2(static_cast<float>(framebufferWidth) / static_cast<float>(Screen::width),
                                    static_cast<float>(framebufferHeight) / static_cast<float>(Screen::height)));
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  Fill(GL_ARRAY_BUFFER, vertexBytes_, mesh.vertices().data(), mesh.vertices().size() * sizeof(UiVertex));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  Fill(GL_ELEMENT_ARRAY_BUFFER, indexBytes_, mesh.indices().data(), mesh.indices().size() * sizeof(uint32_t));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh.indices().size()), GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace vantor
