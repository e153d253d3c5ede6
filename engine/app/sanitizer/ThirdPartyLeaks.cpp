// Linked into the game and the test programs of sanitizer builds only. The GL
// driver (Mesa, LLVM), D-Bus and X keep a few allocations for the life of the
// process; the leak checker is told about them so it reports only ours.
#include <dlfcn.h>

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
// Mesa unloads its driver when the last context goes; the leak report would then
// show bare addresses that no suppression can name. Keeping them loaded keeps the names.
const bool kDriversPinned = [] {
  for (const char* lib : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);
  return true;
}();
}  // namespace
