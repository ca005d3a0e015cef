#pragma once

#include <cstddef>

/** Checks bytes from outside (files, host state) before any of them becomes a juce::String.

    JUCE's String trusts that its bytes are UTF-8: a truncated or malformed sequence makes some of
    its walks step past the end of the text, and what an invalid name decodes to differs from the
    bytes it came from. So readers of outside bytes accept only strict UTF-8: no overlong forms,
    no surrogates, nothing beyond U+10FFFF, and no NUL (which would end the text early).
*/
class Utf8Validator
{
public:
    static bool isValid (const void* data, size_t numBytes) noexcept;
};
