/*
 * Uploads data in pieces of at most 8000 bytes: 20000 bytes go as 8000, 8000 and 4000.
 */
#include "engine/render/GlBufferWrite.h"

#include <algorithm>

namespace vantor {
namespace {
// Below the driver's largest queued command (8 KiB with its header).
constexpr size_t kPieceBytes = 8000;
}  // namespace

void WriteBuffer(GLenum target, const void* data, size_t bytes) {
  const auto* from = static_cast<const std::byte*>(data);
  for (size_t offset = 0; offset < bytes; offset += kPieceBytes)
    glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(std::min(kPieceBytes, bytes - offset)),
                    from + offset);
}

void ReplaceBuffer(GLenum target, const void* data, size_t bytes) {
  // The null pointer only allocates storage, so the data itself still travels in WriteBuffer's
  // small pieces.
  glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
  WriteBuffer(target, data, bytes);
}

}  // namespace vantor
