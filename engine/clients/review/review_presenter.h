// Puts the simulated review dialog on screen. The frontends implement it with a panel;
// HeadlessReviewPresenter answers without a screen. Called on the main thread; ShowReviewDialog returns at
// once and done is called later, once, from any thread, when the player has left the dialog (the service
// never says whether they rated).
#pragma once

#include <functional>

namespace Engine
{

class IReviewPresenter
{
public:
    virtual ~IReviewPresenter() = default;

    virtual void ShowReviewDialog(std::function<void()> done) = 0;
    // Called once a frame with the unscaled time, for presenters that answer on a timer.
    virtual void Poll(double /*unscaledTime*/) {}
};

} // namespace Engine
