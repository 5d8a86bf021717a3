#include "base/Rounding.h"

#include <climits>
#include <cmath>

int RoundEven(double Value) {
    if (std::isnan(Value))
        return 0;
    // nearbyint rounds in the current mode, which is to-nearest-even unless somebody changed it.
    const double r = std::nearbyint(Value);
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return static_cast<int>(r);
}
