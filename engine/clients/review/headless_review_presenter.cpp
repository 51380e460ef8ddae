/*
 * Stands in for a review dialog by counting it and running its callback at once or from a later
 * Poll.
 */
#include "engine/clients/review/headless_review_presenter.h"

#include "engine/core/runtime.h"

namespace Engine
{

void HeadlessReviewPresenter::ShowReviewDialog(std::function<void()> done)
{
    ++m_Shown;
    if (CloseAfter <= 0.0)
    {
        if (done)
            done();
        return;
    }
    // Without a current runtime, the closing time counts from the last polled time.
    if (Runtime* runtime = Runtime::TryCurrent())
        m_Now = runtime->GetTime().UnscaledTime;
    m_Open.push_back({std::move(done), m_Now + CloseAfter});
}

void HeadlessReviewPresenter::Poll(double unscaledTime)
{
    m_Now = unscaledTime;
    std::vector<Open> due;
    std::vector<Open> waiting;
    for (Open& open : m_Open)
        (open.CloseAt <= unscaledTime + 1e-9 ? due : waiting).push_back(std::move(open));
    // The list is rebuilt before callbacks run, so one may show another dialog.
    m_Open = std::move(waiting);
    for (Open& open : due)
        if (open.Done)
            open.Done();
}

} // namespace Engine
