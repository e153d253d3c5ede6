#pragma once
// Writing streamed data (instances, particles, the interface) into GL buffers.
// A threaded driver (Mesa's glthread) copies a small write into its queue and goes
// on, but finishes every call queued before a large one; so the data goes in pieces
// small enough to be queued.
#include <epoxy/gl.h>

#include <cstddef>

namespace vantor {

// Writes `bytes` of `data` from the start of the buffer bound at `target`, which
// must hold at least that many.
void WriteBuffer(GLenum target, const void* data, size_t bytes);
// Gives the buffer bound at `target` new storage of `bytes` holding `data`.
void ReplaceBuffer(GLenum target, const void* data, size_t bytes);

}  // namespace vantor
