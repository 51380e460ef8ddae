/*
 * Finds the directional light to use and keeps each light in its runtime's registry between
 * OnEnable and OnDisable, which is the list Main() walks.
 */
#include "engine/render/light.h"

#include "engine/core/runtime.h"
#include "engine/render/component_registry.h"

namespace Engine
{

Light* Light::Main()
{
    Runtime* runtime = Runtime::TryCurrent();
    if (!runtime)
        return nullptr;
    Light* found = nullptr;
    ComponentRegistry<Light>::Of(*runtime).ForEach(
        [&](Light& l)
        {
            // The walk continues after a match, so the null test keeps the earliest enabled light.
            if (!found && l.Type == LightType::Directional)
                found = &l;
        });
    return found;
}

glm::vec3 Light::Direction() const
{
    return GetTransform().Forward();
}

void Light::OnEnable()
{
    ComponentRegistry<Light>::Of(Object().GetScene().GetRuntime()).Add(*this, m_RegistrySlot);
}

void Light::OnDisable()
{
    ComponentRegistry<Light>::Of(Object().GetScene().GetRuntime()).Remove(m_RegistrySlot);
}

} // namespace Engine
