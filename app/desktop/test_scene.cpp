#include "app/desktop/test_scene.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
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
    Handle<GameObject> Panel;
    void Update() override
    {
        Runtime& rt = Object().GetScene().GetRuntime();
        if (!rt.Input().GetKeyDown(Key::Escape))
            return;
        if (Panel && Panel->ActiveSelf())
            Panel->SetActive(false);
        else
            QuitRequest::Of(rt).Request();
    }
};

void Place(Component& c, glm::vec2 anchor, glm::vec2 pivot, glm::vec2 position, glm::vec2 size)
{
    c.Object().GetComponent<RectTransform>()->Place(anchor, pivot, position, size);
}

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
    gear.RaycastTarget = false;

    // The settings panel: a dimmed backdrop and a card of controls.
    Image& backdrop = UiFactory::CreateImage(root, "Panel", glm::vec4(0.1f, 0.12f, 0.16f, 0.45f));
    backdrop.Object().GetComponent<RectTransform>()->Stretch();
    GameObject& panel = backdrop.Object();
    Image& card = UiFactory::CreateImage(panel, "Card", UiFactory::kPaper, "", {860, 1040});
    card.CornerRadius = 48.0f;
    card.ShadowColor = {0.05f, 0.06f, 0.1f, 0.35f};
    card.ShadowOffset = {0.0f, -16.0f};
    card.ShadowBlur = 48.0f;
    Text& title = UiFactory::CreateText(card.Object(), "Title", "Settings", 64.0f, UiFactory::kInk);
    title.Bold = true;
    Place(title, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -50.0f}, {700.0f, 90.0f});

    const char* icons[] = {"icon_sound_on", "icon_vibe_on", "icon_privacy", "icon_restart"};
    for (int i = 0; i < 4; ++i)
    {
        Button& b = UiFactory::CreateButton(card.Object(), icons[i], "", UiFactory::kAccent, {150, 150});
        Place(b, {0.5f, 1.0f}, {0.5f, 1.0f}, {-270.0f + 180.0f * i, -190.0f}, {150.0f, 150.0f});
        Image& icon = UiFactory::CreateImage(b.Object(), "Icon", UiFactory::kPaper, icons[i], {100, 100});
        icon.RaycastTarget = false;
    }
    Slider& slider = UiFactory::CreateSlider(card.Object(), "Slider", 0.0f, 8.0f, true, {700, 70});
    Place(slider, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -440.0f}, {700.0f, 70.0f});
    slider.SetValue(3.0f);
    Text& sliderLabel =
        UiFactory::CreateText(card.Object(), "SliderValue", "Colour 3", 40.0f, UiFactory::kInk);
    Place(sliderLabel, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -370.0f}, {700.0f, 60.0f});
    Handle<Text> labelHandle(&sliderLabel);
    slider.OnValueChanged.Add(
        [labelHandle](float v)
        {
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
    settings.OnClick.Add(
        [panelHandle]
        {
            if (panelHandle)
                panelHandle->SetActive(!panelHandle->ActiveSelf());
        });

    Image& hand = UiFactory::CreateImage(root, "Hand", glm::vec4(1.0f), "hand_press", {260, 260});
    hand.RaycastTarget = false;
    Place(hand, {0.5f, 0.0f}, {0.4f, 0.86f}, {60.0f, 520.0f}, {260.0f, 260.0f});

    Text& hint = UiFactory::CreateText(root, "Hint", "Swipe a ball to slide it", 44.0f, UiFactory::kMutedInk);
    Place(hint, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 70.0f});

    panel.SetActive(showPanel);

    GameObject& keys = scene.CreateObject("Keys");
    keys.AddComponent<TestSceneKeys>().Panel = &panel;
}
} // namespace

void SetUpTestScene(Engine::Runtime& runtime, int boardSize)
{
    runtime.Scenes().SetBuildList({{"Test", [boardSize](Engine::Scene& scene)
                                    {
                                        (void)boardSize;
                                        BuildInterface(scene, false);
                                    }}});
}

} // namespace Desktop
