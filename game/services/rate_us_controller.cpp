/*
 * Runs the review dialog as two chained routines on the host component. The first requests a
 * review flow and, if that succeeds, stores its result and starts the second, which launches the
 * dialog and records success in the preferences. Both routines use this object's members after
 * waiting, so the controller must outlive them.
 */
#include "game/services/rate_us_controller.h"

#include "engine/clients/review/review_service.h"
#include "engine/core/runtime.h"
#include "engine/storage/key_value_store.h"

RateUsController::RateUsController(Engine::Component& persistentManager)
    : m_ReviewManager(Engine::Runtime::Current().Service<Engine::ReviewService>().Client()),
      m_PersistentManager(&persistentManager)
{
}

bool RateUsController::WasShownAlready() const
{
    return Engine::Runtime::Current().Prefs().GetInt(AppRatedKey, 0) == 1;
}

void RateUsController::ShowRateUsDialog()
{
    // The request flag blocks a second attempt during the request, and the held review info blocks
    // it during the launch.
    if (WasShownAlready() || m_ReviewInfo || m_RequestInProgress || !m_PersistentManager.IsAlive())
        return;
    m_RequestInProgress = true;
    IsShown = true;
    m_PersistentManager->StartRoutine(GetReviewObjectOnAndroid());
}

Engine::Routine RateUsController::GetReviewObjectOnAndroid()
{
    const std::shared_ptr<Engine::ReviewRequestOperation> request = m_ReviewManager->RequestReviewFlow();
    // The predicates capture plain pointers only: the frame's own shared pointers keep the operations alive.
    const Engine::ReviewOperation* requesting = request.get();
    co_await Engine::WaitUntil{[requesting] { return requesting->IsDone(); }};
    m_RequestInProgress = false;
    if (request->Error() != Engine::ReviewErrorCode::NoError)
    {
        // Nothing is stored on failure, so a later call can try again.
        IsShown = false;
        co_return;
    }
    m_ReviewInfo = request->Result();
    // Raised before the launch routine starts; set afterwards, it could overwrite that routine's
    // own reset and leave the wait below hanging.
    m_LaunchRunning = true;
    m_PersistentManager->StartRoutine(ShowReviewOnAndroid());
    co_await Engine::WaitUntil{[this] { return !m_LaunchRunning; }};
}

Engine::Routine RateUsController::ShowReviewOnAndroid()
{
    const std::shared_ptr<Engine::ReviewOperation> launch =
        m_ReviewManager->LaunchReviewFlow(m_ReviewInfo.value_or(Engine::ReviewInfo{}));
    const Engine::ReviewOperation* launching = launch.get();
    co_await Engine::WaitUntil{[launching] { return launching->IsDone(); }};
    m_ReviewInfo.reset();
    IsShown = false;
    m_LaunchRunning = false;
    if (launch->Error() == Engine::ReviewErrorCode::NoError)
    {
        Engine::KeyValueStore& prefs = Engine::Runtime::Current().Prefs();
        prefs.SetInt(AppRatedKey, 1);
        prefs.Save();
    }
}
