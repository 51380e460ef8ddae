// A behaviour attached to a GameObject. The runtime calls its hooks in the order written in runtime.h.
// Every hook is optional; a component overrides the ones it needs.
#pragma once

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Engine
{

class GameObject;
class Transform;
class Runtime;

class Component : public Object
{
public:
    Component() = default;
    ~Component() override = default;

    GameObject& Object() const { return *m_GameObject; }
    Transform& GetTransform() const;

    bool Enabled() const { return m_Enabled; }
    void SetEnabled(bool enabled);
    // Enabled, on an object that is active in the hierarchy, and not destroyed.
    bool IsActiveAndEnabled() const;

    // Lower runs first; ties keep creation order.
    int ExecutionOrder() const { return m_ExecutionOrder; }
    void SetExecutionOrder(int order);

    // Starts a routine owned by this component: it runs at once up to its first wait and ends when the
    // component's object is destroyed or deactivated.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // This component as a T, or null: what GetComponent<T> asks of each component. Every component is
    // found by the class it was added as; by a base class or an interface when that is declared with
    // Castable<...> (engine/core/cast.h). A T that may have subclasses must be one of those, or final.
    template <class T>
    T* As();

    // The once-a-frame hooks a component takes part in: those its class overrides (see HooksOverriddenBy),
    // so the frame loops pass over only components with work in them, not the hundreds of images, texts
    // and tiles that have none. A constructor may leave out more with UseFrameHooks.
    enum FrameHook : std::uint8_t
    {
        NoFrameHooks = 0,
        FixedUpdateHook = 1,
        UpdateHook = 2,
        LateUpdateHook = 4,
        AllFrameHooks = 7,
    };
    std::uint8_t FrameHooks() const { return m_FrameHooks; }

    // The frame hooks that T, or a class between it and Component, overrides. `&T::Update` names
    // Component's own function exactly when no class on the way declares one; where it names none that
    // can be taken here (a private override, an overload) the hook is kept, to be safe.
    template <class T>
    static constexpr std::uint8_t HooksOverriddenBy()
    {
        return static_cast<std::uint8_t>(PlainHooksOverriddenBy<T>() & AllFrameHooks);
    }

    // Whether T, or a class between it and Component, overrides Start or OnApplicationPause, which the
    // runtime calls in execution order besides the frame hooks (the same test as HooksOverriddenBy). A
    // component with none of these and no frame hooks takes no place in the order at all: the images,
    // texts and floor tiles that make up most of a scene cost the start rounds and the order's upkeep
    // nothing.
    template <class T>
    static constexpr bool OverridesOrderedHooks()
    {
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Start), void (Component::*)()>; })
            return true;
        else if constexpr (!requires {
                               requires std::is_same_v<decltype(&T::OnApplicationPause),
                                                       void (Component::*)(bool)>;
                           })
            return true;
        else
            return false;
    }
    // In the runtime's execution order: it has frame hooks or overrides Start or OnApplicationPause.
    bool InOrder() const { return m_InOrder; }

    // The hooks of a component's life that T, or a class between it and Component, overrides (the same
    // test as HooksOverriddenBy). The runtime calls only those; a component with none of them and no place
    // in the order (a floor cell's Field, most of an interface) is not even queued to wake.
    enum LifeHook : std::uint8_t
    {
        NoLifeHooks = 0,
        AwakeHook = 1,
        EnableHook = 2,
        DisableHook = 4,
        DestroyHook = 8,
        MouseDownHook = 16,
        AllLifeHooks = 31,
    };
    template <class T>
    static constexpr std::uint8_t LifeHooksOverriddenBy()
    {
        return static_cast<std::uint8_t>(PlainHooksOverriddenBy<T>() >> 8);
    }
    // Something for the runtime to call: a life hook, or a place in the order (Start).
    bool NeedsWaking() const { return m_InOrder || m_LifeHooks != NoLifeHooks; }

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnMouseDown() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnDestroy() {}

protected:
    // Call from the constructor only.
    void UseFrameHooks(std::uint8_t hooks) { m_FrameHooks = hooks; }
    // For the components that interface layouts and locks are worked out from (RectTransform, Canvas,
    // CanvasGroup): adding, destroying, enabling or disabling one counts as a layout change
    // (Runtime::LayoutGeneration). Call from the constructor only.
    void TakePartInLayout() { m_InLayout = true; }

private:
    friend class GameObject;
    friend class Runtime;

    // The hooks without arguments that T, or a class between it and Component, overrides: the frame
    // hooks in the low byte, the life hooks in the high one.
    template <class T>
    static constexpr std::uint16_t PlainHooksOverriddenBy()
    {
        using Hook = void (Component::*)();
        unsigned hooks = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::FixedUpdate), Hook>; })
            hooks |= FixedUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Update), Hook>; })
            hooks |= UpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::LateUpdate), Hook>; })
            hooks |= LateUpdateHook;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::Awake), Hook>; })
            hooks |= AwakeHook << 8;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnEnable), Hook>; })
            hooks |= EnableHook << 8;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDisable), Hook>; })
            hooks |= DisableHook << 8;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnDestroy), Hook>; })
            hooks |= DestroyHook << 8;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::OnMouseDown), Hook>; })
            hooks |= MouseDownHook << 8;
        return static_cast<std::uint16_t>(hooks);
    }

    GameObject* m_GameObject = nullptr;
    TypeKey m_Class = nullptr; // the class it was added as
    bool m_Enabled = true;
    bool m_Awoken = false;
    bool m_Started = false;
    bool m_HooksDone = false;      // OnDisable/OnDestroy have run after it was destroyed
    bool m_EnabledCalled = false;  // OnEnable has run and OnDisable has not since
    bool m_WaitingToStart = false; // listed in the runtime's start queue
    bool m_InOrder = true;         // see InOrder
    bool m_InLayout = false;
    int m_ExecutionOrder = 0;
    std::uint8_t m_FrameHooks = AllFrameHooks;
    std::uint8_t m_LifeHooks = AllLifeHooks;
    std::uint64_t m_Sequence = 0;
};

} // namespace Engine

#include "engine/core/game_object.h" // GameObject, and the bodies of the templates above
