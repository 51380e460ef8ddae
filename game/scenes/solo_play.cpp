#include "game/scenes/solo_play.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_factory.h"
#include "game/creator/editor_session.h"
#include "game/gameplay/camera_safe_area.h"
#include "game/gameplay/player_controller.h"
#include "game/scenes/interface_widgets.h"
#include "game/ui/tutorial_spawner_controller.h"
#include "game/ui/ui_back_key.h"
#include "game/ui/ui_pack_complete.h"

namespace Ostrin::Glidepot::Scenes
{

using namespace Engine;

void AddPlayReturn(Scene& scene, bool editable)
{
    auto back = [&runtime = scene.GetRuntime()] { Creator::EditorSession::Of(runtime).EndPlay(runtime); };
    const Creator::EditorSession& session = Creator::EditorSession::Of(scene.GetRuntime());
    const bool toEditor = session.From == Creator::EditorSession::Origin::Editor;
    // The level is the first of its pack of one; the hand that teaches the first swipe is for a player
    // who has not yet passed the game's own first level.
    const bool teach = toEditor || !session.PlayerPassedFirstLevel();
    for (const auto& o : scene.Objects())
    {
        if (auto* key = o->GetComponent<UI::UIBackKey>())
            key->Back = back;
        // One level is no pack: its win says nothing of a pack complete, and the touch after it goes back.
        if (auto* packComplete = o->GetComponent<UI::UIPackComplete>())
            packComplete->SetEnabled(false);
        if (auto* controller = o->GetComponent<Gameplay::PlayerController>())
            controller->AfterWin = back;
        if (auto* tutorial = o->GetComponent<UI::TutorialSpawnerController>(); tutorial && !teach)
            tutorial->SetEnabled(false);
    }
    if (!toEditor && !editable)
        return;
    Canvas& canvas = UiFactory::CreateCanvas(scene, "PlayReturn", {1080.0f, 1920.0f}, 0.5f, 5);
    Button& button =
        UiFactory::CreateButton(canvas.Object(), toEditor ? "BackToEditor" : "EditLevel",
                                toEditor ? "< Editor" : "Edit", UiFactory::kInk, {260.0f, 100.0f});
    // Clear of the banner, the tap hint above it and the board's buttons: under the moves at the top left
    // upright, at the bottom right sideways, beside the banner and under the board (the dead-end restart
    // takes the bottom left there), narrower there so that it fits beside the banner of a 4:3 screen.
    Orient(button, {{0.0f, 1.0f}, {0.0f, 1.0f}, {36.0f, -250.0f}, {260.0f, 100.0f}},
           {{1.0f, 0.0f}, {1.0f, 0.0f}, {-24.0f, 24.0f}, {220.0f, 100.0f}});
    // Upright it stands over the board's head, which a near-square screen's board keeps clear of.
    for (const auto& o : scene.Objects())
        if (auto* safeArea = o->GetComponent<Gameplay::CameraSafeArea>())
            safeArea->Ends.emplace_back(button.Object().GetComponent<RectTransform>());
    if (toEditor)
        button.OnClick.Add(back);
    else
        button.OnClick.Add([&runtime = scene.GetRuntime()]
                           { Creator::EditorSession::Of(runtime).EditPlayed(runtime); });
}

} // namespace Ostrin::Glidepot::Scenes
