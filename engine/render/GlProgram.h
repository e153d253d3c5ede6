#pragma once
// One linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/MathUtil.h"

namespace vantor {

class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log when a stage fails.
  GlProgram(const std::string& header, const char* vertex, const char* fragment, std::string_view name);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void Use() const { glUseProgram(id_); }
  // Forgets the GL object without deleting it, for when its context is already gone.
  void Abandon() { id_ = 0; }
  GLint Location(std::string_view uniform) const;
  GLenum TypeOf(std::string_view uniform) const;  // 0 when absent

  void Set(std::string_view uniform, float v) const;
  void Set(std::string_view uniform, int v) const;
  void Set(std::string_view uniform, const Vec2& v) const;
  void Set(std::string_view uniform, const Vec3& v) const;
  void Set(std::string_view uniform, const Vec4& v) const;
  void Set(std::string_view uniform, const Mat4& m) const;
  void Set(std::string_view uniform, const glm::mat3& m) const;
  // Whole arrays, named by their first element ("uName[0]").
  void Set(std::string_view uniform, std::span<const Mat4> m) const;
  void Set(std::string_view uniform, std::span<const float> v) const;
  // A vec4 property written as the uniform's own type (float or vec4).
  void SetProperty(std::string_view uniform, const Vec4& v) const;

 private:
  struct Uniform {
    GLint location;
    GLenum type;
  };
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  const Uniform* Find(std::string_view uniform) const;
  GLuint id_ = 0;
  std::unordered_map<std::string, Uniform, NameHash, std::equal_to<>> uniforms_;
};

}  // namespace vantor
