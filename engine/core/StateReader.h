#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Decodes state bytes (JUCE's binary ValueTree stream) without trusting them.

    JUCE's reader believes every count it reads: a corrupt count asks for gigabytes, nested
    children or arrays recurse until the stack runs out, and a truncated stream quietly yields a
    partial tree. This reader first walks the bytes against the stream's grammar with bounds on
    size, depth and counts, and hands them to JUCE only when they form exactly one complete tree
    whose names and texts are all strict UTF-8 (JUCE's String would misread anything else, and
    the tree would then not write back as it was read) and whose trees name no property twice
    (JUCE never writes that, and its reader would fold the two into one).
*/
class StateReader
{
public:
    /** Largest state accepted, far above anything this plug-in writes (a few kilobytes). */
    static constexpr size_t maxStateBytes = 4 * 1024 * 1024;

    /** Deepest nesting of trees and arrays accepted (our own state is two levels deep). */
    static constexpr int maxDepth = 32;

    /** The decoded tree, or an invalid tree when the bytes are not one well-formed tree whose
        PARAM values are all finite numbers. Trailing zero bytes (padding) are allowed.
    */
    static juce::ValueTree read (const void* data, size_t numBytes);

    /** True when the bytes hold exactly one well-formed tree (trailing zero bytes allowed). */
    static bool isWellFormed (const void* data, size_t numBytes);

    /** True when every PARAM child's "value" that is present converts to a finite number. */
    static bool hasFiniteParameterValues (const juce::ValueTree& state);
};
