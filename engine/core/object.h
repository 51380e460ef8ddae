// Base of everything that lives in a scene: a life token that every handle shares, so a handle can tell
// that its object has died without touching freed memory.
#pragma once

#include <memory>
#include <string>

namespace Engine
{

struct Life
{
    bool Alive = true;
};

class Object
{
public:
    Object() : m_Life(std::make_shared<Life>()) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;

    bool IsAlive() const { return m_Life->Alive; }
    const std::shared_ptr<Life>& LifeToken() const { return m_Life; }

protected:
    void MarkDead() { m_Life->Alive = false; }

private:
    std::shared_ptr<Life> m_Life;
    friend class Runtime;
};

} // namespace Engine
