// Vectors lent for the length of one call and given back with their capacity, so that the busy creation
// and destruction paths stop allocating once warm. Calls may nest: each lease is a vector of its own.
#pragma once

#include <utility>
#include <vector>

namespace Engine
{

template <class T>
class ScratchVectors
{
public:
    class Lease
    {
    public:
        explicit Lease(ScratchVectors& owner) : m_Owner(owner), m_Vector(owner.Take()) {}
        ~Lease() { m_Owner.Give(std::move(m_Vector)); }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;

        std::vector<T>& operator*() { return m_Vector; }
        std::vector<T>* operator->() { return &m_Vector; }

    private:
        ScratchVectors& m_Owner;
        std::vector<T> m_Vector;
    };

    Lease Borrow() { return Lease(*this); }

private:
    std::vector<T> Take()
    {
        if (m_Free.empty())
            return {};
        std::vector<T> v = std::move(m_Free.back());
        m_Free.pop_back();
        return v;
    }
    void Give(std::vector<T>&& v)
    {
        v.clear();
        m_Free.push_back(std::move(v));
    }

    std::vector<std::vector<T>> m_Free;
};

} // namespace Engine
