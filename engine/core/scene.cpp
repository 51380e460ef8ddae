#include "engine/core/scene.h"

#include "engine/core/component.h"
#include "engine/core/runtime.h"

namespace Engine
{

Scene::~Scene() = default;

namespace
{
std::uint64_t s_LastObject = 0; // only ever counts up, so any two objects compare by age
} // namespace

GameObject& Scene::CreateObject(std::string_view name, Transform* parent)
{
    m_Objects.push_back(std::make_unique<GameObject>(name, *this, parent));
    m_Objects.back()->m_Sequence = ++s_LastObject;
    return *m_Objects.back();
}

std::vector<GameObject*> Scene::RootObjects() const
{
    std::vector<GameObject*> roots;
    for (auto& o : m_Objects)
        if (o->IsAlive() && !o->GetTransform().Parent())
            roots.push_back(o.get());
    return roots;
}

} // namespace Engine
