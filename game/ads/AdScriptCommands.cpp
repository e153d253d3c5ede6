/*
 * Registers the script commands "ad", which steers the house-ad service, and "expect-ad", which
 * checks whether its card is up. Both look the service up when they run and report a problem as a
 * failed result with a message.
 */
#include "game/ads/AdScriptCommands.h"

#include "engine/app/ScriptRunner.h"
#include "engine/core/TextValue.h"
#include "engine/core/World.h"
#include "game/ads/HouseAdService.h"
#include "game/ads/VantorAdmobManager.h"

namespace vantor::game {
namespace {
using Result = ScriptRunner::Result;

// Searched for on each use, so no pointer outlives a change of world; null without a current world
// or a service in it.
HouseAdService* Service() {
  World* world = World::Current();
  return world ? world->FindObjectOfType<HouseAdService>(true) : nullptr;
}

std::string Join(const std::vector<std::string>& names) {
  std::string all;
  for (const auto& n : names) all += (all.empty() ? "" : ", ") + n;
  return all;
}
}  // namespace

void RegisterAdScriptCommands(ScriptRunner& runner) {
  runner.RegisterCommand("ad", 1, 2, [](const ScriptRunner::Args& a) {
    HouseAdService* service = Service();
    if (!service) return Result::Fail("ad: no ad service in the scene");
    if (a[0] == "next" && a.size() == 2) {
      auto outcome = ParseShowOutcome(a[1]);
      if (!outcome) return Result::Fail("ad next: " + Quoted(a[1]) + " is not one of " + Join(ShowOutcomeNames()));
      // Stays set until a show uses it up, after which the service returns to Watch.
      service->SetNextOutcome(*outcome);
      return Result::Ok();
    }
    // A hung ad also counts as success here, although CloseByUser leaves it on screen.
    if (a[0] == "close" && a.size() == 1)
      return service->CloseByUser() ? Result::Ok() : Result::Fail("ad close: no ad is on screen");
    if (a[0] == "focus" && a.size() == 1) {
      if (!VantorAdmobManager::Instance) return Result::Fail("ad focus: no ad manager");
      VantorAdmobManager::Instance->OnApplicationFocus(true);
      return Result::Ok();
    }
    // Also reached by a known word with the wrong number of arguments, such as "ad next" without
    // an outcome.
    return Result::Fail("ad: expected next OUTCOME, close or focus");
  });
  runner.RegisterCommand("expect-ad", 1, 1, [](const ScriptRunner::Args& a) {
    if (a[0] != "shown" && a[0] != "none") return Result::Fail("expect-ad needs shown or none, found " + Quoted(a[0]));
    HouseAdService* service = Service();
    // A missing service counts as no ad, so "expect-ad none" passes without one.
    const bool shown = service && service->isShowing();
    if (shown != (a[0] == "shown"))
      return Result::Fail(std::string("expect-ad: wanted ") + a[0] + ", found " + (shown ? "shown" : "none"));
    return Result::Ok();
  });
}

}  // namespace vantor::game
