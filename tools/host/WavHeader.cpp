/*
 * Walks a WAV stream chunk by chunk, filling a WavHeader and refusing any layout or sample format
 * the tool does not take, before JUCE's reader gets the file. looksLikeWav only peeks at the first
 * four bytes and rewinds, so a caller can tell whether read() must pass. read() expects the stream
 * at its start: it clears the header, checks the RIFF and WAVE ids, then loops over chunks until
 * the stream runs out. The format chunk is decoded and checked through checkFormat as soon as it
 * is met, while the data chunk only records where the samples lie. Each claimed size is compared
 * with the bytes the stream holds, never allocated.
 */
#include "tools/host/WavHeader.h"

#include "tools/host/CommandLine.h"

#include <cstring>

namespace
{
    constexpr int formatPcm = 1, formatFloat = 3, formatExtensible = 0xfffe;

    // True only when all four bytes came; a short read at the end of the stream is how read()
    // learns the chunk walk is over.
    bool readId (juce::InputStream& stream, char (&id)[4])
    {
        return stream.read (id, 4) == 4;
    }

    // Exactly four bytes are compared, with no terminator, so an id such as "fmt " must keep its
    // trailing space.
    bool isId (const char (&id)[4], const char* expected)
    {
        return std::memcmp (id, expected, 4) == 0;
    }

    // Returns the first rule that fails, in this order: format tag, channel count, rate, bit
    // depth, frame size. h.isFloat must already match formatTag, as the bit-depth rule depends on
    // it.
    Outcome checkFormat (const WavHeader& h, int formatTag, int blockAlign, const juce::String& name)
    {
        if (formatTag != formatPcm && formatTag != formatFloat)
            return Outcome::fail (name + " holds WAV format " + juce::String (formatTag)
                                  + "; the tool reads integer PCM or float samples");

        if (h.numChannels < 1)
            return Outcome::fail (name + " has no channels");

        if (h.numChannels > 2)
            return Outcome::fail (name + " has " + juce::String (h.numChannels) + " channels; the tool renders mono or stereo");

        if (h.sampleRate < CommandLine::minSampleRate || h.sampleRate > CommandLine::maxSampleRate)
            return Outcome::fail (name + " runs at " + juce::String ((juce::int64) h.sampleRate) + " Hz; the tool works from "
                                  + juce::String (CommandLine::minSampleRate, 0) + " to "
                                  + juce::String (CommandLine::maxSampleRate, 0) + " Hz");

        const auto bitsOk = h.isFloat ? (h.bitsPerSample == 32 || h.bitsPerSample == 64)
                                      : (h.bitsPerSample == 8 || h.bitsPerSample == 16
                                         || h.bitsPerSample == 24 || h.bitsPerSample == 32);

        if (! bitsOk)
            return Outcome::fail (name + " has " + juce::String (h.bitsPerSample) + "-bit "
                                  + (h.isFloat ? "float" : "integer")
                                  + " samples; the tool reads 8, 16, 24 or 32-bit integer or 32 or 64-bit float");

        // A frame is one sample per channel in whole bytes: stereo 24-bit gives 2 * 24 / 8 = 6, so
        // a chunk claiming 4 fails. The bit depths that pass above are all multiples of 8, so the
        // division is exact.
        if (blockAlign != h.numChannels * h.bitsPerSample / 8)
            return Outcome::fail (name + " has frames of " + juce::String (blockAlign) + " bytes, not the "
                                  + juce::String (h.numChannels * h.bitsPerSample / 8) + " its format needs");

        return Outcome::ok();
    }
}

bool WavHeader::looksLikeWav (juce::InputStream& stream)
{
    char id[4] {};
    // The position is restored even when the read comes up short, so the same stream can go on to
    // read() or another reader.
    const auto start = stream.getPosition();
    const auto isWav = readId (stream, id) && (isId (id, "RIFF") || isId (id, "RF64"));
    stream.setPosition (start);
    return isWav;
}

