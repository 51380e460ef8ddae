/*
 * Switches a renderer between an assigned material and its own copy, and registers it while
 * enabled. m_OwnsMaterial tells which of the two m_Material holds, so both must change together.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/runtime.h"
#include "engine/render/component_registry.h"

namespace Engine
{

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material)
{
    m_Material = std::move(material);
    m_OwnsMaterial = false;
}

const std::shared_ptr<Material>& MeshRenderer::GetMaterial()
{
    if (!m_OwnsMaterial)
    {
        // Copies the Material object, not the pointer, so other renderers holding the shared one
        // see no change.
        auto own =
            m_Material ? std::make_shared<Material>(*m_Material) : std::make_shared<Material>("Default");
        own->Name += " (Instance)";
        m_Material = std::move(own);
        m_OwnsMaterial = true;
    }
    return m_Material;
}

void MeshRenderer::OnEnable()
{
    ComponentRegistry<MeshRenderer>::Of(Object().GetScene().GetRuntime()).Add(*this, m_RegistrySlot);
}

void MeshRenderer::OnDisable()
{
    ComponentRegistry<MeshRenderer>::Of(Object().GetScene().GetRuntime()).Remove(m_RegistrySlot);
}

} // namespace Engine
