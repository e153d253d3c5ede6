/*
 * Compiles a vertex and a fragment stage, links them, and keeps a table of the active uniforms
 * with their locations and types. Location, TypeOf, Set and SetProperty all go through Find on
 * that table, so no name is looked up in GL after construction. The setters write to whichever
 * program is in use, so Use must be called first. A failed compile or link throws, and the GL
 * objects made up to then are deleted first.
 */
#include "engine/render/GlProgram.h"

#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace vantor {
namespace {

// The caller owns the returned shader; on failure it is deleted here before the throw.
GLuint Compile(GLenum stage, const std::string& source, std::string_view name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The length can be 0 when the driver has no log, so at least one zero byte is kept for
    // c_str() to end on.
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    glDeleteShader(shader);
    throw std::runtime_error(fmt::format("{} {} shader: {}", name, stage == GL_VERTEX_SHADER ? "vertex" : "fragment",
                                         log.c_str()));
  }
  return shader;
}

}  // namespace

GlProgram::GlProgram(const std::string& header, const char* vertex, const char* fragment, std::string_view name) {
  GLuint vs = Compile(GL_VERTEX_SHADER, header + vertex, name);
  GLuint fs = 0;
  try {
    fs = Compile(GL_FRAGMENT_SHADER, header + fragment, name);
  } catch (...) {
    // The destructor does not run when a constructor throws, so the first stage has to be deleted
    // by hand.
    glDeleteShader(vs);
    throw;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // A shader still attached is only marked here; GL frees it along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[2048] = {};
    glGetProgramInfoLog(id_, sizeof(log), nullptr, log);
    glDeleteProgram(id_);
    throw std::runtime_error(fmt::format("{} program: {}", name, log));
  }
  GLint count = 0;
  glGetProgramiv(id_, GL_ACTIVE_UNIFORMS, &count);
  // GL lists an array once, under its first element, which is why callers write "uName[0]".
  for (GLint i = 0; i < count; ++i) {
    char buffer[128];
    GLsizei length = 0;
    GLint size = 0;
    GLenum type = 0;
    glGetActiveUniform(id_, static_cast<GLuint>(i), sizeof(buffer), &length, &size, &type, buffer);
    std::string uniformName(buffer, static_cast<size_t>(length));
    uniforms_[uniformName] = {glGetUniformLocation(id_, uniformName.c_str()), type};
  }
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

// The transparent hash lets a string_view be looked up without building a std::string.
const GlProgram::Uniform* GlProgram::Find(std::string_view uniform) const {
  auto it = uniforms_.find(uniform);
  return it == uniforms_.end() ? nullptr : &it->second;
}

// GL ignores writes to location -1, so setting a uniform the program lacks does nothing.
GLint GlProgram::Location(std::string_view uniform) const {
  const Uniform* u = Find(uniform);
  return u ? u->location : -1;
}

GLenum GlProgram::TypeOf(std::string_view uniform) const {
  const Uniform* u = Find(uniform);
  return u ? u->type : 0;
}

void GlProgram::Set(std::string_view u, float v) const { glUniform1f(Location(u), v); }
void GlProgram::Set(std::string_view u, int v) const { glUniform1i(Location(u), v); }
void GlProgram::Set(std::string_view u, const Vec2& v) const { glUniform2fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(std::string_view u, const Vec3& v) const { glUniform3fv(Location(u), 1, glm::value_ptr(v)); }
void GlProgram::Set(std::string_view u, const Vec4& v) const { glUniform4fv(Location(u), 1, glm::value_ptr(v)); }
// glm stores matrices by column as GL expects, hence no transpose.
void GlProgram::Set(std::string_view u, const Mat4& m) const {
  glUniformMatrix4fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}
void GlProgram::Set(std::string_view u, const glm::mat3& m) const {
  glUniformMatrix3fv(Location(u), 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(std::string_view u, std::span<const Mat4> m) const {
  // An empty span has no m[0] to point at; the uniform then keeps its earlier values.
  if (!m.empty()) glUniformMatrix4fv(Location(u), static_cast<GLsizei>(m.size()), GL_FALSE, glm::value_ptr(m[0]));
}
void GlProgram::Set(std::string_view u, std::span<const float> v) const {
  if (!v.empty()) glUniform1fv(Location(u), static_cast<GLsizei>(v.size()), v.data());
}

void GlProgram::SetProperty(std::string_view uniform, const Vec4& v) const {
  const Uniform* u = Find(uniform);
  if (!u) return;
  // The type found at link time picks the call, as GL rejects a mismatched one. A vec2 uniform
  // given (1, 2, 3, 4) receives 1 and 2.
  switch (u->type) {
    case GL_FLOAT: glUniform1f(u->location, v.x); break;
    case GL_FLOAT_VEC2: glUniform2f(u->location, v.x, v.y); break;
    case GL_FLOAT_VEC3: glUniform3f(u->location, v.x, v.y, v.z); break;
    default: glUniform4fv(u->location, 1, glm::value_ptr(v)); break;
  }
}

}  // namespace vantor
