/*
 * Compares C strings by their folded bytes up to the first difference, a shared NUL or the limit.
 */
#include "Plat/PlatCaseFold.h"

namespace PlatCaseFold {

int CompareN(const char* a, const char* b, size_t n) noexcept
{
    for (size_t i = 0; i < n; ++i) {
        const auto ca = static_cast<unsigned char>(ToLower(a[i]));
        const auto cb = static_cast<unsigned char>(ToLower(b[i]));
        if (ca != cb)
            return ca < cb ? -1 : 1;
        // The bytes are equal here, so one test ends both strings.
        if (ca == 0)
            return 0;
    }
    return 0;
}

int Compare(const char* a, const char* b) noexcept
{
    return CompareN(a, b, static_cast<size_t>(-1));
}

}  // namespace PlatCaseFold
