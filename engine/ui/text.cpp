/*
 * Maps each text anchor to two independent fractions, one across and one up the rectangle, by
 * naming the outer cases and letting the rest fall to the middle.
 */
#include "engine/ui/text.h"

namespace Engine
{

float Text::HorizontalFraction(TextAnchor a)
{
    switch (a)
    {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft:
        return 0.0f;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight:
        return 1.0f;
    // The centre column lands here, as would a value outside the enum.
    default:
        return 0.5f;
    }
}

float Text::VerticalFraction(TextAnchor a)
{
    switch (a)
    {
    case TextAnchor::UpperLeft:
    case TextAnchor::UpperCenter:
    case TextAnchor::UpperRight:
        return 1.0f;
    case TextAnchor::LowerLeft:
    case TextAnchor::LowerCenter:
    case TextAnchor::LowerRight:
        return 0.0f;
    default:
        return 0.5f;
    }
}

} // namespace Engine
