/*
 * Turns load requests into scene changes. LoadScene and LoadSceneAsync only check the request and
 * queue it; ProcessRequests later takes requests off the front, and Activate closes the open
 * scenes, builds the new one and raises SceneLoaded. LoadSceneNow skips the queue. The persistent
 * scene is kept outside m_Open, so closing the open scenes leaves it alone.
 */
#include "engine/core/scene_manager.h"

#include "engine/core/runtime.h"
#include "engine/log/log.h"

namespace Engine
{

// The first entry wins when names repeat; -1 means no entry has the name.
int SceneManager::BuildIndexOf(const std::string& name) const
{
    for (std::size_t i = 0; i < m_BuildList.size(); ++i)
        if (m_BuildList[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(const std::string& name)
{
    const int index = BuildIndexOf(name);
    if (index < 0)
    {
        Log::Error("Scene '" + name + "' is not in the build list.");
        return;
    }
    LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size()))
    {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list.");
        return;
    }
    m_Requests.push_back({buildIndex, nullptr});
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size()))
    {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list.");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    // The queue and the caller share the operation, so ProcessRequests sees a later change to
    // AllowSceneActivation.
    m_Requests.push_back({buildIndex, op});
    return op;
}

void SceneManager::LoadSceneNow(int buildIndex)
{
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_BuildList.size()))
    {
        Log::Error("Scene index " + std::to_string(buildIndex) + " is not in the build list.");
        return;
    }
    Activate(buildIndex);
}

Scene& SceneManager::PersistentScene()
{
    if (!m_Persistent)
        m_Persistent = std::make_unique<Scene>("DontDestroyOnLoad", -1, m_Runtime);
    return *m_Persistent;
}

std::vector<Scene*> SceneManager::OpenScenes() const
{
    std::vector<Scene*> scenes;
    for (auto& s : m_Open)
        scenes.push_back(s.get());
    if (m_Persistent)
        scenes.push_back(m_Persistent.get());
    return scenes;
}

void SceneManager::ProcessRequests()
{
    // In request order; a load whose activation is held blocks the ones behind it. Loads requested while
    // these are carried out (by the new scene's Awake, say) wait for the next frame.
    for (std::size_t budget = m_Requests.size(); budget > 0 && !m_Requests.empty(); --budget)
    {
        // A copy, since the entry is erased before Activate and the operation is still needed
        // after it.
        Request request = m_Requests.front();
        if (request.Operation)
        {
            if (request.Operation->Progress < 0.9f)
                request.Operation->Progress = 0.9f;
            // The request stays at the front, with its progress at 0.9, and is tried again on the
            // next call.
            if (!request.Operation->AllowSceneActivation)
                return;
        }
        m_Requests.erase(m_Requests.begin());
        Activate(request.BuildIndex);
        if (request.Operation)
        {
            request.Operation->Progress = 1.0f;
            request.Operation->IsDone = true;
            request.Operation->Completed.Invoke(*request.Operation);
        }
    }
}

void SceneManager::CloseAll()
{
    // Objects are destroyed while their scene still exists; clear then frees the scenes.
    for (auto& scene : m_Open)
        m_Runtime.DestroyAllNow(*scene);
    m_Open.clear();
    m_Active = nullptr;
}

void SceneManager::Activate(int buildIndex)
{
    CloseAll();
    const SceneEntry& entry = m_BuildList[static_cast<std::size_t>(buildIndex)];
    m_Open.push_back(std::make_unique<Scene>(entry.Name, buildIndex, m_Runtime));
    Scene& scene = *m_Open.back();
    // Set before Build, so that objects the runtime creates without a parent go into this scene.
    m_Active = &scene;
    {
        // The block closes the batch before SceneLoaded is raised, so unless an outer batch is
        // open, the new components are awake when listeners run.
        Runtime::CreationBatch batch(m_Runtime);
        if (entry.Build)
            entry.Build(scene);
    }
    SceneLoaded.Invoke(scene);
}

} // namespace Engine
