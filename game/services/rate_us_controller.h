// Opens the platform's in-app review dialog at most once per installation. A plain object owned by
// AnalyticsManager; its two steps (request a review flow, then launch it) are routines on a host component
// that survives scene loads. A launch without error counts as done and is stored as "app_rated" = 1; the
// game never learns whether the player actually rated.
#pragma once

#include "engine/clients/review/review_client.h"
#include "engine/clients/review/review_info.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

#include <memory>
#include <optional>

class RateUsController
{
public:
    static constexpr const char* AppRatedKey = "app_rated";

    // Takes the runtime's current review client.
    explicit RateUsController(Engine::Component& persistentManager);

    // True from the start of an attempt until it ends, in success or failure.
    bool IsShown = false;

    // The stored "app_rated" is 1.
    bool WasShownAlready() const;
    // Starts an attempt unless one is running, the dialog was launched before, or the host is gone.
    void ShowRateUsDialog();

    bool RequestInProgress() const { return m_RequestInProgress; }
    bool HoldsReviewInfo() const { return m_ReviewInfo.has_value(); }

private:
    Engine::Routine GetReviewObjectOnAndroid();
    Engine::Routine ShowReviewOnAndroid();

    std::shared_ptr<Engine::IReviewClient> m_ReviewManager;
    std::optional<Engine::ReviewInfo> m_ReviewInfo;
    bool m_RequestInProgress = false;
    bool m_LaunchRunning = false;
    Engine::Handle<Engine::Component> m_PersistentManager;
};
