// A review dialog without a screen: it is left CloseAfter seconds of unscaled time after it was shown
// (0: at once, within the ShowReviewDialog call).
#pragma once

#include "engine/clients/review/review_presenter.h"

#include <functional>
#include <vector>

namespace Engine
{

class HeadlessReviewPresenter : public IReviewPresenter
{
public:
    explicit HeadlessReviewPresenter(double closeAfter = 0.0) : CloseAfter(closeAfter) {}

    double CloseAfter;

    void ShowReviewDialog(std::function<void()> done) override;
    void Poll(double unscaledTime) override;

    int DialogsShown() const { return m_Shown; }
    bool DialogOpen() const { return !m_Open.empty(); }

private:
    struct Open
    {
        std::function<void()> Done;
        double CloseAt;
    };

    std::vector<Open> m_Open;
    double m_Now = 0.0;
    int m_Shown = 0;
};

} // namespace Engine
