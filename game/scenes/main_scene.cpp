#include "game/scenes/main_scene.h"

#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "game/board_feedback/board_marks.h"
#include "game/board_feedback/selection_cue.h"
#include "game/board_feedback/target_glow.h"
#include "game/board_feedback/win_celebration.h"
#include "game/feedback/audio_controller.h"
#include "game/feedback/nice_vibrations_manager.h"
#include "game/feedback/sound_bank.h"
#include "game/gameplay/camera_controller.h"
#include "game/gameplay/map_controller.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/ball_animation.h"
#include "game/scenes/main_interface.h"
#include "game/scenes/swipe_threshold_follower.h"
#include "game/scenes/templates.h"

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;

// The camera looks down at MainCameraPitch; the rig's offset puts the board's centre in the middle of
// the view.
// High up and narrow: the framing then only ever needs a moderate field of view, which keeps the
// board's far rows nearly as large as its near ones.
constexpr float kCameraHeight = 30.0f;
// Far enough that no view of any board reaches its edge; the fog has hidden it long before.
constexpr float kGroundSize = 100.0f;
constexpr std::int32_t kBackgroundSize = 20;
} // namespace

void BuildMainScene(Scene& scene, std::shared_ptr<LevelListSettings> levels)
{
    Runtime& rt = scene.GetRuntime();

    GameObject& rig = scene.CreateObject("CameraRig");
    GameObject& cameraObject = scene.CreateObject("Main Camera", &rig.GetTransform());
    cameraObject.GetTransform().SetLocalEulerAngles({MainCameraPitch, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 30.0f;
    // The board is some 30 units away: a near plane close to the eye would spend the depth buffer's
    // precision where nothing is.
    camera.NearClipPlane = 2.0f;
    camera.FarClipPlane = 300.0f;
    // The floor runs on past every edge of the view and fades into this horizon colour.
    camera.BackgroundColor = {0.86f, 0.89f, 0.93f, 1.0f};
    auto& cameraController = rig.AddComponent<Gameplay::CameraController>();
    cameraController.CamRef = &camera;
    const float pitch = glm::radians(MainCameraPitch);
    cameraController.CamPosOffset = {0.0f, kCameraHeight, -kCameraHeight / std::tan(pitch)};
    cameraController.FogMargin = 1.0f;
    cameraController.FogLength = 7.0f;
    cameraController.StandingHeight = BallDiameter;

    GameObject& lightObject = scene.CreateObject("Light");
    lightObject.AddComponent<Light>();
    lightObject.GetTransform().SetEulerAngles({55.0f, 35.0f, 0.0f});

    auto addSlab = [&scene](const char* name, const std::shared_ptr<Material>& material, glm::vec3 centre,
                            glm::vec3 size)
    {
        GameObject& slab = scene.CreateObject(name);
        auto& renderer = slab.AddComponent<MeshRenderer>("Cube", material);
        renderer.CastShadows = false;
        renderer.ReceiveShadows = false;
        slab.GetTransform().SetPosition(centre);
        slab.GetTransform().SetLocalScale(size);
    };
    // The ground around the square of background tiles, level with their tops and meeting their outer
    // edges: four slabs that overlap nothing, so nothing fights over the same depth.
    const float inner = static_cast<float>(kBackgroundSize) * 0.5f, outer = kGroundSize * 0.5f;
    struct Slab
    {
        glm::vec2 Min, Max;
    };
    // Tile (i, j) of the square stands at (j - size / 2, i - size / 2): its edges run half a cell beyond.
    const float lo = -inner - 0.5f, hi = inner - 0.5f;
    for (const Slab& slab : {Slab{{-outer, -outer}, {lo, outer}}, Slab{{hi, -outer}, {outer, outer}},
                             Slab{{lo, -outer}, {hi, lo}}, Slab{{lo, hi}, {hi, outer}}})
    {
        const glm::vec2 centre = (slab.Min + slab.Max) * 0.5f, size = slab.Max - slab.Min;
        addSlab("Ground", GroundMaterial(), {centre.x, -0.35f, centre.y}, {size.x, 0.1f, size.y});
    }
    // The bottom of the seams: a floor inside the tiles' depth (their tops at -0.3, bottoms at -0.5) under
    // the whole square and a cell beyond, below the ground slabs. Without it a seam seen end-on, under the
    // camera, and every crossing of two seams would let the horizon colour through as a bright line and
    // specks.
    const float middle = (lo + hi) * 0.5f, side = hi - lo + 2.0f;
    addSlab("SeamFloor", SeamFloorMaterial(), {middle, -0.5f, middle}, {side, 0.1f, side});

    GameObject& map = scene.CreateObject("Map");
    auto& mapController = map.AddComponent<Gameplay::MapController>();
    // The board must stand before the match controller's first frame.
    mapController.SetExecutionOrder(-100);
    mapController.AllLevels = std::move(levels);
    mapController.SetTemplates(FieldTemplate(), BackgroundTileTemplate());
    // Every background tile takes shadows: a tile that did not would stand out a shade lighter than its
    // neighbour, a seam across the floor.
    mapController.SetBackgroundSize(kBackgroundSize, kBackgroundSize, kBackgroundSize / 2,
                                    kBackgroundSize / 2);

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

    // What answers the player on the board itself: marks, the selection, lit targets, the celebration.
    GameObject& feedback = scene.CreateObject("BoardFeedback");
    // After the balls' animators and the camera's framing have moved things for this frame.
    feedback.AddComponent<BoardFeedback::BoardMarks>().SetExecutionOrder(300);
    feedback.AddComponent<BoardFeedback::TargetGlow>();
    feedback.AddComponent<BoardFeedback::WinCelebration>();
    auto& cue = feedback.AddComponent<BoardFeedback::SelectionCue>();
    GameObject& cueRing = scene.CreateObject("SelectionRing", &feedback.GetTransform());
    cue.SetRing(&cueRing.AddComponent<MeshRenderer>("TargetRing"));

    AddMainInterface(scene);
}

} // namespace Ostrin::Glidepot::Scenes
