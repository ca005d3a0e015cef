/*
 * Walks a byte range one sequence at a time and accepts only strict UTF-8 with no zero bytes; an
 * empty range passes even when data is null.
 */
#include "engine/core/Utf8Validator.h"

#include <cstdint>

bool Utf8Validator::isValid (const void* data, size_t numBytes) noexcept
{
    if (numBytes == 0)
        return true;

    if (data == nullptr)
        return false;

    const auto* bytes = static_cast<const uint8_t*> (data);

    for (size_t i = 0; i < numBytes;)
    {
        const auto first = bytes[i];

        // A zero byte is refused here, although UTF-8 allows it.
        if (first == 0)
            return false;

        if (first < 0x80)
        {
            ++i;
            continue;
        }

        // The sequence length and the smallest code point that needs it (shorter forms are
        // overlong); C0, C1 and F5..FF never start a sequence.
        size_t length = 0;
        uint32_t codePoint = 0, smallest = 0;

        if (first >= 0xc2 && first <= 0xdf)        { length = 2; codePoint = first & 0x1fu; smallest = 0x80; }
        else if (first >= 0xe0 && first <= 0xef)   { length = 3; codePoint = first & 0x0fu; smallest = 0x800; }
        else if (first >= 0xf0 && first <= 0xf4)   { length = 4; codePoint = first & 0x07u; smallest = 0x10000; }
        else                                       return false;

        // A sequence cut off by the end of the range fails rather than reading past it.
        if (numBytes - i < length)
            return false;

        for (size_t k = 1; k < length; ++k)
        {
            const auto next = bytes[i + k];

            if ((next & 0xc0) != 0x80)
                return false;

            codePoint = (codePoint << 6) | (next & 0x3fu);
        }

        // E.g. E0 80 80 decodes to 0, below 0x800, so it fails as overlong; ED A0 80 decodes to
        // 0xD800, a surrogate.
        if (codePoint < smallest || codePoint > 0x10ffff || (codePoint >= 0xd800 && codePoint <= 0xdfff))
            return false;

        i += length;
    }

    return true;
}
