// The request step of the in-app review flow: without error it carries the ticket for the launch.
#pragma once

#include "engine/clients/review/review_info.h"
#include "engine/clients/review/review_operation.h"

#include <optional>

namespace Engine
{

class ReviewRequestOperation : public ReviewOperation
{
public:
    // The ticket, once done without error; none otherwise.
    std::optional<ReviewInfo> Result() const
    {
        if (!IsDone() || Error() != ReviewErrorCode::NoError)
            return std::nullopt;
        return m_Info;
    }

    // By the client.
    bool Complete(ReviewErrorCode error, ReviewInfo info)
    {
        if (!TryClaim())
            return false;
        m_Info = info; // written before the done flag is released, read only after it is seen
        Publish(error);
        return true;
    }

private:
    ReviewInfo m_Info;
};

} // namespace Engine
