/*
 * Gives adapter states and responses a text form, such as {ResponseId: house-1, Adapter:
 * HouseAdService}.
 */
#include "game/ads/AdService.h"

namespace vantor::game {

const char* ToString(AdapterState state) { return state == AdapterState::Ready ? "Ready" : "NotReady"; }

std::string ResponseInfo::ToString() const { return "{ResponseId: " + responseId + ", Adapter: " + adapterName + "}"; }

}  // namespace vantor::game
