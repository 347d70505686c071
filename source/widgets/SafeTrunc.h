#pragma once

#include <cmath>
#include <limits>

// A float result of the scroll and slider maths truncated toward zero into the int range. NaN
// gives 0 and values beyond the range give its ends, so no conversion is ever undefined.
inline int safeTrunc (double v) noexcept
{
    if (std::isnan (v))
        return 0;
    if (v >= (double) std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    if (v <= (double) std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    return (int) v;
}
