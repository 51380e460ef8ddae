// Base of everything that lives in a scene: a life token that every handle shares, so a handle can tell
// that its object has died without touching freed memory. Objects, components and tokens come from the
// block pool: a board makes and drops them by the hundred. The object keeps its own copy of the flag, so
// the frame loops that ask every component whether it is alive do not visit the token.
//
// Scene objects belong to the main thread, and so do their tokens: the count is a plain integer, which
// spares every handle copy an atomic operation.
//
// Objects are the root of a Cast family (engine/core/cast.h): GetComponent<T> finds components by class
// through it.
#pragma once

#include "engine/core/block_pool.h"
#include "engine/core/cast.h"

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Engine
{

struct Life
{
    bool Alive = true;
    std::uint32_t Refs = 0;
};

// A counted reference to a life token; the token is freed with its last reference.
class LifeRef
{
public:
    LifeRef() = default;
    LifeRef(const LifeRef& other) noexcept : m_Life(other.m_Life) { Acquire(); }
    LifeRef(LifeRef&& other) noexcept : m_Life(std::exchange(other.m_Life, nullptr)) {}
    LifeRef& operator=(LifeRef other) noexcept
    {
        std::swap(m_Life, other.m_Life);
        return *this;
    }
    ~LifeRef() { Release(); }

    static LifeRef Make(bool alive)
    {
        LifeRef ref;
        ref.m_Life = new (BlockPool::Allocate(sizeof(Life))) Life{alive, 0};
        ref.Acquire();
        return ref;
    }

    bool IsAlive() const { return m_Life && m_Life->Alive; }
    explicit operator bool() const { return m_Life != nullptr; }
    void MarkDead() const
    {
        if (m_Life)
            m_Life->Alive = false;
    }
    void Reset() noexcept
    {
        Release();
        m_Life = nullptr;
    }

private:
    void Acquire() const noexcept
    {
        if (m_Life)
            ++m_Life->Refs;
    }
    void Release() noexcept
    {
        if (m_Life && --m_Life->Refs == 0)
        {
            m_Life->~Life();
            BlockPool::Free(m_Life, sizeof(Life));
        }
    }

    Life* m_Life = nullptr;
};

class Object : public CastRoot
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() override = default;

    bool IsAlive() const { return m_Alive; }
    // Made on first use: most objects never get a handle.
    const LifeRef& LifeToken() const
    {
        if (!m_Life)
            m_Life = LifeRef::Make(m_Alive);
        return m_Life;
    }

    // The virtual destructor makes a delete pass the size of the most derived type.
    static void* operator new(std::size_t size) { return BlockPool::Allocate(size); }
    static void operator delete(void* block, std::size_t size) noexcept { BlockPool::Free(block, size); }
    static void* operator new(std::size_t size, std::align_val_t align)
    {
        return ::operator new(size, align);
    }
    static void operator delete(void* block, std::size_t, std::align_val_t align) noexcept
    {
        ::operator delete(block, align);
    }

protected:
    void MarkDead()
    {
        m_Alive = false;
        m_Life.MarkDead();
    }

private:
    bool m_Alive = true;
    mutable LifeRef m_Life;
    friend class Runtime;
};

} // namespace Engine
