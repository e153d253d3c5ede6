// Linked into every program of sanitizer builds. At exit the leak checker stops
// every thread and scans their stacks and thread-local storage; these settings keep
// that scan from crashing its tracer ("Tracer caught signal 11").
#include <stdlib.h>

// The runtime's __tls_get_addr hook (GCC up to 13, LLVM up to 16) takes a dynamic
// TLS block that happens to start 16 bytes into a page for an old glibc's block
// header and reads a bogus range from the two words before it; the tracer then
// faults scanning that range. The GL driver's thread-locals made it a failure in
// some runs only. Without the hook dynamic TLS goes unscanned: only the driver
// keeps pointers there, and its allocations are named in the leak suppressions.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

namespace {
// The software rasteriser draws on the calling thread and keeps no shader-cache
// thread, so no driver thread is still winding down when the scan starts (unless
// the environment already says otherwise).
const bool kDriverThreadsOff = [] {
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  return true;
}();
}  // namespace
