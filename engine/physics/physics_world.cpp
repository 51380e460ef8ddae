#include "engine/physics/physics_world.h"

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/render/component_registry.h"
#include "engine/ui/ui_event_system.h"

#include <algorithm>

namespace Engine
{

PhysicsWorld::PhysicsWorld(Runtime& runtime) : m_Runtime(runtime)
{
    // The interface's hook first, so that a press it takes is known when the world's runs.
    UiEventSystem::Of(runtime);
    runtime.AddFrameHook(FramePhase::Input, [this] { DispatchMouseDown(); });
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const
{
    std::optional<RaycastHit> best;
    ComponentRegistry<BoxCollider>::Of(m_Runtime).ForEach(
        [&](BoxCollider& collider)
        {
            const float limit = best ? best->Distance : maxDistance;
            if (auto hit = collider.Intersect(ray, limit); hit && (!best || hit->Distance < best->Distance))
                best = RaycastHit{&collider, hit->Point, hit->Normal, hit->Distance};
        });
    return best;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance) const
{
    std::vector<RaycastHit> hits;
    ComponentRegistry<BoxCollider>::Of(m_Runtime).ForEach(
        [&](BoxCollider& collider)
        {
            if (auto hit = collider.Intersect(ray, maxDistance))
                hits.push_back(RaycastHit{&collider, hit->Point, hit->Normal, hit->Distance});
        });
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.Distance < b.Distance; });
    return hits;
}

void PhysicsWorld::DispatchMouseDown()
{
    const Input& input = m_Runtime.Input();
    if (!input.GetMouseButtonDown())
        return;
    if (BlockPressesOverInterface && UiEventSystem::Of(m_Runtime).PointerDownOverUi())
        return;
    Camera* camera = Camera::Main(m_Runtime);
    if (!camera)
        return;
    const Ray ray = camera->ScreenPointToRay(input.MousePosition());
    if (auto hit = Raycast(ray, camera->FarClipPlane - camera->NearClipPlane))
        m_Runtime.SendMouseDown(hit->Collider->Object());
}

} // namespace Engine
