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

bool PhysicsWorld::SameCast(const Ray& ray, float maxDistance) const
{
    return m_Last.Valid && m_Last.ColliderChanges == m_ColliderChanges &&
           m_Last.Moves == m_Runtime.WatchedMoves() &&
           Engine::SameCast(m_Last.Cast, m_Last.MaxDistance, ray, maxDistance) &&
           (!m_Last.Hit || m_Last.Hit->Collider->IsActiveAndEnabled());
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance) const
{
    // A collider destroyed in this frame is still in memory, and dead through IsActiveAndEnabled, until
    // its OnDisable at the end of the frame counts a change; one that is not the answer cannot change it.
    if (SameCast(ray, maxDistance))
        return m_Last.Hit;
    std::optional<RaycastHit> best;
    ComponentRegistry<BoxCollider>::Of(m_Runtime).ForEach(
        [&](BoxCollider& collider)
        {
            const float limit = best ? best->Distance : maxDistance;
            if (auto hit = collider.Intersect(ray, limit); hit && (!best || hit->Distance < best->Distance))
                best = RaycastHit{&collider, hit->Point, hit->Normal, hit->Distance};
        });
    // Every live collider's world matrix was computed just now, so any move from here on is counted.
    m_Last = {true, ray, maxDistance, m_ColliderChanges, m_Runtime.WatchedMoves(), best};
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
