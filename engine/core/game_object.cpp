/*
 * Keeps the object tree and its cached activity in step: an object is active in the hierarchy when
 * its own flag and its parent's cached value are both set. SetActive and OnParentChanged recompute
 * that value from the changed object downward, and the runtime is told of each live object whose
 * value flipped.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace Engine
{

GameObject::GameObject(std::string_view name, Scene& scene, Transform* parent)
    : m_Name(name), m_Scene(&scene), m_Transform(*this)
{
    if (parent)
    {
        m_Transform.m_Parent = parent;
        parent->m_Children.push_back(&m_Transform);
        m_ActiveInHierarchy = parent->Object().ActiveInHierarchy();
    }
}

GameObject::~GameObject()
{
    m_Transform.DetachFromParent();
    for (Transform* child : m_Transform.m_Children)
    {
        // Children are not owned here; one that outlives this object becomes a root instead of
        // keeping a dangling parent.
        child->m_Parent = nullptr;
        child->Invalidate();
    }
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& c = *component;
    c.m_GameObject = this;
    if (m_Components.empty())
        m_Components.reserve(4); // most objects have a few; growing one by one costs an allocation each
    m_Components.push_back(std::move(component));
    // Told last, when the owner is set and the component is listed, so that code run from here can
    // reach both.
    m_Scene->GetRuntime().OnComponentAttached(c);
}

void GameObject::SetActive(bool active)
{
    if (m_ActiveSelf == active)
        return;
    m_ActiveSelf = active;
    RefreshActiveInHierarchy();
}

void GameObject::OnParentChanged()
{
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Transform* parent = m_Transform.Parent();
    const bool now = m_ActiveSelf && (!parent || parent->Object().m_ActiveInHierarchy);
    if (now != m_ActiveInHierarchy)
    {
        m_ActiveInHierarchy = now;
        if (IsAlive())
            m_Scene->GetRuntime().ActivationChanged(*this);
    }
    // Runs after this object's value is stored, since children read it. Switching off a parent
    // whose child is already off reports the parent alone.
    for (Transform* child : m_Transform.Children())
        child->Object().RefreshActiveInHierarchy();
}

GameObject* GameObject::FindChild(const std::string& name) const
{
    for (Transform* child : m_Transform.Children())
    {
        // Depth first: with children A (holding an X) and X, the X inside A is returned. A
        // destroyed match is passed over, but its descendants are still searched.
        if (child->Object().Name() == name && child->Object().IsAlive())
            return &child->Object();
        if (auto* found = child->Object().FindChild(name))
            return found;
    }
    return nullptr;
}

} // namespace Engine
