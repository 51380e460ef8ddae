// The review service's ticket: what a successful request gives, and what a launch needs. Good for one
// launch.
#pragma once

#include <cstdint>

namespace Engine
{

struct ReviewInfo
{
    std::uint64_t Ticket = 0;

    friend bool operator==(const ReviewInfo&, const ReviewInfo&) = default;
};

} // namespace Engine
