/*
 * Brings doubles into float range on the way in and writes floats as finite decimal text on the
 * way out.
 */
#include "Sys/NSysRealText.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace NSysRealText {

float FromDouble(double value) noexcept
{
    constexpr double kLargest = std::numeric_limits<float>::max();
    // Tested before the cast, which is undefined beyond float's range.
    if (value > kLargest)
        return std::numeric_limits<float>::max();
    if (value < -kLargest)
        return -std::numeric_limits<float>::max();
    return static_cast<float>(value);
}

void Append(std::string& out, float value)
{
    if (std::isnan(value))
        value = 0.0f;
    else if (std::isinf(value))
        value = value > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
    // The largest float takes 39 digits before the point.
    char digits[64];
    // At most 47 characters: sign, 39 digits, point, six decimals.
    out.append(digits, std::to_chars(digits, digits + sizeof digits, double(value), std::chars_format::fixed, 6).ptr);
}

}  // namespace NSysRealText
