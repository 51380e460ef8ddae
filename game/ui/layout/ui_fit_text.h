// Keeps a one-line label inside its rectangle: the font shrinks from FontSize as the text grows longer
// (a level number of five or more digits in the landscape corner), and grows back for short text.
#pragma once

#include "engine/core/component.h"

#include <cstddef>
#include <string>

namespace Ostrin::Glidepot::UI
{

class UIFitText : public Engine::Component
{
public:
    float FontSize = 36.0f;
    // The advance of one character as a share of the font size; bold digits run about 0.62.
    float CharacterWidth = 0.62f;

    static float FittedSize(float fontSize, float characterWidth, float boxWidth, std::size_t characters);

    void LateUpdate() override;

private:
    // What the last fit was made from and what it gave: the same again needs no new size.
    std::string m_FittedContent;
    float m_FittedWidth = -1.0f, m_FittedFrom = -1.0f, m_FittedCharacter = -1.0f, m_Fitted = -1.0f;
};

} // namespace Ostrin::Glidepot::UI
