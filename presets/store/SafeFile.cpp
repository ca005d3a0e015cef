#include "presets/store/SafeFile.h"

#include <cstring>
#include <filesystem>
#include <system_error>

namespace
{
    std::filesystem::path toPath (const juce::File& file)
    {
        return std::filesystem::u8path (file.getFullPathName().toStdString());
    }

    bool holdsExactly (const juce::File& file, const void* data, size_t numBytes)
    {
        juce::MemoryBlock written;

        return SafeFile::read (file, written, numBytes)
            && written.getSize() == numBytes
            && (numBytes == 0 || std::memcmp (written.getData(), data, numBytes) == 0);
    }

    /** The temporary name carries another extension than the target, so that a file left behind
        by a crash never shows up among the presets.
    */
    juce::File temporarySiblingFor (const juce::File& target)
    {
        const auto prefix = "." + target.getFileName() + ".tmp"
                          + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());

        return target.getParentDirectory().getNonexistentChildFile (prefix, {}, false);
    }
}

bool SafeFile::replaceWithData (const juce::File& target, const void* data, size_t numBytes)
{
    if (target == juce::File() || target.isDirectory() || ! target.getParentDirectory().isDirectory())
        return false;

    const auto temp = temporarySiblingFor (target);
    bool written = false;

    {
        juce::FileOutputStream out (temp);

        if (out.failedToOpen())
            return false;

        written = (numBytes == 0 || out.write (data, numBytes));
        out.flush();
        written = written && out.getStatus().wasOk();
    }

    // Reading the bytes back catches short writes that the stream itself does not report.
    if (written && holdsExactly (temp, data, numBytes))
    {
        // One rename replaces the target atomically; the old file stays until it succeeds.
        std::error_code error;
        std::filesystem::rename (toPath (temp), toPath (target), error);

        if (! error)
            return true;
    }

    temp.deleteFile();
    return false;
}

juce::MemoryBlock SafeFile::textToBytes (const juce::String& text)
{
    juce::MemoryOutputStream out;
    out.writeText (text, false, false, "\r\n");
    return out.getMemoryBlock();
}

bool SafeFile::replaceWithText (const juce::File& target, const juce::String& text)
{
    const auto bytes = textToBytes (text);
    return replaceWithData (target, bytes.getData(), bytes.getSize());
}

bool SafeFile::read (const juce::File& file, juce::MemoryBlock& dest, size_t maxBytes)
{
    dest.reset();

    if (! file.existsAsFile())
        return false;

    juce::FileInputStream in (file);

    if (in.failedToOpen())
        return false;

    const auto total = in.getTotalLength();

    if (total < 0 || (juce::uint64) total > maxBytes)
        return false;

    // Read one byte past the limit: a file that grew meanwhile, or a device reporting no size,
    // is caught as too large instead of being read without end.
    in.readIntoMemoryBlock (dest, static_cast<juce::pointer_sized_int> (maxBytes) + 1);

    if (in.getStatus().failed() || dest.getSize() > maxBytes)
    {
        dest.reset();
        return false;
    }

    return true;
}
