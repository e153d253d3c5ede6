// render using input, which sits beside it
#include "engine/render/Camera.h"
#include "engine/input/Input.h"
