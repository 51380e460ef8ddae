/*
 * Gives each review error code a fixed name for display or logs.
 */
#include "engine/clients/review/review_error_code.h"

namespace Engine
{

const char* ReviewErrorCodeName(ReviewErrorCode code)
{
    switch (code)
    {
    case ReviewErrorCode::NoError:
        return "NoError";
    case ReviewErrorCode::ServiceUnavailable:
        return "ServiceUnavailable";
    case ReviewErrorCode::InvalidRequest:
        return "InvalidRequest";
    case ReviewErrorCode::Internal:
        return "Internal";
    }
    // Reached only by a value that matches no enumerator.
    return "Unknown";
}

} // namespace Engine
