// The build list of scenes and the loads requested of it. Loads are carried out at the end of the frame
// (frame step 9) and replace every open scene; objects marked to survive scene loads stay.
#pragma once

#include "engine/core/event.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine
{

class Scene;
class Runtime;

struct SceneEntry
{
    std::string Name;
    std::function<void(Scene&)> Build;
};

class AsyncOperation
{
public:
    // 0 when requested, 0.9 once loaded, 1 once activated. While activation is held it stays at 0.9.
    float Progress = 0.0f;
    bool AllowSceneActivation = true;
    bool IsDone = false;
    Event<AsyncOperation&> Completed;
};

class SceneManager
{
public:
    explicit SceneManager(Runtime& runtime) : m_Runtime(runtime) {}

    void SetBuildList(std::vector<SceneEntry> scenes) { m_BuildList = std::move(scenes); }
    const std::vector<SceneEntry>& BuildList() const { return m_BuildList; }
    int BuildIndexOf(const std::string& name) const;

    // Replaces the open scenes at the end of this frame. An unknown name or index logs an error.
    void LoadScene(const std::string& name);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Loads at once, outside a frame: how a frontend opens its first scene.
    void LoadSceneNow(int buildIndex);

    Scene* ActiveScene() const { return m_Active; }
    // The scene that holds objects marked to survive scene loads.
    Scene& PersistentScene();
    std::vector<Scene*> OpenScenes() const;

    // Raised after a scene has been built and its objects woken.
    Event<Scene&> SceneLoaded;

private:
    friend class Runtime;
    struct Request
    {
        int BuildIndex;
        std::shared_ptr<AsyncOperation> Operation; // null for a plain LoadScene
    };
    // Frame step 9: carries out what may be carried out of the pending requests, in order.
    void ProcessRequests();
    void Activate(int buildIndex);
    void CloseAll();

    Runtime& m_Runtime;
    std::vector<SceneEntry> m_BuildList;
    std::vector<Request> m_Requests;
    std::vector<std::unique_ptr<Scene>> m_Open;
    std::unique_ptr<Scene> m_Persistent;
    Scene* m_Active = nullptr;
};

} // namespace Engine
