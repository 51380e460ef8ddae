// The client of an in-app review service. Implementations: SimulatedReviewClient (the desktop game, the
// web game and the headless runner: the dialog is a presenter's panel) and ScriptedReviewClient (tests).
// The runtime's current client is ReviewService::Client().
//
// Both steps are operations that complete later, never inside the call. The clients put each step into
// the event trace: {"ev":"review","action":"request","error":...} when a request completes,
// {"ev":"review","action":"launch","error":...} when a launch starts the dialog (error true, and nothing
// more, for a launch refused at once), {"ev":"review","action":"done","error":...} when the launch has
// completed.
#pragma once

#include "engine/clients/review/review_info.h"
#include "engine/clients/review/review_operation.h"
#include "engine/clients/review/review_request_operation.h"
#include "engine/core/cast.h"

#include <memory>

namespace Engine
{

class IReviewClient : public CastRoot
{
public:
    ~IReviewClient() override = default;

    virtual std::shared_ptr<ReviewRequestOperation> RequestReviewFlow() = 0;
    virtual std::shared_ptr<ReviewOperation> LaunchReviewFlow(const ReviewInfo& info) = 0;

    // Delivers what is due; called once a frame with the runtime's unscaled time.
    virtual void Poll(double /*unscaledTime*/) {}
};

// The trace record of one step, shared by the clients.
void TraceReviewStep(const char* action, bool error);

} // namespace Engine
