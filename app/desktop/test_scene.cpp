/*
 * Builds a complete scene in code: a camera, a light, a tiled board with balls and targets, and a
 * canvas of widgets over it. SetUpTestScene gives the runtime a builder that runs BuildBoard and
 * then BuildInterface on the scene it receives. The widgets are wired together with lambdas that
 * hold handles to the objects they change and test them before use.
 */
#include "app/desktop/test_scene.h"

#include "engine/clients/ads/ad_network_service.h"
#include "engine/clients/ads/simulated_ad_network_client.h"
#include "engine/clients/review/review_service.h"
#include "engine/clients/review/simulated_review_client.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/fx/particle_system.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/quit_request.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/common/kv_utilities.h"

#include <memory>
#include <string>

namespace Desktop
{

namespace
{
using namespace Engine;

// Escape closes the panel when it is open, else quits.
class TestSceneKeys : public Component
{
public:
    // Filled in by BuildInterface after the component is added. If the handle tests false, Escape
    // goes straight to the quit request.
    Handle<GameObject> Panel;
    void Update() override
    {
        Runtime& rt = Object().GetScene().GetRuntime();
        if (!rt.Input().GetKeyDown(Key::Escape))
            return;
        // With the panel open, the first Escape only hides it and a second one asks to quit.
        if (Panel && Panel->ActiveSelf())
            Panel->SetActive(false);
        else
            QuitRequest::Of(rt).Request();
    }
};

// The component's object must already have a RectTransform, since the result of GetComponent is
// used without a test. Calls in this source with a top anchor (y 1) pass a negative y to move down
// from the edge, those with a bottom anchor (y 0) a positive one to move up.
void Place(Component& c, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    c.Object().GetComponent<RectTransform>()->Place(anchor, pivot, position, size);
}

// Builds the widgets parent first, because each factory call needs the object it hangs under. The
// panel is filled while active and gets its starting state from showPanel near the end.
void BuildInterface(Scene& scene, bool showPanel)
{
    Canvas& canvas = UiFactory::CreateCanvas(scene, "Canvas");
    GameObject& root = canvas.Object();

    Text& caption = UiFactory::CreateText(root, "Caption", "LEVEL", 40.0f, UiFactory::kMutedInk);
    caption.Bold = true;
    Place(caption, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -90.0f}, {600.0f, 60.0f});
    Text& level = UiFactory::CreateText(root, "Level", "1", 110.0f, UiFactory::kInk);
    level.Bold = true;
    Place(level, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -150.0f}, {600.0f, 130.0f});

    Button& settings =
        UiFactory::CreateButton(root, "Settings", "", glm::vec4(1.0f, 1.0f, 1.0f, 0.9f), {130, 130});
    Place(settings, {1.0f, 1.0f}, {1.0f, 1.0f}, {-50.0f, -70.0f}, {130.0f, 130.0f});
    Image& gear =
        UiFactory::CreateImage(settings.Object(), "Icon", UiFactory::kInk, "icon_settings", {90, 90});
    // The icon lies over the button, so it is kept out of raycasts to leave presses to the button.
    gear.RaycastTarget = false;

