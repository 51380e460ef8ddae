#include "game/scenes/main_scene.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_interface.h"
#include "game/scenes/templates.h"

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;

// The swipe threshold: 4% of the screen's shorter side, at least 20 px. A deliberate flick on a phone
// covers far more; a finger that only rests and wobbles covers less.
float SwipeThresholdFor(const Input& input)
{
    const float shorter = static_cast<float>(std::min(input.ScreenWidth(), input.ScreenHeight()));
    return std::max(20.0f, 0.04f * shorter);
}

// The camera looks down at 60 degrees with no yaw, so screen up is world +z and screen right world +x.
// The rig's offset puts the board's centre in the middle of the view.
constexpr float kCameraPitch = 60.0f;
constexpr float kCameraHeight = 14.0f;
} // namespace

void BuildMainScene(Scene& scene, std::shared_ptr<LevelListSettings> levels)
{
    Runtime& rt = scene.GetRuntime();

    GameObject& rig = scene.CreateObject("CameraRig");
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 40.0f;
    camera.BackgroundColor = {0.80f, 0.85f, 0.90f, 1.0f};
    auto& cameraController = rig.AddComponent<Gameplay::CameraController>();
    cameraController.CamRef = &camera;
    const float pitch = glm::radians(kCameraPitch);
    cameraController.CamPosOffset = {0.0f, kCameraHeight, -kCameraHeight / std::tan(pitch)};

    GameObject& lightObject = scene.CreateObject("Light");
    lightObject.AddComponent<Light>();
    lightObject.GetTransform().SetEulerAngles({55.0f, 35.0f, 0.0f});

    GameObject& map = scene.CreateObject("Map");
    auto& mapController = map.AddComponent<Gameplay::MapController>();
    // The board must stand before the match controller's first frame.
    mapController.SetExecutionOrder(-100);
    mapController.AllLevels = std::move(levels);
    mapController.SetTemplates(FieldTemplate(), BackgroundTileTemplate());

    GameObject& players = scene.CreateObject("Players");
    auto& playerController = players.AddComponent<Gameplay::PlayerController>();
    playerController.SetPlayerTemplate(BallTemplate());
    playerController.PlayerSetups = ColourSets();
    playerController.SetSwipeThreshold(SwipeThresholdFor(rt.Input()));

    GameObject& audio = scene.CreateObject("Audio");
    SoundBank::Attach(audio.AddComponent<AudioController>());

    // Persistent: the first one lives on across loads, later copies remove themselves.
    scene.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>();

    AddMainInterface(scene);
}

} // namespace Ostrin::Glidepot::Scenes
