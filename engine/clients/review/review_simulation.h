// How the simulated in-app review service behaves.
#pragma once

#include "engine/clients/review/review_error_code.h"

namespace Engine
{

struct ReviewSimulation
{
    // Unscaled seconds from a request to its answer.
    double RequestLatency = 0.2;
    ReviewErrorCode RequestError = ReviewErrorCode::NoError;
    ReviewErrorCode LaunchError = ReviewErrorCode::NoError;
};

} // namespace Engine
