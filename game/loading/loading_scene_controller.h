// Runs the loading sequence: from the loader scene to the late-loader scene, then to the main scene once
// its load has reached 0.9 and the registered loading tasks allow it, then hands over to the loading
// screen's fade and removes itself. Lives in the loader scene and survives the loads it causes.
//
// Services take part through AddLateLoaderTask; components that follow the stages implement
// ILoaderInitializable and sit on this controller's own object.
#pragma once

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/scene_manager.h"
#include "game/loading/loading_scene_stage.h"
#include "game/loading/loading_task.h"
#include "game/settings/loader_settings.h"

#include <memory>
#include <vector>

class LoadingSceneController : public Engine::Component
{
public:
    static constexpr const char* MissingSettingsError =
        "Settings cannot be null. Please select BasicLoaderSettings.";

    // Set in the scene.
    std::shared_ptr<const LoaderSettings> Settings;

    // The live controller, or null.
    static LoadingSceneController* Instance();

    // Registers a task with the live controller; null, with nothing registered, when none is live.
    // Called by services from the main thread when they are created.
    static std::shared_ptr<LoadingTask> AddLateLoaderTask(bool isRequired);

    // Sets the stage and notifies this object's ILoaderInitializable components; Complete then destroys
    // this object (the loading screen with it).
    void ChangeStageWithNotification(LoadingSceneStage newStage);

    LoadingSceneStage CurrentStage() const { return m_CurrentStage; }
    const std::vector<std::shared_ptr<LoadingTask>>& Tasks() const { return m_TasksToCompleteInLateLoader; }
    float LateLoaderElapsedTime() const { return m_LateLoaderElapsedTime; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void NotifyLoaderInitializables();
    void LoaderSceneStep();
    void LateLoaderStep();
    void LateLoaderSceneLoaded();
    void FinalSceneLoaded();
    // Starts an asynchronous load; false when the scene manager refused the index (it logs why).
    bool StartLoad(int buildIndex, bool allowActivation, void (LoadingSceneController::*completed)());

    static inline Engine::Handle<LoadingSceneController> s_Instance;

    std::shared_ptr<Engine::AsyncOperation> m_SceneToLoad;
    LoadingSceneStage m_CurrentStage = LoadingSceneStage::LoaderScene;
    std::vector<std::shared_ptr<LoadingTask>> m_TasksToCompleteInLateLoader;
    float m_LateLoaderElapsedTime = 0.0f;
    // A refused build index is not asked for again every frame; the sequence stays where it is.
    bool m_LoadRefused = false;
};
