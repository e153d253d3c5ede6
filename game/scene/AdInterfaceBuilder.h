#pragma once
// The advertising part of the scene: the house-ad service with its full-screen
// card, the ad manager, the "No ad available" line and the web portal hooks.
#include <vector>

namespace vantor {
class World;
}

namespace vantor::game {

struct HouseOffer;

void BuildAds(World& world, std::vector<HouseOffer> offers);

}  // namespace vantor::game
