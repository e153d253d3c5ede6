#pragma once
// Script commands that steer the house-ad service, for tests and bug reports:
//   ad next OUTCOME   what the user does with the next ad shown (see ShowOutcomeNames)
//   ad close          the user closes the ad on screen (early: no reward)
//   ad focus          the window regains focus
//   expect-ad shown|none
namespace vantor {
class ScriptRunner;
}

namespace vantor::game {

void RegisterAdScriptCommands(ScriptRunner& runner);

}  // namespace vantor::game
