#pragma once
// The presentation's part of the scene: the intro's show cars and camera swing,
// the minimap camera and its frame in the match interface, the safe area of the
// panels, the quality manager, the player car's engine sound and its second
// control scheme.
#include <vector>

#include "game/scene/CarModels.h"
#include "game/scene/GameAudio.h"

namespace vantor {
class Camera;
class GameObject;
class World;
}  // namespace vantor

namespace vantor::game {

class FirstMenuCamera;
class MasterManager;
class SceneContent;

inline constexpr int kMinimapLayer = 14;

// Show cars by the garage stand, driven in and out by the intro on the menu camera.
void BuildIntroShow(World& world, FirstMenuCamera& intro, Camera& menuCamera, const Vec3& stand,
                    const std::vector<CarMeshes>& meshes, const SceneContent& content, const GameAudioGroups& audio);
// The top-down minimap camera over the player car and its round frame in the match interface.
void BuildMinimap(World& world, MasterManager& director, GameObject& playerCar);
// Fits every screen panel into the safe area; the quality manager on the managers.
void BuildScreenFit(World& world, MasterManager& director, GameObject& managers);
// Engine sound, the turn-and-tilt drive and the stored choice between the two drives.
void BuildPlayerDriveExtras(World& world, GameObject& playerCar, const GameAudioGroups& audio, MasterManager& director);

}  // namespace vantor::game
