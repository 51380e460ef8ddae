/*
 * Stretches its RectTransform inside the parent by the screen's safe insets. Two early exits skip
 * repeated work: one trusts an unchanged layout generation, the other compares the scale and
 * insets themselves.
 */
#include "engine/ui/safe_area_fitter.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/rect_transform.h"

namespace Engine
{

void SafeAreaFitter::Awake()
{
    SetExecutionOrder(Order);
    Fit();
}

void SafeAreaFitter::Fit()
{
    Runtime& runtime = Object().GetScene().GetRuntime();
    const Input& input = runtime.Input();
    if (m_FittedIn == runtime.LayoutGeneration() && input.SafeInsetMin() == m_InsetMin &&
        input.SafeInsetMax() == m_InsetMax)
        return;
    RectTransform* rect = GetComponent<RectTransform>();
    const Transform* parent = GetTransform().Parent();
    if (!rect || !parent)
        return;
    const glm::vec2 scale = LayoutOfObject(parent->Object()).Frame.Scale;
    if (scale.x <= 0.0f || scale.y <= 0.0f)
        return;
    if (scale == m_Scale && input.SafeInsetMin() == m_InsetMin && input.SafeInsetMax() == m_InsetMax)
    {
        m_FittedIn = runtime.LayoutGeneration();
        return;
    }
    m_Scale = scale;
    m_InsetMin = input.SafeInsetMin();
    m_InsetMax = input.SafeInsetMax();
    // Insets are divided by the scale to become canvas units: 60 pixels at scale 2 are 30 units.
    rect->Stretch(input.SafeInsetMin() / scale, input.SafeInsetMax() / scale);
    // Read after Stretch, whose setters can move the generation on.
    m_FittedIn = runtime.LayoutGeneration();
}

} // namespace Engine
