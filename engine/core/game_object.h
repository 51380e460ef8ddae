// A scene object: a name, an active flag, a Transform and a list of components. Owned by its Scene.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine
{

class Scene;

class GameObject : public Object
{
public:
    // A new object under parent (a root when null) takes the parent's activity; having no components or
    // children yet, it has nothing to tell of it.
    GameObject(std::string_view name, Scene& scene, Transform* parent = nullptr);
    ~GameObject() override;

    const std::string& Name() const { return m_Name; }
    void SetName(std::string name) { m_Name = std::move(name); }
    Transform& GetTransform() { return m_Transform; }
    const Transform& GetTransform() const { return m_Transform; }
    Scene& GetScene() const { return *m_Scene; }

    bool ActiveSelf() const { return m_ActiveSelf; }
    bool ActiveInHierarchy() const { return m_ActiveInHierarchy; }
    void SetActive(bool active);

    // Adds a component; Awake and OnEnable run when the current creation batch ends (at once outside one).
    template <class T, class... Args>
    T& AddComponent(Args&&... args)
    {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->m_Class = TypeKeyOf<T>();
        owned->m_FrameHooks &= Component::HooksOverriddenBy<T>();
        owned->m_LifeHooks = Component::LifeHooksOverriddenBy<T>();
        owned->m_InOrder =
            owned->m_FrameHooks != Component::NoFrameHooks || Component::OverridesOrderedHooks<T>();
        T& ref = *owned;
        Attach(std::move(owned));
        return ref;
    }

    template <class T>
    T* GetComponent() const
    {
        for (auto& c : m_Components)
            if (c->IsAlive())
                if (auto* t = c->As<T>())
                    return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        for (auto& c : m_Components)
            if (c->IsAlive())
                if (auto* t = c->As<T>())
                    out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!IsAlive() || (!includeInactive && !m_ActiveInHierarchy))
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (Transform* child : m_Transform.Children())
            if (auto* t = child->Object().GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }

    // Finds a descendant by name (depth first), or null.
    GameObject* FindChild(const std::string& name) const;

    const BlockPool::Vector<std::unique_ptr<Component>>& Components() const { return m_Components; }

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;

    void Attach(std::unique_ptr<Component> component);
    void OnParentChanged();
    void RefreshActiveInHierarchy();

    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const
    {
        if (!IsAlive() || (!includeInactive && !m_ActiveInHierarchy))
            return;
        for (T* t : GetComponents<T>())
            out.push_back(t);
        for (Transform* child : m_Transform.Children())
            child->Object().CollectInChildren<T>(out, includeInactive);
    }

    std::string m_Name;
    Scene* m_Scene;
    Transform m_Transform;
    BlockPool::Vector<std::unique_ptr<Component>> m_Components;
    bool m_ActiveSelf = true;
    bool m_ActiveInHierarchy = true;
    std::uint64_t m_Sequence = 0; // creation order; a scene's list of objects is sorted by it
};

// Asked of every component in every frame loop, so it is inline.
inline Transform& Component::GetTransform() const
{
    return m_GameObject->GetTransform();
}

inline bool Component::IsActiveAndEnabled() const
{
    return IsAlive() && m_Enabled && m_GameObject->ActiveInHierarchy();
}

// A final class has no subclasses, so the class a component was added as answers for it alone.
template <class T>
T* Component::As()
{
    static_assert(std::is_final_v<T> || CastTarget<T>,
                  "a class that may have subclasses is found by GetComponent when it is declared with "
                  "Castable<T, Base> (which finds its subclasses too), or when it is final");
    if constexpr (std::is_base_of_v<Component, T>)
        if (m_Class == TypeKeyOf<T>())
            return static_cast<T*>(this);
    if constexpr (std::is_final_v<T>)
        return nullptr;
    else
        return static_cast<T*>(CastTo(TypeKeyOf<T>()));
}

template <class T>
T* Component::GetComponent() const
{
    return m_GameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const
{
    return m_GameObject->GetComponentInChildren<T>(includeInactive);
}

} // namespace Engine
