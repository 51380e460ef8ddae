#include "engine/ui/canvas.h"

#include "engine/core/runtime.h"
#include "engine/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Canvas::EffectiveScale(int screenWidth, int screenHeight) const
{
    const ScaleInputs inputs{screenWidth,         screenHeight,       ScaleMode,  ScaleFactor,
                             ReferenceResolution, MatchWidthOrHeight, MinimumSize};
    if (inputs == m_ScaleFor)
        return m_Scale;
    m_ScaleFor = inputs;
    m_Scale = ScaleFor(screenWidth, screenHeight);
    return m_Scale;
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const
{
    if (ScaleMode == ScaleModes::ConstantPixelSize)
        return ScaleFactor > 0.0f ? ScaleFactor : 1.0f;
    if (ReferenceResolution.x <= 0.0f || ReferenceResolution.y <= 0.0f || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1.0f;
    const float match = std::clamp(MatchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / ReferenceResolution.y);
    float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    if (MinimumSize.x > 0.0f)
        scale = std::min(scale, static_cast<float>(screenWidth) / MinimumSize.x);
    if (MinimumSize.y > 0.0f)
        scale = std::min(scale, static_cast<float>(screenHeight) / MinimumSize.y);
    return scale;
}

float Canvas::EffectiveScale() const
{
    const Input& input = Object().GetScene().GetRuntime().Input();
    return EffectiveScale(input.ScreenWidth(), input.ScreenHeight());
}

void Canvas::Awake()
{
    UiEventSystem::Of(Object().GetScene().GetRuntime());
}

} // namespace Engine
