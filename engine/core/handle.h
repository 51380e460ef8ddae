// A non-owning reference to a scene object or component that reports it dead as soon as it is destroyed.
#pragma once

#include "engine/core/object.h"

#include <cassert>
#include <type_traits>

namespace Engine
{

template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* object)
    {
        if (object)
        {
            m_Life = object->LifeToken();
            m_Object = object;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Handle(const Handle<U>& other) : Handle(other.Get())
    {
    }

    bool IsAlive() const { return m_Life.IsAlive(); }
    explicit operator bool() const { return IsAlive(); }

    // The object, or null once it has been destroyed.
    T* Get() const { return IsAlive() ? m_Object : nullptr; }
    T* operator->() const
    {
        assert(IsAlive() && "use of a destroyed object");
        return m_Object;
    }
    T& operator*() const { return *operator->(); }

    // Identity compares the object, alive or not; a dead handle still equals another to the same object.
    bool Is(const T* other) const { return m_Object == other && (other != nullptr || !m_Life); }
    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

    void Reset()
    {
        m_Life.Reset();
        m_Object = nullptr;
    }

private:
    LifeRef m_Life;
    T* m_Object = nullptr;
};

} // namespace Engine
