/*
 * Wraps zlib's one-call functions, sizing each output buffer up front and trimming it to the
 * length zlib reports.
 */
#include "Plat/PlatZlib.h"

#include <zlib.h>

#include <new>

std::optional<std::vector<uint8_t>> PlatZlib::Inflate(std::span<const uint8_t> packed, uint32_t unpackedSize)
{
    // One byte more than expected: a stream that fills it is longer than announced.
    std::vector<uint8_t> out(size_t(unpackedSize) + 1);
    uLongf length = uLongf(out.size());
    const int result = uncompress(out.data(), &length, packed.data(), uLong(packed.size()));
    // With 10 bytes announced the buffer holds 11, so an 11-byte stream inflates with Z_OK but
    // fails the length test.
    if (result != Z_OK || length != unpackedSize)
        return std::nullopt;
    out.resize(unpackedSize);
    return out;
}

std::vector<uint8_t> PlatZlib::Deflate(std::span<const uint8_t> data)
{
    uLongf length = compressBound(uLong(data.size()));
    std::vector<uint8_t> out(length);
    if (compress2(out.data(), &length, data.data(), uLong(data.size()), Z_BEST_COMPRESSION) != Z_OK)
        throw std::bad_alloc();
    out.resize(length);
    return out;
}
