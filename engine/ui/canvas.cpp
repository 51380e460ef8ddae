/*
 * Works out how many screen pixels one canvas unit takes and tells the runtime when a setting
 * behind that changes. EffectiveScale caches ScaleFor's result by its inputs, so a setting changed
 * through Set is picked up at the next query without clearing anything.
 */
#include "engine/ui/canvas.h"

#include "engine/core/runtime.h"
#include "engine/core/same_bits.h"
#include "engine/ui/ui_event_system.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

float Canvas::EffectiveScale(int screenWidth, int screenHeight) const
{
    const ScaleInputs inputs{screenWidth,           screenHeight,         m_ScaleMode,  m_ScaleFactor,
                             m_ReferenceResolution, m_MatchWidthOrHeight, m_MinimumSize};
    // The stored width starts at -1, so the first query with a real screen size is worked out.
    if (inputs == m_ScaleFor)
        return m_Scale;
    m_ScaleFor = inputs;
    m_Scale = ScaleFor(screenWidth, screenHeight);
    return m_Scale;
}

float Canvas::ScaleFor(int screenWidth, int screenHeight) const
{
    if (m_ScaleMode == ScaleModes::ConstantPixelSize)
        return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    if (m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f || screenWidth <= 0 ||
        screenHeight <= 0)
        return 1.0f;
    const float match = std::clamp(m_MatchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(static_cast<float>(screenWidth) / m_ReferenceResolution.x);
    const float logHeight = std::log2(static_cast<float>(screenHeight) / m_ReferenceResolution.y);
    // Blending logarithms makes the mean geometric: at twice the reference width, the reference
    // height and match 0.5, the logs 1 and 0 give 2^0.5, about 1.41.
    float scale = std::exp2(logWidth + (logHeight - logWidth) * match);
    // The minimum can only lower the scale: a screen 1080 pixels wide with a minimum of 1200 units
    // caps it at 0.9.
    if (m_MinimumSize.x > 0.0f)
        scale = std::min(scale, static_cast<float>(screenWidth) / m_MinimumSize.x);
    if (m_MinimumSize.y > 0.0f)
        scale = std::min(scale, static_cast<float>(screenHeight) / m_MinimumSize.y);
    return scale;
}

float Canvas::EffectiveScale() const
{
    const Input& input = Object().GetScene().GetRuntime().Input();
    return EffectiveScale(input.ScreenWidth(), input.ScreenHeight());
}

template <class T>
void Canvas::Set(T& field, T value)
{
    if (Overwrite(field, value))
        Object().GetScene().GetRuntime().NoteLayoutChange();
}

void Canvas::SetScaleMode(ScaleModes mode)
{
    Set(m_ScaleMode, mode);
}

void Canvas::SetScaleFactor(float factor)
{
    Set(m_ScaleFactor, factor);
}

void Canvas::SetReferenceResolution(glm::vec2 resolution)
{
    Set(m_ReferenceResolution, resolution);
}

void Canvas::SetMatchWidthOrHeight(float match)
{
    Set(m_MatchWidthOrHeight, match);
}

void Canvas::SetMinimumSize(glm::vec2 size)
{
    Set(m_MinimumSize, size);
}

void Canvas::Awake()
{
    UiEventSystem::Of(Object().GetScene().GetRuntime());
}

} // namespace Engine
