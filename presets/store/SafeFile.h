#pragma once

#include <juce_core/juce_core.h>

/** Reading and writing the small files of the preset folder without trusting them or losing them.

    Writes go to a temporary sibling first, are read back to make sure every byte landed, and only
    then replace the target in one rename: a full disk, a folder in the target's place or a vanished
    folder leave the old file exactly as it was. Reads refuse anything larger than the caller
    expects instead of pulling an arbitrary file into memory.
*/
class SafeFile
{
public:
    /** Replaces the target with the given bytes; false, with the target untouched, on any failure. */
    static bool replaceWithData (const juce::File& target, const void* data, size_t numBytes);

    /** Replaces the target with the text as UTF-8 without byte-order mark, every line feed written
        as CR LF (the same bytes as juce::File::replaceWithText (text, false, false, "\r\n")).
    */
    static bool replaceWithText (const juce::File& target, const juce::String& text);

    /** The bytes the text is written as by replaceWithText. */
    static juce::MemoryBlock textToBytes (const juce::String& text);

    /** Reads the whole file into dest; false when it is not a readable file or is larger than maxBytes. */
    static bool read (const juce::File& file, juce::MemoryBlock& dest, size_t maxBytes);
};
