#include "game/scenes/main_scene.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/main_interface.h"
#include "game/scenes/swipe_threshold_follower.h"
#include "game/scenes/templates.h"

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;

// The camera looks down at 66 degrees with no yaw, so screen up is world +z and screen right world +x.
// The rig's offset puts the board's centre in the middle of the view.
constexpr float kCameraPitch = 66.0f;
// High up and narrow: the framing then only ever needs a moderate field of view, which keeps the
// board's far rows nearly as large as its near ones.
constexpr float kCameraHeight = 30.0f;
// Far enough that no view of any board reaches its edge; the fog has hidden it long before.
constexpr float kGroundSize = 100.0f;
} // namespace

void BuildMainScene(Scene& scene, std::shared_ptr<LevelListSettings> levels)
{
    Runtime& rt = scene.GetRuntime();

    GameObject& rig = scene.CreateObject("CameraRig");
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalEulerAngles({kCameraPitch, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 30.0f;
    // The floor runs on past every edge of the view and fades into this horizon colour.
    camera.BackgroundColor = {0.86f, 0.89f, 0.93f, 1.0f};
    auto& cameraController = rig.AddComponent<Gameplay::CameraController>();
    cameraController.CamRef = &camera;
    const float pitch = glm::radians(kCameraPitch);
    cameraController.CamPosOffset = {0.0f, kCameraHeight, -kCameraHeight / std::tan(pitch)};
    cameraController.FogMargin = 1.0f;
    cameraController.FogLength = 7.0f;

    GameObject& lightObject = scene.CreateObject("Light");
    lightObject.AddComponent<Light>();
    lightObject.GetTransform().SetEulerAngles({55.0f, 35.0f, 0.0f});

    GameObject& ground = scene.CreateObject("Ground");
    auto& groundRenderer = ground.AddComponent<MeshRenderer>("Cube", GroundMaterial());
    groundRenderer.CastShadows = false;
    groundRenderer.ReceiveShadows = false;
    ground.GetTransform().SetPosition({0.0f, -0.36f, 0.0f});
    ground.GetTransform().SetLocalScale(glm::vec3(kGroundSize, 0.1f, kGroundSize));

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
    playerController.SetSwipeThreshold(
        SwipeThresholdFollower::ThresholdFor(rt.Input().ScreenWidth(), rt.Input().ScreenHeight()));
    // Before the match controller reads the frame's input.
    players.AddComponent<SwipeThresholdFollower>().SetExecutionOrder(-50);

    GameObject& audio = scene.CreateObject("Audio");
    SoundBank::Attach(audio.AddComponent<AudioController>());

    // Persistent: the first one lives on across loads, later copies remove themselves.
    scene.CreateObject("Vibrations").AddComponent<NiceVibrationsManager>();

    AddMainInterface(scene);
}

} // namespace Ostrin::Glidepot::Scenes
