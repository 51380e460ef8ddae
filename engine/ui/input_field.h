// A single-line text input. A press on it gives it the focus (a press anywhere else takes the focus away
// and ends the edit); while focused it takes what is typed (Input::InputString: printable characters are
// added, "\b" and the Backspace key remove the last character, "\n", "\r" and the Return key end the
// edit). OnEndEdit is raised with the text whenever an edit ends. TextComponent shows the text and
// Placeholder is shown instead while the text is empty.
#pragma once

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/selectable.h"
#include "engine/ui/text.h"

#include <string>

namespace Engine
{

class Input;

class InputField final : public Selectable
{
public:
    enum class Validation
    {
        None,
        // Digits, and a minus sign at the start.
        Integer,
        // Letters and digits of ASCII only.
        Alphanumeric,
        // What is safe in a file name on every platform: ASCII letters, digits, space, "-" and "_".
        FileName,
    };

    Handle<Text> TextComponent;
    Handle<Text> Placeholder;
    // Characters at most (code points); 0 for no limit.
    int CharacterLimit = 0;
    Validation CharacterValidation = Validation::None;

    Event<const std::string&> OnValueChanged;
    Event<const std::string&> OnEndEdit;

    const std::string& GetText() const { return m_Text; }
    // Replaces the text (cut to the limit, invalid characters dropped); raises OnValueChanged on a change.
    void SetText(const std::string& text);
    void SetTextWithoutNotify(const std::string& text);

    bool IsFocused() const { return m_Focused; }
    void ActivateInputField();
    // Ends the edit (raising OnEndEdit) if focused.
    void DeactivateInputField();

    // The focused field's share of the frame's keys and text; called by UiEventSystem.
    void ProcessTyping(const Input& input);

    void OnPointerDown(glm::vec2 screen) override;
    void Awake() override;
    void OnDisable() override;
    void UpdateVisuals();

    // Whether a code point may be typed here.
    bool Accepts(char32_t c, std::size_t position) const;

private:
    std::string Filter(const std::string& text) const;

    std::string m_Text;
    bool m_Focused = false;
};

} // namespace Engine
