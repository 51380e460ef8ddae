#include "game/scenes/editor_scene.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_factory.h"
#include "game/creator/creator.h"
#include "game/creator/editor_framing.h"
#include "game/creator/editor_keys.h"
#include "game/creator/editor_session.h"
#include "game/creator/editor_verdict.h"
#include "game/creator/slot.h"
#include "game/scenes/ball_animation.h"
#include "game/scenes/game_scenes.h"
#include "game/scenes/templates.h"
#include "game/ui/layout/ui_fit_text.h"
#include "game/ui/layout/ui_orientation_placement.h"
#include "game/ui/ui_back_key.h"

#include <functional>

namespace Ostrin::Glidepot::Scenes
{

namespace
{
using namespace Engine;
using Creator::Slot;

// A grid taller than wide. The controls take the bottom of a portrait screen and a column on the right
// of a landscape one; the camera frames the grid in what they leave (Creator::EditorFraming).
constexpr int kSizeX = 12;
constexpr int kSizeY = 16;
// Sizes in canvas units of the 1080 x 1920 reference screen.
constexpr float kPanelHeight = 690.0f;
constexpr float kColumnWidth = 640.0f;
// Wider (portrait) and taller (landscape) than any canvas of that orientation, so that the panel
// reaches the screen's edges.
constexpr float kPanelLength = 1500.0f;
constexpr float kRowHeight = 96.0f;
// The room the controls take: across, the widest portrait row (the colour's caption to its value) with a
// margin; up, the landscape column from the title to the message line with a margin. A window of another
// shape (21:9, a tall phone) shrinks the interface rather than cut them off.
constexpr glm::vec2 kLeastRoom{1060.0f, 960.0f};
constexpr glm::vec4 kPlayGreen{0.30f, 0.66f, 0.42f, 1.0f};

// A shape mark lying flat, its face up to the camera that looks straight down.
MeshRenderer& AddMark(GameObject& parent, glm::vec3 position, float scale)
{
    GameObject& mark = parent.GetScene().CreateObject("Mark", &parent.GetTransform());
    mark.GetTransform().SetLocalPosition(position);
    mark.GetTransform().SetLocalScale(glm::vec3(scale));
    auto& renderer = mark.AddComponent<MeshRenderer>("");
    renderer.CastShadows = false;
    renderer.ReceiveShadows = false;
    return renderer;
}

Template SlotTemplate(std::vector<std::shared_ptr<Material>> materials, std::vector<Slot::Mark> marks)
{
    return {"Slot", [materials = std::move(materials), marks = std::move(marks)](GameObject& root)
            {
                Scene& scene = root.GetScene();
                auto& slot = root.AddComponent<Slot>();
                auto& tile = root.AddComponent<MeshRenderer>(
                    "FloorTile", std::make_shared<Material>("Slot", slot.DefaultColor));
                tile.GetMaterial()->Glossiness = 0.1f;
                root.AddComponent<BoxCollider>(glm::vec3(1.0f, 0.3f, 1.0f), glm::vec3(0.0f, -0.15f, 0.0f));

                GameObject& ball = scene.CreateObject("Ball", &root.GetTransform());
                ball.GetTransform().SetLocalPosition({0.0f, BallRestHeight, 0.0f});
                ball.GetTransform().SetLocalScale(glm::vec3(BallDiameter));
                auto& ballRend = ball.AddComponent<MeshRenderer>("Sphere");

                GameObject& target = scene.CreateObject("Target", &root.GetTransform());
                target.GetTransform().SetLocalPosition({0.0f, 0.005f, 0.0f});
                auto& targetRend = target.AddComponent<MeshRenderer>("TargetRing");
                targetRend.CastShadows = false;

                slot.SetRenderers(&tile, &ballRend, &targetRend);
                slot.SetPlayersMats(materials);
                // On the ball's top (a unit sphere scaled to the ball) and in the ring, sized as on the
                // board.
                slot.SetMarks(&AddMark(ball, {0.0f, 0.504f, 0.0f}, 0.42f),
                              &AddMark(target, {0.0f, 0.001f, 0.0f}, 0.368f), marks);
            }};
}

RectTransform& RectOf(Component& c)
{
    return *c.Object().GetComponent<RectTransform>();
}

// Where a control of the panel stands on a portrait screen (x from the panel's centre, y of its centre
// from the panel's bottom) and on a landscape one (x from the column's centre, y of its centre from the
// screen's top), with its size in each.
struct Spot
{
    glm::vec2 Portrait;
    glm::vec2 Landscape;
    glm::vec2 Size;
    glm::vec2 LandscapeSize{0.0f}; // (0, 0): as in portrait
};

void Place(Component& c, const Spot& spot, glm::vec2 portraitAnchor, glm::vec2 landscapeAnchor,
           glm::vec2 portraitPivot = {0.5f, 0.5f}, glm::vec2 landscapePivot = {0.5f, 0.5f})
{
    RectOf(c).Place(portraitAnchor, portraitPivot, spot.Portrait, spot.Size);
    auto& placement = c.Object().AddComponent<UI::UIOrientationPlacement>();
    placement.SetPlacements({portraitAnchor, portraitPivot, spot.Portrait, spot.Size},
                            {landscapeAnchor, landscapePivot, spot.Landscape,
                             spot.LandscapeSize != glm::vec2(0.0f) ? spot.LandscapeSize : spot.Size});
}

void Row(Component& c, const Spot& spot)
{
    Place(c, spot, {0.5f, 0.0f}, {0.5f, 1.0f});
}

// A one-line label that shrinks its font rather than run out of its box.
void FitText(Text& text, float characterWidth)
{
    auto& fit = text.Object().AddComponent<UI::UIFitText>();
    fit.FontSize = text.FontSize;
    fit.CharacterWidth = characterWidth;
}

Text& Label(GameObject& parent, const std::string& name, const std::string& content, float fontSize,
            glm::vec4 colour, glm::vec2 size, TextAnchor alignment = TextAnchor::MiddleLeft)
{
    Text& text = UiFactory::CreateText(parent, name, content, fontSize, colour, size);
    text.Alignment = alignment;
    text.RaycastTarget = false;
    return text;
}

Button& ActionButton(GameObject& panel, const std::string& label, const Spot& spot,
                     std::function<void()> action, glm::vec4 colour = UiFactory::kAccent)
{
    Button& button = UiFactory::CreateButton(panel, label + "Button", label, colour, spot.Size);
    Row(button, spot);
    button.OnClick.Add(std::move(action));
    return button;
}

Camera& AddCamera(Scene& scene)
{
    // Straight down, screen up along +z; EditorFraming places it over the grid.
    GameObject& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.GetTransform().SetEulerAngles({90.0f, 0.0f, 0.0f});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.FieldOfView = 30.0f;
    camera.BackgroundColor = {0.80f, 0.85f, 0.90f, 1.0f};

    GameObject& light = scene.CreateObject("Light");
    light.AddComponent<Light>();
    light.GetTransform().SetEulerAngles({60.0f, 30.0f, 0.0f});
    return camera;
}
// The looks of the slots: each colour set's ball material and its shape marks.
struct SlotLooks
{
    std::vector<std::shared_ptr<Material>> Materials;
    std::vector<Slot::Mark> Marks;
};

SlotLooks ColourSetLooks()
{
    const auto colourSets = ColourSets();
    std::vector<std::shared_ptr<Material>> materials;
    std::vector<Slot::Mark> marks;
    for (const auto& set : colourSets)
    {
        materials.push_back(set->PlayerMat);
        auto markMaterial = [&set](const char* place, glm::vec4 colour)
        {
            auto m = std::make_shared<Material>(set->Name + place, colour);
            m->Glossiness = 0.1f;
            return m;
        };
        marks.push_back({set->MarkMesh, markMaterial(" mark", set->MarkColor),
                         markMaterial(" target mark", set->TargetMarkColor)});
    }

    return {std::move(materials), std::move(marks)};
}

// The editor and its keys, on one object.
struct EditorParts
{
    Creator::Creator& Editor;
    Creator::EditorKeys& Keys;
};

EditorParts AddEditor(Scene& scene, const EditorSetup& setup, SlotLooks looks)
{
    GameObject& editorObject = scene.CreateObject("Creator");
    auto& editor = editorObject.AddComponent<Creator::Creator>();
    editor.SlotTemplate = SlotTemplate(std::move(looks.Materials), std::move(looks.Marks));
    editor.SizeX = kSizeX;
    editor.SizeY = kSizeY;
    editor.Serializer.SetLevelFolder(setup.LevelFolder);
    editor.Overwrite = setup.Overwrite;
    editor.Store = setup.Store;
    editor.Host = setup.Host;
    auto& keys = editorObject.AddComponent<Creator::EditorKeys>();
    keys.Editor = &editor;
    return {editor, keys};
}

// With a host, the panel has a row more: under the file's in portrait; in landscape in the history's place,
// which then shares play's row.
float HostRow(const Creator::Creator& editor)
{
    return editor.Host ? 115.0f : 0.0f;
}
// And a wider landscape column, for that row's four buttons and the four of history and play.
float ColumnWidth(const Creator::Creator& editor)
{
    return editor.Host ? kColumnWidth + 100.0f : kColumnWidth;
}

// What the grid's framing keeps clear: the panel and the two title lines.
struct EditorFrame
{
    Image& Panel;
    Text& Title;
    Text& Folder;
};

EditorFrame AddPanelAndTitles(GameObject& root, const Creator::Creator& editor)
{
    const float panelHeight = kPanelHeight + HostRow(editor);
    // The panel: along the bottom in portrait, a column on the right in landscape, under the title lines.
    Image& panel =
        UiFactory::CreateImage(root, "Controls", UiFactory::kPaper, "", {kPanelLength, panelHeight});
    panel.ShadowColor = UiFactory::kShadow;
    panel.ShadowOffset = {0.0f, 6.0f};
    Place(panel,
          {{0.0f, 0.0f}, {0.0f, 0.0f}, {kPanelLength, panelHeight}, {ColumnWidth(editor), kPanelLength}},
          {0.5f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.0f}, {1.0f, 1.0f});

    // The title lines: centred at the top in portrait, at the top of the column in landscape.
    const float columnCentre = -ColumnWidth(editor) * 0.5f;
    Text& title = Label(root, "Title", "Level editor", 52.0f, UiFactory::kInk, {1000.0f, 70.0f},
                        TextAnchor::MiddleCenter);
    title.Bold = true;
    Place(title, {{0.0f, -24.0f}, {columnCentre, -24.0f}, {1000.0f, 70.0f}, {600.0f, 70.0f}}, {0.5f, 1.0f},
          {1.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
    Text& folder = Label(root, "Folder", "Levels in " + editor.Levels().Where(), 30.0f, UiFactory::kMutedInk,
                         {1000.0f, 44.0f}, TextAnchor::MiddleCenter);
    Place(folder, {{0.0f, -96.0f}, {columnCentre, -96.0f}, {1000.0f, 44.0f}, {600.0f, 44.0f}}, {0.5f, 1.0f},
          {1.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f});
    FitText(folder, 0.52f);

    return {panel, title, folder};
}

void AddFraming(Camera& camera, const EditorFrame& frame)
{
    auto& framing = camera.Object().AddComponent<Creator::EditorFraming>();
    framing.CamRef = &camera;
    framing.Panel = &RectOf(frame.Panel);
    framing.TopLines = {&RectOf(frame.Title), &RectOf(frame.Folder)};
    framing.GridMin = {static_cast<float>(-(kSizeX / 2)), static_cast<float>(-(kSizeY / 2))};
    framing.GridMax = framing.GridMin + glm::vec2(kSizeX - 1, kSizeY - 1);
}

// The panel's six rows of controls, wired to the editor.
void AddControls(GameObject& controls, const EditorParts& parts, std::size_t colours)
{
    Creator::Creator& editor = parts.Editor;
    Creator::EditorKeys& keys = parts.Keys;
    GameObject& editorObject = editor.Object();
    const bool hosted = editor.Host != nullptr;
    const float hostRow = HostRow(editor), panelHeight = kPanelHeight + hostRow;
    Engine::Handle<Creator::Creator> handle = &editor;
    auto call = [handle](void (Creator::Creator::*operation)())
    {
        return [handle, operation]
        {
            if (Creator::Creator* e = handle.Get())
                (e->*operation)();
        };
    };

    // Portrait: six rows across the panel (y of each row from its bottom). Landscape: the column, a row
    // lower for each line (y from the top, under the title lines).
    // Row 1: the colour.
    const float y1 = panelHeight - 70.0f;
    constexpr float l1 = -190.0f;
    Text& caption = Label(controls, "ColourCaption", "Colour", 40.0f, UiFactory::kInk, {200.0f, kRowHeight});
    Row(caption, {{-400.0f, y1}, {-215.0f, l1}, {200.0f, kRowHeight}, {150.0f, kRowHeight}});
    Slider& slider = UiFactory::CreateSlider(controls, "ColourSlider", 0.0f, static_cast<float>(colours),
                                             true, {560.0f, 60.0f});
    Row(slider, {{40.0f, y1}, {20.0f, l1}, {560.0f, 60.0f}, {300.0f, 60.0f}});
    Text& colourValue = Label(controls, "ColourValue", "None", 40.0f, UiFactory::kInk, {160.0f, kRowHeight});
    colourValue.Bold = true;
    Row(colourValue, {{430.0f, y1}, {235.0f, l1}, {160.0f, kRowHeight}, {110.0f, kRowHeight}});

    // Row 2: ball or target, and the level's name (two lines in landscape).
    const float y2 = y1 - 115.0f;
    constexpr float l2 = l1 - 105.0f, l3 = l2 - 105.0f;
    Toggle& targets = UiFactory::CreateToggle(controls, "TargetToggle", "Targets", {380.0f, 80.0f});
    Row(targets, {{-300.0f, y2}, {-100.0f, l2}, {380.0f, 80.0f}});
    InputField& name = UiFactory::CreateInputField(controls, "LevelName", "level name", {560.0f, kRowHeight});
    name.CharacterLimit = 64;
    Row(name, {{220.0f, y2}, {0.0f, l3}, {560.0f, kRowHeight}, {580.0f, kRowHeight}});

    // Row 3: the file and the history (the file's three, then the history's two in landscape).
    const float y3 = y2 - 125.0f;
    constexpr float l4 = l3 - 115.0f, l5 = l4 - 110.0f;
    constexpr float w = 184.0f, step = 200.0f, wide = 280.0f;
    const glm::vec2 button{w, kRowHeight}, wideButton{wide, kRowHeight};
    using C = Creator::Creator;
    ActionButton(controls, "Save", {{-2 * step, y3}, {-step, l4}, button}, call(&C::SaveLevel));
    ActionButton(controls, "Load", {{-1 * step, y3}, {0.0f, l4}, button}, call(&C::LoadLevel));
    ActionButton(controls, "Clear", {{0.0f, y3}, {step, l4}, button}, call(&C::ClearLevel),
                 UiFactory::kMutedInk);
    // Landscape with a host: the history and play share a row of four narrow buttons.
    constexpr float l6 = l5 - 110.0f, narrowStep = 180.0f;
    const glm::vec2 narrowButton{170.0f, kRowHeight};
    auto history = [&](float portraitX, float wideX, float narrowX)
    {
        return hosted ? Spot{{portraitX, y3}, {narrowX, l6}, button, narrowButton}
                      : Spot{{portraitX, y3}, {wideX, l5}, button, wideButton};
    };
    ActionButton(controls, "Undo", history(1 * step, -150.0f, -1.5f * narrowStep), call(&C::Undo),
                 UiFactory::kMutedInk);
    ActionButton(controls, "Redo", history(2 * step, 150.0f, -0.5f * narrowStep), call(&C::Redo),
                 UiFactory::kMutedInk);

    // Row 3b, with a host: the levels kept on the page, files and links.
    if (hosted)
    {
        const float yh = y3 - hostRow;
        constexpr float hostStep = 250.0f;
        const glm::vec2 hostButton{230.0f, kRowHeight};
        ActionButton(controls, "Levels",
                     {{-1.5f * hostStep, yh}, {-1.5f * narrowStep, l5}, hostButton, narrowButton},
                     call(&C::ChooseLevel));
        ActionButton(controls, "Export",
                     {{-0.5f * hostStep, yh}, {-0.5f * narrowStep, l5}, hostButton, narrowButton},
                     call(&C::ExportLevel), UiFactory::kMutedInk);
        ActionButton(controls, "Import",
                     {{0.5f * hostStep, yh}, {0.5f * narrowStep, l5}, hostButton, narrowButton},
                     call(&C::ImportLevel), UiFactory::kMutedInk);
        ActionButton(controls, "Share",
                     {{1.5f * hostStep, yh}, {1.5f * narrowStep, l5}, hostButton, narrowButton},
                     call(&C::ShareLevel));
    }

    // Row 4: play the grid, or ask for a hint; row 5: whether it can be won.
    const float y4 = y3 - hostRow - 120.0f;
    auto play = [&](float portraitX, float narrowX)
    {
        return hosted ? Spot{{portraitX, y4}, {narrowX, l6}, wideButton, narrowButton}
                      : Spot{{portraitX, y4}, {portraitX, l6}, wideButton};
    };
    ActionButton(controls, "Play", play(-150.0f, 0.5f * narrowStep), call(&C::Play), kPlayGreen);
    auto& verdict = editorObject.AddComponent<Creator::EditorVerdict>();
    verdict.Editor = &editor;
    Engine::Handle<Creator::EditorVerdict> verdictHandle = &verdict;
    ActionButton(controls, "Hint", play(150.0f, 1.5f * narrowStep),
                 [verdictHandle]
                 {
                     if (auto* v = verdictHandle.Get())
                         v->ShowHint();
                 });
    const float y5 = y4 - 100.0f;
    constexpr float l7 = l6 - 92.0f;
    Text& verdictLine =
        Label(controls, "Verdict", "", 42.0f, UiFactory::kInk, {1000.0f, 64.0f}, TextAnchor::MiddleCenter);
    verdictLine.Bold = true;
    Row(verdictLine, {{0.0f, y5}, {0.0f, l7}, {1000.0f, 64.0f}, {600.0f, 64.0f}});
    FitText(verdictLine, 0.62f);
    verdict.VerdictText = &verdictLine;

    // Row 6: what the last action came to.
    constexpr float y6 = 60.0f, l8 = l7 - 70.0f;
    Text& message = Label(controls, "Message",
                          hosted ? "Tap a slot to make a floor cell" : "Click a slot to make a floor cell",
                          32.0f, UiFactory::kMutedInk, {1000.0f, 60.0f}, TextAnchor::MiddleCenter);
    Row(message, {{0.0f, y6}, {0.0f, l8}, {1000.0f, 60.0f}, {600.0f, 60.0f}});
    FitText(message, 0.52f);
    verdict.HintText = &message;

    editor.SetControls(&slider, &colourValue, &name, &targets, &message);
    keys.NameInput = &name;
}
} // namespace

void BuildEditorScene(Scene& scene, const EditorSetup& setup)
{
    Camera& camera = AddCamera(scene);
    SlotLooks looks = ColourSetLooks();
    const std::size_t colours = looks.Materials.size();
    const EditorParts editor = AddEditor(scene, setup, std::move(looks));
    Canvas& canvas = UiFactory::CreateCanvas(scene, "EditorCanvas");
    canvas.SetMinimumSize(kLeastRoom);
    GameObject& root = canvas.Object();

    const EditorFrame frame = AddPanelAndTitles(root, editor.Editor);
    AddFraming(camera, frame);
    AddControls(frame.Panel.Object(), editor, colours);
}

} // namespace Ostrin::Glidepot::Scenes
