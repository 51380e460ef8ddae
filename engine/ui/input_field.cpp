/*
 * Keeps one line of validated text, changed by code through SetText or by the keyboard through
 * ProcessTyping. Both store the text and refresh the visuals before raising OnValueChanged, so
 * handlers see the new state. Focus is recorded twice, in m_Focused and in the runtime's
 * UiEventSystem, and activating or deactivating the field updates both.
 */
#include "engine/ui/input_field.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/input/input.h"
#include "engine/ui/ui_event_system.h"
#include "engine/ui/utf8.h"

namespace Engine
{

bool InputField::Accepts(char32_t c, std::size_t position) const
{
    // Control characters are refused under every validation, so tabs and line breaks cannot get
    // into the text.
    if (c < 0x20 || c == 0x7f)
        return false;
    const bool digit = c >= '0' && c <= '9';
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    switch (CharacterValidation)
    {
    case Validation::None:
        return true;
    case Validation::Integer:
        return digit || (c == '-' && position == 0);
    case Validation::Alphanumeric:
        return digit || letter;
    case Validation::FileName:
        return digit || letter || c == ' ' || c == '-' || c == '_';
    }
    return false;
}

std::string InputField::Filter(const std::string& text) const
{
    std::string out;
    std::size_t count = 0;
    for (char32_t c : Utf8::Decode(text))
    {
        if (CharacterLimit > 0 && count >= static_cast<std::size_t>(CharacterLimit))
            break;
        // The position is the number of characters kept so far, not the index in the input: under
        // Integer, "a-5" becomes "-5", since the minus is judged at position 0.
        if (!Accepts(c, count))
            continue;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::SetText(const std::string& text)
{
    const std::string filtered = Filter(text);
    if (filtered == m_Text)
        return;
    m_Text = filtered;
    UpdateVisuals();
    OnValueChanged.Invoke(m_Text);
}

void InputField::SetTextWithoutNotify(const std::string& text)
{
    m_Text = Filter(text);
    UpdateVisuals();
}

void InputField::ActivateInputField()
{
    if (m_Focused || !IsInteractable())
        return;
    UiEventSystem::Of(Object().GetScene().GetRuntime()).SetFocus(this);
    m_Focused = true;
}

void InputField::DeactivateInputField()
{
    if (!m_Focused)
        return;
    // Cleared before the calls below, so a nested call returns at the guard and OnEndEdit is not
    // raised twice for one edit.
    m_Focused = false;
    UiEventSystem& events = UiEventSystem::Of(Object().GetScene().GetRuntime());
    // If another field has already taken the focus, it keeps it.
    if (events.Focused() == this)
        events.SetFocus(nullptr);
    // Handlers get a copy, so one that calls SetText does not change the string being passed
    // round.
    const std::string text = m_Text;
    OnEndEdit.Invoke(text);
}

void InputField::ProcessTyping(const Input& input)
{
    if (!m_Focused)
        return;
    // Edits a copy and commits it once, so several keys in a frame raise OnValueChanged at most
    // once, and a character typed and erased in the same frame raises nothing.
    std::string text = m_Text;
    std::size_t count = Utf8::Decode(text).size();
    bool sawBackspace = false, sawEnd = false, end = false;
    for (char32_t c : Utf8::Decode(input.InputString()))
    {
        if (c == '\b')
        {
            // Set even when there is nothing to remove, so the key check after the loop does not
            // handle the same press again.
            sawBackspace = true;
            if (count > 0)
            {
                Utf8::PopBack(text);
                --count;
            }
        }
        else if (c == '\n' || c == '\r')
        {
            // What follows a line end in the same frame is dropped: "ab\ncd" adds only "ab".
            sawEnd = end = true;
            break;
        }
        else if ((CharacterLimit <= 0 || count < static_cast<std::size_t>(CharacterLimit)) &&
                 Accepts(c, count))
        {
            Utf8::Append(text, c);
            ++count;
        }
    }
    // Frontends that report the keys without a matching character still edit.
    if (!sawBackspace && input.GetKeyDown(Key::Backspace) && count > 0)
        Utf8::PopBack(text);
    if (!sawEnd && input.GetKeyDown(Key::Return))
        end = true;
    if (text != m_Text)
    {
        m_Text = text;
        UpdateVisuals();
        OnValueChanged.Invoke(m_Text);
    }
    // Comes after the commit, so OnEndEdit carries this frame's typing.
    if (end)
        DeactivateInputField();
}

void InputField::OnPointerDown(glm::vec2 screen)
{
    Selectable::OnPointerDown(screen);
    ActivateInputField();
}

void InputField::Awake()
{
    Selectable::Awake();
    UpdateVisuals();
}

void InputField::OnDisable()
{
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::UpdateVisuals()
{
    if (Text* t = TextComponent.Get())
        t->Content = m_Text;
    if (Text* p = Placeholder.Get())
        p->Object().SetActive(m_Text.empty());
}

} // namespace Engine
