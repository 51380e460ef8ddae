/*
 * Turns key presses into calls on the editor, at most one action per update. The checks run in a
 * fixed order, and each early return keeps a press from also reaching the ones below it: the
 * host's name question, then Escape, then the Ctrl combinations.
 */
#include "game/creator/editor_keys.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/quit_request.h"

namespace Ostrin::Glidepot::Creator
{

void EditorKeys::Update()
{
    Creator* editor = Editor.Get();
    if (!editor)
        return;
    const Engine::Input& input = Object().GetScene().GetRuntime().Input();
    Engine::InputField* name = NameInput.Get();
    if (editor->Host && name && name->IsFocused())
    {
        // Focus goes first, so the next update does not ask again; a cancelled question leaves the
        // text as it was.
        name->DeactivateInputField();
        if (const auto typed = editor->Host->AskName(name->GetText()))
            name->SetText(*typed);
        return;
    }
    using Engine::Key;
    if (input.GetKeyDown(Key::Escape))
    {
        // Ending the typing does not call Leave, so its single warning is not used up here.
        if (name && name->IsFocused())
            name->DeactivateInputField();
        else if (editor->Leave())
        {
            if (editor->Host)
                editor->Host->OpenGame();
            else
                Engine::QuitRequest::Of(Object().GetScene().GetRuntime()).Request();
        }
        return;
    }
    if (!input.GetKey(Key::LeftControl) && !input.GetKey(Key::RightControl))
        return;
    const bool shift = input.GetKey(Key::LeftShift) || input.GetKey(Key::RightShift);
    if (input.GetKeyDown(Key::S))
        editor->SaveLevel();
    else if (input.GetKeyDown(Key::O))
        editor->LoadLevel();
    else if (input.GetKeyDown(Key::Z))
        shift ? editor->Redo() : editor->Undo();
    else if (input.GetKeyDown(Key::Y))
        editor->Redo();
}

} // namespace Ostrin::Glidepot::Creator
