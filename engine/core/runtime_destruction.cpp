// The destruction half of Runtime: deferred destroys, their hooks, the flush of step 9, and objects that
// survive scene loads. The frame loop and creation are in runtime.cpp.
#include "engine/core/runtime.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace Engine
{

// ---- destruction ----

void Runtime::Destroy(GameObject& object)
{
    if (!object.IsAlive())
        return;
    MarkDead(object);
    m_DestroyQueue.push_back({&object, nullptr});
}

void Runtime::Destroy(Component& component)
{
    if (!component.IsAlive())
        return;
    MarkDead(component);
    m_DestroyQueue.push_back({nullptr, &component});
}

void Runtime::MarkDead(GameObject& object)
{
    object.MarkDead();
    for (auto& c : object.m_Components)
        MarkDead(*c);
    for (Transform* child : object.GetTransform().Children())
        if (child->Object().IsAlive())
            MarkDead(child->Object());
}

void Runtime::MarkDead(Component& component)
{
    if (component.IsAlive())
    {
        component.MarkDead();
        if (component.m_InLayout)
            NoteLayoutChange();
    }
    m_Routines.StopAllOf(component);
}

void Runtime::CallDestroyHooks(GameObject& object)
{
    // The objects of a scene that closes go with its whole list when the flush is over.
    if (&object.GetScene() != m_ClosingScene)
        m_DyingObjects.push_back({&object.GetScene(), object.m_Sequence});
    if (!object.GetTransform().Children().empty())
    {
        // A hook may re-parent; the children are the ones there were when the object died.
        auto children = m_TransformScratch.Borrow();
        children->assign(object.GetTransform().Children().begin(), object.GetTransform().Children().end());
        for (Transform* child : *children)
            CallDestroyHooks(child->Object());
    }
    for (std::size_t i = 0; i < object.m_Components.size(); ++i)
        CallDestroyHooks(*object.m_Components[i]);
}

void Runtime::CallDestroyHooks(Component& component)
{
    if (component.m_HooksDone)
        return;
    component.m_HooksDone = true;
    if (component.m_InOrder)
        m_Dying.push_back(&component);
    if (component.m_EnabledCalled)
        CallDisable(component);
    if (component.m_Awoken && (component.m_LifeHooks & Component::DestroyHook))
        component.OnDestroy();
}

void Runtime::FlushDestroyed()
{
    if (m_DestroyQueue.empty())
        return;
    // OnDestroy may destroy more; keep going until nothing is left. Memory is freed only at the end, after
    // every list that points at a dead component has dropped it.
    std::vector<std::unique_ptr<Component>> graveyard;
    while (!m_DestroyQueue.empty())
    {
        auto queue = std::exchange(m_DestroyQueue, {});
        for (auto [object, component] : queue)
        {
            if (object)
            {
                CallDestroyHooks(*object);
            }
            else
            {
                CallDestroyHooks(*component);
                auto& list = component->Object().m_Components;
                Component* dying = component;
                auto it =
                    std::find_if(list.begin(), list.end(), [dying](auto& c) { return c.get() == dying; });
                if (it != list.end())
                {
                    graveyard.push_back(std::move(*it));
                    list.erase(it);
                }
            }
        }
    }
    auto dead = [](const Component* c) { return !c->IsAlive(); };
    const bool ordered = !m_OrderDirty;
    EraseDying(m_Ordered, ordered);
    EraseDying(m_FixedUpdates, ordered && !m_HookListsDirty);
    EraseDying(m_Updates, ordered && !m_HookListsDirty);
    EraseDying(m_LateUpdates, ordered && !m_HookListsDirty);
    m_Dying.clear();
    std::erase_if(m_Pending, dead);
    std::erase_if(m_AwakeQueue, dead);
    if (std::erase_if(m_StartQueue, dead) > 0)
        m_StartQueueSeen = 0; // looking again at the kept ones keeps them
    if (!m_Starting.empty())
    {
        // A Start destroyed at once (a scene loaded now): the round goes on after the same place.
        std::size_t kept = 0, next = 0;
        for (std::size_t i = 0; i < m_Starting.size(); ++i)
        {
            if (i == m_StartingAt + 1)
                next = kept;
            if (!dead(m_Starting[i]))
                m_Starting[kept++] = m_Starting[i];
        }
        if (m_StartingAt + 1 >= m_Starting.size())
            next = kept;
        m_Starting.resize(kept);
        m_StartingAt = next - 1; // the loop steps on to next
    }
    graveyard.clear();
    FreeDyingObjects();
}

void Runtime::FreeDyingObjects()
{
    // A scene's list owns its objects and is in creation order: a few of many are found by search, many
    // are dropped in one pass. An object may be listed twice (with its parent and on its own).
    std::vector<std::pair<Scene*, std::size_t>> scenes; // and how many of their objects die: a few scenes
    for (const auto& [scene, sequence] : m_DyingObjects)
    {
        Scene* const of = scene; // clang 14 captures no structured binding
        auto it = std::find_if(scenes.begin(), scenes.end(), [of](const auto& s) { return s.first == of; });
        if (it == scenes.end())
            scenes.push_back({scene, 1});
        else
            ++it->second;
    }
    for (const auto& [scene, dying] : scenes)
    {
        auto& objects = scene->m_Objects;
        if (dying * 8 > objects.size())
        {
            std::erase_if(objects, [](const auto& o) { return !o->IsAlive(); });
            continue;
        }
        for (const auto& [in, sequence] : m_DyingObjects)
        {
            if (in != scene)
                continue;
            const auto at =
                std::lower_bound(objects.begin(), objects.end(), sequence,
                                 [](const auto& o, std::uint64_t s) { return o->m_Sequence < s; });
            if (at != objects.end() && (*at)->m_Sequence == sequence)
                objects.erase(at);
        }
    }
    m_DyingObjects.clear();
}

void Runtime::EraseDying(std::vector<Component*>& list, bool sorted)
{
    // Sorted by (execution order, creation), a list gives up a few of many by search; otherwise, or when
    // many die at once (a scene closes), one pass over it is cheaper.
    if (m_Dying.empty() || list.empty())
        return;
    if (!sorted || m_Dying.size() * 8 > list.size())
    {
        std::erase_if(list, [](const Component* c) { return !c->IsAlive(); });
        return;
    }
    for (Component* c : m_Dying)
    {
        const auto at =
            std::lower_bound(list.begin(), list.end(), c,
                             [](const Component* a, const Component* b) { return ComesFirst(a, b); });
        if (at != list.end() && *at == c)
            list.erase(at);
    }
}

void Runtime::DestroyAllNow(Scene& scene)
{
    // Roots first: their children die with them and are visited once, through them. What is left is an
    // object re-parented under one of another scene.
    for (auto& o : scene.m_Objects)
        if (o->IsAlive() && !o->GetTransform().Parent())
        {
            MarkDead(*o);
            m_DestroyQueue.push_back({o.get(), nullptr});
        }
    for (auto& o : scene.m_Objects)
        if (o->IsAlive())
        {
            MarkDead(*o);
            m_DestroyQueue.push_back({o.get(), nullptr});
        }
    Scene* const outer = std::exchange(m_ClosingScene, &scene);
    FlushDestroyed();
    m_ClosingScene = outer;
    scene.m_Objects.clear();
}

void Runtime::DontDestroyOnLoad(GameObject& object)
{
    Transform* root = object.GetTransform().Root();
    Scene& persistent = m_Scenes.PersistentScene();
    Scene& from = root->Object().GetScene();
    if (&from == &persistent)
        return;
    std::vector<GameObject*> moving;
    std::vector<Transform*> stack{root};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        moving.push_back(&t->Object());
        for (Transform* c : t->Children())
            stack.push_back(c);
    }
    for (GameObject* o : moving)
    {
        auto it =
            std::find_if(from.m_Objects.begin(), from.m_Objects.end(), [&](auto& p) { return p.get() == o; });
        if (it == from.m_Objects.end())
            continue;
        const auto at = std::upper_bound(persistent.m_Objects.begin(), persistent.m_Objects.end(), o,
                                         [](const GameObject* a, const auto& b)
                                         { return a->m_Sequence < b->m_Sequence; });
        persistent.m_Objects.insert(at, std::move(*it));
        from.m_Objects.erase(it);
        o->m_Scene = &persistent;
    }
}

} // namespace Engine
