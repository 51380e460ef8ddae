// Draws one of the renderer's meshes ("FloorTile", "Sphere", "Quad", ...) at its object's transform with a
// material. Data only: the frontend's renderer reads it.
//
// Materials follow the usual engine's rule. SharedMaterial() is the material as assigned, possibly used
// by many renderers; changing it changes them all. GetMaterial() gives this renderer its own copy the
// first time it is called (named "<name> (Instance)") and keeps returning that copy, so changes touch
// this renderer only. Assigning a material (SetMaterial or SetSharedMaterial) uses it as it is and drops
// the own copy.
#pragma once

#include "engine/core/component.h"
#include "engine/render/material.h"

#include <cstddef>
#include <limits>
#include <memory>
#include <string>

namespace Engine
{

class MeshRenderer final : public Component
{
public:
    std::string Mesh;
    bool CastShadows = true;
    bool ReceiveShadows = true;

    MeshRenderer() { UseFrameHooks(NoFrameHooks); }
    explicit MeshRenderer(std::string mesh, std::shared_ptr<Material> material = nullptr)
        : Mesh(std::move(mesh)), m_Material(std::move(material))
    {
        UseFrameHooks(NoFrameHooks);
    }

    // The material in use (the own copy once there is one); may be null.
    const std::shared_ptr<Material>& SharedMaterial() const { return m_Material; }
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This renderer's own copy, made on first use from the shared material (a plain white one if none).
    const std::shared_ptr<Material>& GetMaterial();
    void SetMaterial(std::shared_ptr<Material> material) { SetSharedMaterial(std::move(material)); }
    bool HasOwnMaterial() const { return m_OwnsMaterial; }

    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<Material> m_Material;
    bool m_OwnsMaterial = false;
    std::size_t m_RegistrySlot = std::numeric_limits<std::size_t>::max();
};

} // namespace Engine
