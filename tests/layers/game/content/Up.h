#pragma once
#include "engine/core/Log.h"
#include "game/economy/CarCatalogue.h"
