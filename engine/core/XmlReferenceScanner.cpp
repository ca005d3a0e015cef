/*
 * Checks XML text so that every '&' begins either one of the five predefined entity names (in any
 * letter case) or a numeric character reference to a non-NUL, non-surrogate code point up to
 * U+10FFFF. Each reference must be closed by its ';' within 12 bytes. hasOnlySafeReferences jumps
 * from one '&' to the next, and fails at the first one that lengthOfSafeReference rejects.
 */
#include "engine/core/XmlReferenceScanner.h"

#include <cstdint>

namespace
{
    /** Most bytes from the '&' to the ';': enough for "&#x10FFFF;" and every predefined name. */
    constexpr size_t maxSemicolonDistance = 12;

    // Folds only ASCII A–Z before comparing. The sizes must match first, so "AmP" matches "amp"
    // but "amps" does not.
    bool equalsIgnoringAsciiCase (std::string_view name, std::string_view lowerCase) noexcept
    {
        if (name.size() != lowerCase.size())
            return false;

        for (size_t i = 0; i < name.size(); ++i)
        {
            const auto c = name[i];

            if ((c >= 'A' && c <= 'Z' ? (char) (c - 'A' + 'a') : c) != lowerCase[i])
                return false;
        }

        return true;
    }

    int digitValue (char c) noexcept
    {
        if (c >= '0' && c <= '9')   return c - '0';
        if (c >= 'a' && c <= 'f')   return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')   return c - 'A' + 10;
        return -1;
    }

    bool isCharacterReference (std::string_view digits) noexcept
    {
        uint32_t base = 10;

        if (! digits.empty() && (digits[0] == 'x' || digits[0] == 'X'))
        {
            base = 16;
            digits.remove_prefix (1);
        }

        // Capping the digits at 8 keeps value within uint32_t: 8 hex digits reach at most
        // 0xFFFFFFFF, and 8 decimal digits at most 99999999.
        if (digits.empty() || digits.size() > 8)
            return false;

        uint32_t value = 0;

        for (auto d : digits)
        {
            const auto digit = digitValue (d);

            // A digit must lie below the base, so 'a' fails in a decimal reference like "#1a".
            if (digit < 0 || (uint32_t) digit >= base)
                return false;

            value = value * base + (uint32_t) digit;
        }

        // A character the text could hold: no NUL, no surrogate, nothing beyond Unicode.
        return value != 0 && value <= 0x10ffff && (value < 0xd800 || value > 0xdfff);
    }
}

size_t XmlReferenceScanner::lengthOfSafeReference (std::string_view text, size_t start) noexcept
{
    const auto end = text.find (';', start);

    // For "&amp;" at start 0, end is 4, the name is "amp" and the length is 5.
    if (start >= text.size() || text[start] != '&' || end == std::string_view::npos || end - start > maxSemicolonDistance)
        return 0;

    const auto name = text.substr (start + 1, end - start - 1);
    const auto length = end + 1 - start;

    if (! name.empty() && name[0] == '#')
        return isCharacterReference (name.substr (1)) ? length : 0;

    // The parser knows these five in any letter case; every other name would be looked up in a DTD.
    for (auto known : { "amp", "lt", "gt", "quot", "apos" })
        if (equalsIgnoringAsciiCase (name, known))
            return length;

    return 0;
}

bool XmlReferenceScanner::hasOnlySafeReferences (std::string_view text) noexcept
{
    for (auto pos = text.find ('&'); pos != std::string_view::npos; pos = text.find ('&', pos))
    {
        const auto length = lengthOfSafeReference (text, pos);

        if (length == 0)
            return false;

        // Searching resumes past the accepted ';'. Text with no '&' passes.
        pos += length;
    }

    return true;
}
