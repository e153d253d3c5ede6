#include "game/director/MasterManager.h"
#include "game/scene/GameScene.h"
