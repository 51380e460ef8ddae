// One open scene: the objects it owns, flat in creation order (objects kept across loads join in theirs);
// the hierarchy lives in their Transforms.
#pragma once

#include "engine/core/game_object.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class Runtime;

class Scene
{
public:
    Scene(std::string name, int buildIndex, Runtime& runtime)
        : m_Name(std::move(name)), m_BuildIndex(buildIndex), m_Runtime(runtime)
    {
    }
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& Name() const { return m_Name; }
    int BuildIndex() const { return m_BuildIndex; }
    Runtime& GetRuntime() const { return m_Runtime; }

    // Creates an object in this scene (under parent when given). The name is copied once, into the object.
    GameObject& CreateObject(std::string_view name, Transform* parent = nullptr);

    std::vector<GameObject*> RootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return m_Objects; }

    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const
    {
        for (auto& o : m_Objects)
            if (o->IsAlive() && (includeInactive || o->ActiveInHierarchy()))
                if (auto* t = o->GetComponent<T>())
                    return t;
        return nullptr;
    }

private:
    friend class Runtime;
    std::string m_Name;
    int m_BuildIndex;
    Runtime& m_Runtime;
    std::vector<std::unique_ptr<GameObject>> m_Objects;
};

} // namespace Engine