    // The settings panel: a dimmed backdrop and a card of controls.
    Image& backdrop = UiFactory::CreateImage(root, "Panel", glm::vec4(0.1f, 0.12f, 0.16f, 0.45f));
    backdrop.Object().GetComponent<RectTransform>()->Stretch();
    // The backdrop's own object serves as the panel. The card and its controls hang under it, so
    // one SetActive shows or hides them all together.
    GameObject& panel = backdrop.Object();
    Image& card = UiFactory::CreateImage(panel, "Card", UiFactory::kPaper, "", {860, 1040});
    card.CornerRadius = 48.0f;
    card.ShadowColor = {0.05f, 0.06f, 0.1f, 0.35f};
    card.ShadowOffset = {0.0f, -16.0f};
    card.ShadowBlur = 48.0f;
    Text& title = UiFactory::CreateText(card.Object(), "Title", "Settings", 64.0f, UiFactory::kInk);
    title.Bold = true;
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 90.0f});

    // The order matters: the loop attaches handlers by index, 2 for the privacy icon and 3 for the
    // restart icon. The first two buttons get no handler here.
    const char* icons[] = {"icon_sound_on", "icon_vibe_on", "icon_privacy", "icon_restart"};
    for (int i = 0; i < 4; ++i)
    {
        Button& b = UiFactory::CreateButton(card.Object(), icons[i], "", UiFactory::kAccent, {150, 150});
        // The centres fall at x -270, -90, 90 and 270, which is symmetric about the card's middle;
        // buttons 150 wide leave gaps of 30.
        Place(b, {0.5f, 1.0f}, {0.5f, 1.0f}, {-270.0f + 180.0f * i, -190.0f}, {150.0f, 150.0f});
        Image& icon = UiFactory::CreateImage(b.Object(), "Icon", UiFactory::kPaper, icons[i], {100, 100});
        // The handlers below capture this pointer by value, so the runtime has to outlive the
        // buttons.
        icon.RaycastTarget = false;
        // The privacy button shows the advertising panel and the restart button the review dialog, so
        // that both can be seen working.
        Runtime* rt = &scene.GetRuntime();
        if (i == 2)
            b.OnClick.Add(
                [rt]
                {
                    // The service is looked up at each press. If ClientAs gives null, the press
                    // does nothing.
                    if (auto* ads = rt->Service<AdNetworkService>().ClientAs<SimulatedAdNetworkClient>())
                        ads->Presenter().PresentInterstitial({AdKind::Interstitial, "test", {}, {}, {}});
                });
        if (i == 3)
            b.OnClick.Add(
                [rt]
                {
                    if (auto* review = rt->Service<ReviewService>().ClientAs<SimulatedReviewClient>())
                        review->Presenter().ShowReviewDialog([] {});
                });
    }
    Slider& slider = UiFactory::CreateSlider(card.Object(), "Slider", 0.0f, 8.0f, true, {700, 70});
    Place(slider, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -440.0f}, {700.0f, 70.0f});
    // Set before the handler below is added, so that handler doesn't see this change. The label's
    // initial "Colour 3" therefore has to match this value by hand.
    slider.SetValue(3.0f);
    Text& sliderLabel =
        UiFactory::CreateText(card.Object(), "SliderValue", "Colour 3", 40.0f, UiFactory::kInk);
    Place(sliderLabel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -370.0f}, {700.0f, 60.0f});
    Handle<Text> labelHandle(&sliderLabel);
    slider.OnValueChanged.Add(
        [labelHandle](float v)
        {
            // The cast to int makes 3.0 read "Colour 3"; std::to_string on the float itself would
            // give "3.000000".
            if (labelHandle)
                labelHandle->Content = v == 0.0f ? "None" : "Colour " + std::to_string(static_cast<int>(v));
        });
    Toggle& toggle = UiFactory::CreateToggle(card.Object(), "Toggle", "Place targets", {700, 90});
    Place(toggle, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -540.0f}, {700.0f, 90.0f});
    toggle.SetIsOn(true);
    InputField& field = UiFactory::CreateInputField(card.Object(), "Name", "Level name", {700, 110});
    Place(field, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -670.0f}, {700.0f, 110.0f});
    Button& close = UiFactory::CreateButton(card.Object(), "Close", "Close", UiFactory::kAccent, {420, 120});
    Place(close, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 60.0f}, {420.0f, 120.0f});
    Handle<GameObject> panelHandle(&panel);
    close.OnClick.Add(
        [panelHandle]
        {
            if (panelHandle)
                panelHandle->SetActive(false);
        });
    // The settings button flips the panel's state, so it closes an open panel as well as opening a
    // closed one.
    settings.OnClick.Add(
        [panelHandle]
        {
            if (panelHandle)
                panelHandle->SetActive(!panelHandle->ActiveSelf());
        });

    // The tutorial hand presses the ball in the middle of the board, clear of the light-model row.
    Image& hand = UiFactory::CreateImage(root, "Hand", glm::vec4(1.0f), "hand_press", {260, 260});
    // As with the icons, the picture must not take presses meant for what lies under it.
    hand.RaycastTarget = false;
    // The pivot is off centre, 40% across and 86% up the picture, so this point of the hand, not
    // its middle, lands 720 above the bottom edge.
    Place(hand, {0.5f, 0.0f}, {0.4f, 0.86f}, {0.0f, 720.0f}, {260.0f, 260.0f});

    Text& hint = UiFactory::CreateText(root, "Hint", "Swipe a ball to slide it", 44.0f, UiFactory::kMutedInk);
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 70.0f});

    // Applied once the panel's children exist and the handlers hold their handles.
    panel.SetActive(showPanel);

    // The key handler gets an object of its own, apart from the panel, because it has to work
    // while the panel is inactive too.
    GameObject& keys = scene.CreateObject("Keys");
    keys.AddComponent<TestSceneKeys>().Panel = &panel;
}
// The material is shared, not copied: all floor tiles passed the same pointer change together when
// it is edited. The object is returned so that callers can adjust its renderer, for example to
// turn its shadows off.
GameObject& AddMesh(Scene& scene, const std::string& name, const std::string& mesh,
                    std::shared_ptr<Material> material, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f))
{
    GameObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalScale(scale);
    o.AddComponent<MeshRenderer>(mesh, std::move(material));
    return o;
}

