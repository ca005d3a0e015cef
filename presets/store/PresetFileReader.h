#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Reads preset files without trusting them: users swap presets, so a file may come from anywhere.

    A preset file is the XML text of the state tree or, failing that, the state's binary form.
    JUCE's XML parser expands entities declared in a DOCTYPE without limit (a few hundred bytes can
    ask for gigabytes), may read files named by an external entity, and recurses once per nesting
    level; the tree it gives may carry text, duplicate names or values that are not numbers. So the
    text is checked before JUCE sees it, and the tree before anyone uses it.
*/
class PresetFileReader
{
public:
    /** Largest preset file read; ours take under two kilobytes. */
    static constexpr size_t maxFileBytes = 1024 * 1024;

    /** Most elements and most attributes per element accepted in an XML preset (ours: 27 and 2). */
    static constexpr int maxElements = 1024;
    static constexpr int maxAttributesPerElement = 64;

    struct Contents
    {
        enum class Kind { unusable, xml, blob };

        Kind kind = Kind::unusable;

        /** The file's tree: as parsed from XML, or as decoded from the binary form. */
        juce::ValueTree tree;

        /** For a blob, the file's bytes, as the processor's state restore takes them. */
        juce::MemoryBlock bytes;
    };

    /** What the file holds; unusable when it cannot be read, is too large, or is not a safe,
        well-formed state in either form (every PARAM value present must be a finite number).
    */
    static Contents read (const juce::File& file);

    /** The same for bytes already read. */
    static Contents parse (const juce::MemoryBlock& fileBytes);

    /** True when the text has no DOCTYPE or other declaration, no entity references beyond the
        five predefined ones and valid character references, and stays within the limits on
        nesting, elements and attributes. Only such text is handed to JUCE's parser.
    */
    static bool isSafeXmlText (const juce::String& text);
};
