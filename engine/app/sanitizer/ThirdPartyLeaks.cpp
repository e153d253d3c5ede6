// Linked into the game and the test programs of sanitizer builds only. The GL
// driver (Mesa, LLVM), D-Bus and X keep a few allocations for the life of the
// process; the leak checker is told about them so it reports only ours.
// The leak checker stops every thread at exit to scan them; a software-rasteriser
// thread still winding down then can crash its tracer. So these builds have the
// rasteriser draw on the calling thread, with no shader-cache thread either
// (unless the environment already says otherwise).
#include <dlfcn.h>
#include <stdlib.h>

#include <initializer_list>

extern "C" const char* __lsan_default_suppressions() {
  return "leak:libdbus-1.so\n"
         "leak:libLLVM\n"
         "leak:libGL.so\n"
         "leak:libGLX_mesa.so\n"
         "leak:swrast_dri.so\n"
         "leak:libX11.so\n";
}

namespace {
const bool kDriverThreadsOff = [] {
  setenv("LP_NUM_THREADS", "0", 0);
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
  return true;
}();

// Mesa unloads its driver when the last context goes; the leak report would then
// show bare addresses that no suppression can name. Keeping them loaded keeps the names.
const bool kDriversPinned = [] {
  for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  return true;
}();
}  // namespace
