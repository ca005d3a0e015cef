#include "tools/host/StateFile.h"

#include "engine/core/Utf8Validator.h"
#include "engine/core/XmlReferenceScanner.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstring>
#include <string_view>

namespace
{
    constexpr const char* vst3Tag      = "VST3PluginState";
    constexpr const char* vst3Part     = "IComponent";
    constexpr const char* aaxTag       = "AAXPluginState";
    constexpr const char* aaxPart      = "Chunk";

    /** JUCE's VST3 wrapper ends a component state with this, after the private section's size. */
    constexpr const char* privateMagic = "JUCEPrivateData";

    /** True when the bytes are JUCE's binary XML form (a magic number, a length, then text) with
        text that JUCE's String and XML parser may safely see: strict UTF-8, references that the
        preset reader would take too, and no processing instruction other than the declaration
        at its start.
    */
    bool isSafeXmlBinary (const void* bytes, size_t size)
    {
        constexpr juce::uint32 magicXmlNumber = 0x21324356;

        if (size <= 8 || juce::ByteOrder::littleEndianInt (bytes) != magicXmlNumber)
            return false;

        const auto* text = static_cast<const char*> (bytes) + 8;
        const auto declaredLength = (size_t) juce::ByteOrder::littleEndianInt (text - 4);
        const auto length = juce::jmin (declaredLength, size - 8);

        // JUCE reads the text up to its first NUL.
        const auto* end = static_cast<const char*> (std::memchr (text, 0, length));
        const auto numBytes = end != nullptr ? (size_t) (end - text) : length;

        if (! Utf8Validator::isValid (text, numBytes))
            return false;

        // Every '&' is checked, wherever it stands: JUCE's writer escapes each one in text and
        // values, so a file save-state wrote holds only references that pass.
        const std::string_view xml (text, numBytes);

        if (! XmlReferenceScanner::hasOnlySafeReferences (xml))
            return false;

        const auto instruction = xml.find ("<?", 1);
        return instruction == std::string_view::npos;
    }

    std::unique_ptr<juce::XmlElement> documentOf (const void* data, int size)
    {
        if (size < 0 || ! isSafeXmlBinary (data, (size_t) size))
            return nullptr;

        return juce::AudioProcessor::getXmlFromBinary (data, size);
    }

    bool readPart (const juce::XmlElement& document, const char* part, juce::MemoryBlock& bytes)
    {
        const auto* element = document.getChildByName (part);
        return element != nullptr && bytes.fromBase64Encoding (element->getAllSubText());
    }

    juce::MemoryBlock makeDocument (const char* tag, const char* part, const juce::MemoryBlock& bytes)
    {
        juce::XmlElement document (tag);
        document.createNewChildElement (part)->addTextElement (bytes.toBase64Encoding());

        juce::MemoryBlock result;
        juce::AudioProcessor::copyXmlToBinary (document, result);
        return result;
    }
}

bool StateFile::processorStateOfVst3Component (const juce::MemoryBlock& component, juce::MemoryBlock& result)
{
    // The wrapper appends: 8 zero bytes, the private section, its size as 64-bit little-endian,
    // then the magic text. Sizes are checked against what is there before anything is cut.
    const auto magicSize = std::strlen (privateMagic);
    const auto size = component.getSize();
    const auto* bytes = static_cast<const char*> (component.getData());

    if (size < magicSize + 8 || std::memcmp (bytes + size - magicSize, privateMagic, magicSize) != 0)
    {
        result = component;
        return true;
    }

    juce::uint64 privateSize = 0;
    std::memcpy (&privateSize, bytes + size - magicSize - 8, 8);
    privateSize = juce::ByteOrder::swapIfBigEndian (privateSize);

    const auto fixed = (juce::uint64) magicSize + 16;

    if (privateSize > size || fixed + privateSize > size)
        return false;

    result.replaceAll (bytes, (size_t) (size - fixed - privateSize));
    return true;
}

juce::MemoryBlock StateFile::makeAaxDocument (const juce::MemoryBlock& chunk)
{
    return makeDocument (aaxTag, aaxPart, chunk);
}

bool StateFile::readAaxDocument (const void* data, int size, juce::MemoryBlock& chunk)
{
    const auto document = documentOf (data, size);
    return document != nullptr && document->hasTagName (aaxTag) && readPart (*document, aaxPart, chunk);
}

Outcome StateFile::convert (const juce::MemoryBlock& fileBytes, Format target, juce::MemoryBlock& result)
{
    const auto document = documentOf (fileBytes.getData(), (int) fileBytes.getSize());
    const auto notAState = Outcome::fail ("is not a plug-in state written by save-state");

    if (document == nullptr)
        return notAState;

    if (document->hasTagName (vst3Tag))
    {
        juce::MemoryBlock component, chunk;

        if (! readPart (*document, vst3Part, component))
            return Outcome::fail ("holds a VST3 state without a component state");

        if (target == Format::vst3)
        {
            result = fileBytes;
            return Outcome::ok();
        }

        if (! processorStateOfVst3Component (component, chunk))
            return Outcome::fail ("holds a malformed VST3 component state");

        result = makeAaxDocument (chunk);
        return Outcome::ok();
    }

    if (document->hasTagName (aaxTag))
    {
        juce::MemoryBlock chunk;

        if (! readPart (*document, aaxPart, chunk))
            return Outcome::fail ("holds an AAX state without its chunk");

        if (target == Format::aax)
        {
            result = fileBytes;
            return Outcome::ok();
        }

        // The VST3 wrapper takes a component state without its private section as it is.
        result = makeDocument (vst3Tag, vst3Part, chunk);
        return Outcome::ok();
    }

    return notAState;
}
