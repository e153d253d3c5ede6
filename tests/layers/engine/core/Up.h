#pragma once
// the engine reaching into the game
#include "game/scene/GameScene.h"
