/*
 * Keeps one process-wide list of overlay drawers as plain pointers, so a drawer must unregister
 * before it is destroyed.
 */
#include "engine/render/Overlay.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

namespace vantor {
namespace {
std::vector<OverlayDrawer*>& Drawers() {
  static std::vector<OverlayDrawer*> drawers;
  return drawers;
}
}  // namespace

void RegisterOverlayDrawer(OverlayDrawer* drawer) {
  auto& d = Drawers();
  if (std::find(d.begin(), d.end(), drawer) == d.end()) d.push_back(drawer);
}

void UnregisterOverlayDrawer(OverlayDrawer* drawer) { std::erase(Drawers(), drawer); }

void ForEachOverlayDrawer(void (*visit)(OverlayDrawer&, void*), void* context) {
  // Working on a copy lets a visit register or unregister drawers without upsetting this loop;
  // such changes count from the next call.
  auto list = Drawers();
  std::stable_sort(list.begin(), list.end(),
                   [](OverlayDrawer* a, OverlayDrawer* b) { return a->overlayOrder() < b->overlayOrder(); });
  for (OverlayDrawer* d : list) visit(*d, context);
}

void SetOverlayState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Alpha has its own source factor of one: 0.5 drawn over an empty target leaves 0.5, not 0.25.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace vantor
