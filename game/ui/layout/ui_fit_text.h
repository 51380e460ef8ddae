// Keeps a one-line label inside its rectangle: the font shrinks from FontSize as the text grows longer
// (a level number of five or more digits in the landscape corner), and grows back for short text.
#pragma once

#include "engine/core/component.h"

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
};

} // namespace Ostrin::Glidepot::UI
