// A multicast event. Listeners may add or remove listeners, themselves included, while it is raised:
// a listener removed during a raise is not called afterwards, one added during a raise is called from the
// next raise on.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine
{

using ListenerId = std::uint64_t;

template <class... Args>
class Event
{
public:
    using Listener = std::function<void(Args...)>;

    ListenerId Add(Listener listener)
    {
        const ListenerId id = ++m_NextId;
        m_Listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener), true}));
        return id;
    }

    void Remove(ListenerId id)
    {
        auto it = std::find_if(m_Listeners.begin(), m_Listeners.end(), [id](auto& e) { return e->Id == id; });
        if (it == m_Listeners.end())
            return;
        (*it)->Live = false;
        m_Listeners.erase(it);
    }

    void Clear()
    {
        for (auto& e : m_Listeners)
            e->Live = false;
        m_Listeners.clear();
    }

    bool Empty() const { return m_Listeners.empty(); }
    std::size_t Count() const { return m_Listeners.size(); }

    void Invoke(Args... args) const
    {
        const auto snapshot = m_Listeners;
        for (const auto& e : snapshot)
            if (e->Live)
                e->Call(args...);
    }

private:
    struct Entry
    {
        ListenerId Id;
        Listener Call;
        bool Live;
    };
    std::vector<std::shared_ptr<Entry>> m_Listeners;
    ListenerId m_NextId = 0;
};

} // namespace Engine
