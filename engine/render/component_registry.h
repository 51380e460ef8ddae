// The live components of one kind in a runtime (cameras, renderers, lights, colliders, particle systems),
// in the order they were enabled, so that lookups such as Camera::Main() and the renderer's draw list do
// not walk every scene object. A component adds itself in OnEnable and removes itself in OnDisable,
// keeping its slot; removal leaves a hole that later compaction closes, so it costs no search. Holes are
// closed when a component is added or after a walk, not while components go: a scene that closes removes
// hundreds, and closing the holes on the way would move the survivors again and again.
#pragma once

#include "engine/core/runtime.h"

#include <cstddef>
#include <limits>
#include <vector>

namespace Engine
{

template <class T>
class ComponentRegistry : public RuntimeService
{
public:
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();

    explicit ComponentRegistry(Runtime& /*runtime*/) {}
    static ComponentRegistry& Of(Runtime& runtime) { return runtime.Service<ComponentRegistry<T>>(); }

    void Add(T& component, std::size_t& slot)
    {
        if (slot != NoSlot)
            return;
        CompactIfWorthIt();
        slot = m_Entries.size();
        m_Entries.push_back({&component, &slot});
    }

    void Remove(std::size_t& slot)
    {
        if (slot == NoSlot || slot >= m_Entries.size())
            return;
        m_Entries[slot] = {nullptr, nullptr};
        slot = NoSlot;
        ++m_Holes;
    }

    // Every registered component that is active and enabled now (a destroyed one is neither), in order.
    // f may enable, disable or create components of this kind; those enabled during the walk are visited.
    template <class F>
    void ForEach(F&& f)
    {
        ++m_Walking;
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            if (T* c = m_Entries[i].Component; c && c->IsActiveAndEnabled())
                f(*c);
        --m_Walking;
        CompactIfWorthIt();
    }

    std::vector<T*> Live() const
    {
        std::vector<T*> out;
        for (const Entry& e : m_Entries)
            if (e.Component && e.Component->IsActiveAndEnabled())
                out.push_back(e.Component);
        return out;
    }

    // The first registered component that is active and enabled and meets pred, in order.
    template <class P>
    T* FirstWhere(P&& pred) const
    {
        for (const Entry& e : m_Entries)
            if (e.Component && e.Component->IsActiveAndEnabled() && pred(*e.Component))
                return e.Component;
        return nullptr;
    }

    T* First() const
    {
        for (const Entry& e : m_Entries)
            if (e.Component && e.Component->IsActiveAndEnabled())
                return e.Component;
        return nullptr;
    }

private:
    struct Entry
    {
        T* Component;
        std::size_t* Slot;
    };

    void CompactIfWorthIt()
    {
        if (m_Walking == 0 && m_Holes > 16 && m_Holes * 2 > m_Entries.size())
            Compact();
    }

    void Compact()
    {
        std::size_t out = 0;
        for (std::size_t i = 0; i < m_Entries.size(); ++i)
            if (m_Entries[i].Component)
            {
                m_Entries[out] = m_Entries[i];
                *m_Entries[out].Slot = out;
                ++out;
            }
        m_Entries.resize(out);
        m_Holes = 0;
    }

    std::vector<Entry> m_Entries;
    std::size_t m_Holes = 0;
    int m_Walking = 0;
};

} // namespace Engine
