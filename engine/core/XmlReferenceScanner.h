#pragma once

#include <cstddef>
#include <string_view>

/** Checks the references in XML text from outside before JUCE's parser sees the text.

    JUCE's parser looks every name but the five predefined ones up in the document's DTD (which
    it expands without limit, and which may name files to read), takes a character reference for
    whatever its digits give (NUL and surrogates too), and once read past the end of the text at
    a reference cut off there. So only the five names and character references to a character
    text can hold pass, each closed by its ';' within a few bytes. Plain C++ on UTF-8 bytes: every
    character that matters is ASCII, and no byte of a multi-byte sequence is.
*/
class XmlReferenceScanner
{
public:
    /** The length of the reference starting at the '&' at text[start], its ';' included, or 0
        when it is not one that passes.
    */
    static size_t lengthOfSafeReference (std::string_view text, size_t start) noexcept;

    /** True when every '&' in the text starts a reference that passes, wherever it stands. */
    static bool hasOnlySafeReferences (std::string_view text) noexcept;
};
