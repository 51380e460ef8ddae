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
    RectTransform* rect = GetComponent<RectTransform>();
    const Transform* parent = GetTransform().Parent();
    if (!rect || !parent)
        return;
    const glm::vec2 scale = LayoutOfObject(parent->Object()).Frame.Scale;
    if (scale.x <= 0.0f || scale.y <= 0.0f)
        return;
    const Input& input = Object().GetScene().GetRuntime().Input();
    if (scale == m_Scale && input.SafeInsetMin() == m_InsetMin && input.SafeInsetMax() == m_InsetMax)
        return;
    m_Scale = scale;
    m_InsetMin = input.SafeInsetMin();
    m_InsetMax = input.SafeInsetMax();
    rect->Stretch(input.SafeInsetMin() / scale, input.SafeInsetMax() / scale);
}

} // namespace Engine