Outcome WavHeader::read (juce::InputStream& stream, const juce::String& name, WavHeader& header)
{
    // Cleared first, so a failed read leaves no fields behind from an earlier file.
    header = {};
    const auto fileBytes = stream.getTotalLength();
    char id[4] {};

    if (! readId (stream, id) || ! (isId (id, "RIFF") || isId (id, "RF64")))
        return Outcome::fail (name + " is not a WAV file");

    if (isId (id, "RF64"))
        return Outcome::fail (name + " is an RF64 file; the tool reads plain WAV files");

    stream.readInt();   // the RIFF size: often wrong in files written while recording, so unused

    if (! readId (stream, id) || ! isId (id, "WAVE"))
        return Outcome::fail (name + " is not a WAV file");

    bool haveFormat = false, haveData = false;

    // JUCE's reader walks every chunk to the end of the file, and a later format or data chunk
    // replaces what an earlier one said: so the walk goes on past the samples, and a second
    // format or data chunk is refused, wherever it lies.
    for (;;)
    {
        if (! readId (stream, id))
        {
            // Running out of stream is the only way to succeed, and only once a data chunk was
            // seen; as data is refused before a format chunk, haveData also means haveFormat.
            if (haveData)
                return Outcome::ok();

            return Outcome::fail (name + (haveFormat ? " has no data chunk" : " has no format chunk"));
        }

        // The size is unsigned 32-bit; going through uint32 keeps a size above 2^31 large rather
        // than negative, so it fails the bytesLeft checks instead of seeking backwards.
        const auto chunkBytes = (juce::int64) (juce::uint32) stream.readInt();
        const auto chunkStart = stream.getPosition();
        const auto bytesLeft = fileBytes - chunkStart;

        if (isId (id, "data"))
        {
            if (! haveFormat)
                return Outcome::fail (name + " has its samples before its format chunk");

            if (haveData)
                return Outcome::fail (name + " has a second data chunk");

            // Only the data chunk's size is checked here; every other chunk is checked by the
            // branch below, before its contents are read.
            if (chunkBytes > bytesLeft)
                return Outcome::fail (name + " claims " + juce::String (chunkBytes) + " bytes of samples but holds only "
                                      + juce::String (juce::jmax ((juce::int64) 0, bytesLeft)));

            header.dataStart = chunkStart;
            header.dataBytes = chunkBytes;
            haveData = true;
        }
        else if (isId (id, "fmt ") && haveFormat)
        {
            return Outcome::fail (name + " has a second format chunk");
        }
        else if (chunkBytes > bytesLeft)
        {
            // Before or after the samples: JUCE's reader allocates some chunks (bext, smpl, inst,
            // cue) at the size they claim before it reads them.
            return Outcome::fail (name + " has a chunk that runs past the end of the file");
        }
        else if (isId (id, "fmt "))
        {
            // 16 bytes hold the fixed fields read below: tag 2, channels 2, rate 4, byte rate 4,
            // block align 2, bits 2.
            if (chunkBytes < 16)
                return Outcome::fail (name + " has a broken format chunk");

            auto formatTag = (int) (juce::uint16) stream.readShort();
            header.numChannels = (int) (juce::uint16) stream.readShort();
            header.sampleRate = (double) (juce::uint32) stream.readInt();
            stream.readInt();   // bytes per second: derived, and JUCE does not need it
            const auto blockAlign = (int) (juce::uint16) stream.readShort();
            header.bitsPerSample = (int) (juce::uint16) stream.readShort();

            // 40 bytes cover the 16 above plus extension size 2, valid bits 2, channel mask 4 and
            // the 16-byte GUID; those first 8 extension bytes are skipped to reach it.
            if (formatTag == formatExtensible)
            {
                // The real format is the first two bytes of the sub-format GUID.
                if (chunkBytes < 40)
                    return Outcome::fail (name + " has a broken format chunk");

                stream.skipNextBytes (8);
                formatTag = (int) (juce::uint16) stream.readShort();
            }

            // Set before checkFormat runs, as its bit-depth rule reads it; any tag but float
            // counts as integer here, and checkFormat refuses tags other than PCM.
            header.isFloat = formatTag == formatFloat;
            haveFormat = true;

            if (auto checked = checkFormat (header, formatTag, blockAlign, name); checked.failed())
                return checked;
        }

        // Chunks are padded to an even size.
        if (! stream.setPosition (chunkStart + chunkBytes + (chunkBytes & 1)))
            return Outcome::fail (name + " ends inside a chunk");
    }
}
