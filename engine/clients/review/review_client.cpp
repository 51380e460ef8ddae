/*
 * Writes one review step to the event trace when tracing is on.
 */
#include "engine/clients/review/review_client.h"

#include "engine/log/trace.h"

namespace Engine
{

void TraceReviewStep(const char* action, bool error)
{
    if (Trace::Enabled())
        Trace::Emit("review", {{"action", action}, {"error", error}});
}

} // namespace Engine
