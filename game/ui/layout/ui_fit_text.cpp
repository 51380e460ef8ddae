/*
 * Sets a label's font size from its character count and rectangle width, estimating the text's
 * width instead of measuring it.
 */
#include "game/ui/layout/ui_fit_text.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/utf8.h"

#include <algorithm>

namespace Ostrin::Glidepot::UI
{

float UIFitText::FittedSize(float fontSize, float characterWidth, float boxWidth, std::size_t characters)
{
    if (characters == 0 || characterWidth <= 0.0f || boxWidth <= 0.0f)
        return fontSize;
    // With size 36, share 0.62 and width 100, five characters give 100 / 3.1, about 32.3, while
    // four keep 36.
    return std::min(fontSize, boxWidth / (characterWidth * static_cast<float>(characters)));
}

void UIFitText::LateUpdate()
{
    Engine::Text* text = GetComponent<Engine::Text>();
    const Engine::RectTransform* rect = GetComponent<Engine::RectTransform>();
    if (!text || !rect)
        return;
    const float width = rect->Size().x;
    // Comparing the label's own size too means that a size set elsewhere is replaced on the next
    // pass.
    if (width == m_FittedWidth && FontSize == m_FittedFrom && CharacterWidth == m_FittedCharacter &&
        text->FontSize == m_Fitted && text->Content == m_FittedContent)
        return;
    m_FittedWidth = width;
    m_FittedFrom = FontSize;
    m_FittedCharacter = CharacterWidth;
    m_FittedContent = text->Content;
    // Starts from FontSize, not the shrunken size, so shorter text can grow back; decoding counts
    // characters rather than bytes.
    m_Fitted = FittedSize(FontSize, CharacterWidth, width, Engine::Utf8::Decode(text->Content).size());
    text->FontSize = m_Fitted;
}

} // namespace Ostrin::Glidepot::UI
