// An asynchronous operation of the in-app review service. The client completes it once, from any thread;
// the game polls IsDone (a routine's WaitUntil, say) and then reads Error. Error is only meaningful once
// IsDone is true.
#pragma once

#include "engine/clients/review/review_error_code.h"

#include <atomic>

namespace Engine
{

class ReviewOperation
{
public:
    virtual ~ReviewOperation() = default;

    bool IsDone() const { return m_Done.load(std::memory_order_acquire); }
    ReviewErrorCode Error() const { return m_Error; }
    bool Failed() const { return IsDone() && m_Error != ReviewErrorCode::NoError; }

    // By the client. A second completion is ignored; returns whether this one counted.
    bool Complete(ReviewErrorCode error)
    {
        if (!TryClaim())
            return false;
        Publish(error);
        return true;
    }

protected:
    // Completion in two halves, for operations that carry a result: claim, write the result, publish.
    bool TryClaim() { return !m_Claimed.exchange(true); }
    void Publish(ReviewErrorCode error)
    {
        m_Error = error;
        m_Done.store(true, std::memory_order_release);
    }

private:
    std::atomic<bool> m_Claimed{false};
    std::atomic<bool> m_Done{false};
    ReviewErrorCode m_Error = ReviewErrorCode::NoError;
};

} // namespace Engine
