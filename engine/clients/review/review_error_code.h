// The error codes of the in-app review service's operations; NoError means the operation succeeded.
#pragma once

namespace Engine
{

enum class ReviewErrorCode
{
    NoError = 0,
    ServiceUnavailable, // no store on the device, or it cannot be reached
    InvalidRequest,     // a launch with a ticket that is unknown or already used
    Internal,
};

// "NoError", "ServiceUnavailable", ...
const char* ReviewErrorCodeName(ReviewErrorCode code);

} // namespace Engine
