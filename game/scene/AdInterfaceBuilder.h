#pragma once
// The advertising part of the scene: the house-ad service with its full-screen
// card, the ad manager, the "No ad available" line and the web portal hooks.
#include <vector>

#include "game/scene/CarModels.h"

namespace vantor {
class World;
}

namespace vantor::game {

struct HouseOffer;

// `meshes` holds each offered car's model, in the order of `offers`.
void BuildAds(World& world, std::vector<HouseOffer> offers, const std::vector<CarMeshes>& meshes);

}  // namespace vantor::game