// A square board of floor tiles with a few holes, over a larger square of background tiles, with balls
// of four colours and a target ring for each.
void BuildBoard(Scene& scene, int n)
{
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.BackgroundColor = {0.80f, 0.85f, 0.90f, 1.0f};
    camera.FieldOfView = 50.0f;
    const float reach = static_cast<float>(n);
    // Height and distance grow with the board so that larger ones stay in view. For n = 7 the
    // camera stands at (0, 12.25, -5.04) and looks at (0, 0, -0.35).
    cameraObject.GetTransform().SetPosition({0.0f, reach * 1.75f, -reach * 0.72f});
    cameraObject.GetTransform().LookAt({0.0f, 0.0f, -reach * 0.05f});

    GameObject& lightObject = scene.CreateObject("Light");
    lightObject.AddComponent<Light>();
    lightObject.GetTransform().SetEulerAngles({55.0f, 35.0f, 0.0f});

    auto floor = std::make_shared<Material>("Floor", glm::vec4(0.97f, 0.96f, 0.93f, 1.0f));
    floor->Glossiness = 0.15f;
    auto back = std::make_shared<Material>("Background", glm::vec4(0.66f, 0.72f, 0.80f, 1.0f));
    back->Glossiness = 0.0f;
    const glm::vec4 colours[] = {{0.94f, 0.42f, 0.38f, 1.0f},
                                 {0.20f, 0.68f, 0.64f, 1.0f},
                                 {0.98f, 0.74f, 0.24f, 1.0f},
                                 {0.52f, 0.44f, 0.86f, 1.0f}};

    // Integer division: n = 7 gives 3 and tiles from -3 to 3, n = 20 gives 10 and tiles from -10
    // to 9, so an even board sits half a tile off the origin.
    const int half = n / 2;
    // Two tiles further out on each side than the floor: for n = 7 both loops run from -5 to 5,
    // which makes 121 tiles.
    for (int i = -half - 2; i < n - half + 2; ++i)
        for (int j = -half - 2; j < n - half + 2; ++j)
        {
            AddMesh(scene, "Background", "BackgroundTile", back, {i, -0.3f, j})
                .GetComponent<MeshRenderer>()
                ->CastShadows = false;
        }
    for (int i = -half; i < n - half; ++i)
        for (int j = -half; j < n - half; ++j)
        {
            // A fixed pattern, so each run has the same holes. For n = 7 they are (2, -1) and (-2,
            // 1), where the sum is 11 and -11; the column i = 0 stays whole.
            if ((i * 7 + j * 3) % 11 == 0 && i != 0)
                continue;
            AddMesh(scene, "Floor", "FloorTile", floor, {i, 0.0f, j});
        }
    // A board less than 4 wide gets a single ball. The count must not exceed the four entries of
    // colours, which k indexes.
    const int placed = n >= 4 ? 4 : 1;
    for (int k = 0; k < placed; ++k)
    {
        auto ball = std::make_shared<Material>("Ball", colours[k]);
        ball->Glossiness = 0.8f;
        auto target = std::make_shared<Material>("Target", colours[k]);
        target->Glossiness = 0.2f;
        // Spreads the balls along x and alternates them between two rows. For n = 7 they land at
        // (-2, -2), (-1, 2), (0, -2) and (1, 2); the division truncates, so the steps in x can be
        // uneven on other sizes.
        const int bx = -half + 1 + k * (n - 2) / placed, bz = -half + 1 + (k % 2) * (n - 3);
        GameObject& ballObject = AddMesh(scene, "Ball", "Sphere", ball, {bx, 0.42f, bz}, glm::vec3(0.84f));
        if (k == 0)
        {
            // A trail of the ball's colour, rising from it.
            GameObject& trail = scene.CreateObject("Trail");
            // The trail is an object of its own placed once from the ball's position, at y 0.42 +
            // 0.3 = 0.72. It isn't attached, so moving the ball would leave it behind.
            trail.GetTransform().SetPosition(ballObject.GetTransform().Position() +
                                             glm::vec3(0.0f, 0.3f, 0.0f));
            trail.GetTransform().SetEulerAngles({-90.0f, 0.0f, 0.0f});
            ParticleSystem& particles = trail.AddComponent<ParticleSystem>();
            particles.StartColor = colours[k];
            particles.EmissionRate = 30.0f;
            particles.StartSpeed = 1.2f;
            particles.StartSize = 0.16f;
            particles.EndSizeScale = 0.3f;
            particles.ConeAngle = 30.0f;
            particles.Gravity = 1.5f;
        }
        // Runs opposite to the balls in x: for n = 7 the targets are at (2, 2), (1, -1), (0, 2)
        // and (-1, -1), none of them under a ball.
        const int tx = half - 1 - k * (n - 2) / placed, tz = k % 2 ? -half + 2 : half - 1;
        AddMesh(scene, "Target", "TargetRing", target, {tx, 0.012f, tz})
            .GetComponent<MeshRenderer>()
            ->CastShadows = false;
    }
    // The five light models side by side, soft to colorized, left to right in front of the board; the
    // benchmark's board leaves them out so that its figures stay comparable.
    if (n > 9)
        return;
    // The index is cast straight to ShaderLightType, so this row relies on that enum's values 0 to
    // 4.
    for (int model = 0; model < 5; ++model)
    {
        // Each sphere needs its own material because SetKeyword changes the material; a shared one
        // would carry the settings of all five passes.
        auto material = std::make_shared<Material>("LightModel", glm::vec4(0.36f, 0.66f, 0.95f, 1.0f));
        material->Glossiness = 0.6f;
        Ostrin::KVUtilities::SetKeyword(*material, static_cast<Ostrin::ShaderLightType>(model));
        // The spheres stand at x -2.4 to 2.4 in steps of 1.2, one row before the floor's first: z
        // is -4 for n = 7.
        AddMesh(scene, "LightModel", "Sphere", material,
                {static_cast<float>(model - 2) * 1.2f, 0.42f, static_cast<float>(-half - 1)},
                glm::vec3(0.84f));
    }
}
} // namespace

// The size is captured by value, so the builder doesn't depend on this call's arguments. The panel
// starts closed.
void SetUpTestScene(Engine::Runtime& runtime, int boardSize)
{
    runtime.Scenes().SetBuildList({{"Test", [boardSize](Engine::Scene& scene)
                                    {
                                        BuildBoard(scene, boardSize);
                                        BuildInterface(scene, false);
                                    }}});
}

} // namespace Desktop
