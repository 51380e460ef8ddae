// Comparing and writing values to the bit, for results kept while what they were worked out from stands:
// equal bits give the same result, where == would call -0 and +0 the same and a NaN never so.
#pragma once

#include <cstring>
#include <type_traits>

namespace Engine
{

template <class T>
bool SameBits(const T& a, const T& b)
{
    static_assert(std::is_trivially_copyable_v<T>, "compared as its bytes");
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Writes value over field; true when that changed its bits.
template <class T>
bool Overwrite(T& field, const T& value)
{
    if (SameBits(field, value))
        return false;
    field = value;
    return true;
}

} // namespace Engine
