// What a fuzz target calls for a property that must hold: a failure aborts, and libFuzzer keeps the input.
#pragma once

#include <cstdlib>

namespace Fuzz
{

inline void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace Fuzz
