// Base of everything that lives in a scene: a life token that every handle shares, so a handle can tell
// that its object has died without touching freed memory. Objects, components and tokens come from the
// block pool: a board makes and drops them by the hundred. The object keeps its own copy of the flag, so
// the frame loops that ask every component whether it is alive do not visit the token.
#pragma once

#include "engine/core/block_pool.h"

#include <cstddef>
#include <memory>
#include <new>

namespace Engine
{

struct Life
{
    bool Alive = true;
};

class Object
{
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsAlive() const { return m_Alive; }
    // Made on first use: most objects never get a handle.
    const std::shared_ptr<Life>& LifeToken() const
    {
        if (!m_Life)
        {
            m_Life = std::allocate_shared<Life>(BlockPool::Allocator<Life>());
            m_Life->Alive = m_Alive;
        }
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
        if (m_Life)
            m_Life->Alive = false;
    }

private:
    bool m_Alive = true;
    mutable std::shared_ptr<Life> m_Life;
    friend class Runtime;
};

} // namespace Engine
