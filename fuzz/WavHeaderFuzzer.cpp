// Fuzz target: a WAV file as the host tool reads it, its header first and then JUCE's reader; and
// JUCE's reader on its own, which must be safe without the check in front.
#include "fuzz/FuzzEnvironment.h"

#include "tests/common/AssertionsFailTests.h"
#include "tools/host/WavHeader.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <vector>

namespace
{
    /** JUCE's reader on its own, without our check in front: whatever it opens, it reports only
        samples the file holds, and reads them all without a fault or a hang.
    */
    void readWithJuceAlone (const uint8_t* data, size_t size)
    {
        // JUCE opens a file of a sample size it cannot read and asserts when asked for its
        // samples, leaving them as they were; our check in front refuses such a file.
        const AssertionsFailTests::Expected unreadableSampleSize { "juce_WavAudioFormat.cpp" };

        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

        if (reader == nullptr)
            return;

        const auto frameBytes = (juce::int64) reader->numChannels * reader->bitsPerSample / 8;
        FuzzEnvironment::require (reader->lengthInSamples * frameBytes <= (juce::int64) size, "JUCE's reader reports only samples the file holds");

        // One channel is enough: the reader walks every channel of each frame regardless.
        std::vector<int> samples (4096);
        int* channels[] = { samples.data() };

        for (juce::int64 start = 0; start < reader->lengthInSamples; start += (juce::int64) samples.size())
            reader->read (channels, 1, start, (int) juce::jmin ((juce::int64) samples.size(), reader->lengthInSamples - start), false);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    readWithJuceAlone (data, size);

    juce::MemoryInputStream stream (data, size, false);
    WavHeader header;

    if (! WavHeader::looksLikeWav (stream) || WavHeader::read (stream, "input", header).failed())
        return 0;

    FuzzEnvironment::require (header.dataStart + header.dataBytes <= (juce::int64) size, "the samples lie inside the file");

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

    if (reader == nullptr)
        return 0;

    FuzzEnvironment::require (reader->numChannels >= 1 && reader->numChannels <= 2, "the reader sees the checked channels");

    // The whole file in blocks, as a render reads it.
    const auto frameBytes = (juce::int64) header.numChannels * header.bitsPerSample / 8;
    FuzzEnvironment::require (reader->lengthInSamples * frameBytes <= header.dataBytes, "the length comes from real bytes");

    juce::AudioBuffer<float> block ((int) reader->numChannels, 4096);

    for (juce::int64 start = 0; start < reader->lengthInSamples; start += block.getNumSamples())
        reader->read (&block, 0, (int) juce::jmin ((juce::int64) block.getNumSamples(), reader->lengthInSamples - start), start, true, true);

    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    std::vector<juce::MemoryBlock> seeds;

    // Real files from JUCE's writer: mono 16-bit and stereo float, with a few samples.
    for (const auto& [channels, bits] : { std::pair { 1, 16 }, std::pair { 2, 32 } })
    {
        juce::MemoryBlock file;
        {
            juce::AudioBuffer<float> signal (channels, 64);
            signal.clear();
            signal.setSample (0, 3, 0.5f);
            juce::WavAudioFormat wav;
            std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (new juce::MemoryOutputStream (file, false),
                                                                                  48000.0, (unsigned int) channels, bits, {}, 0));
            writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
        }
        seeds.push_back (file);
    }

    // The hostile header: 65-bit samples, INT_MIN bytes per second, rate -1, and a data size far
    // beyond the file.
    juce::MemoryOutputStream out;
    out.write ("RIFF", 4);
    out.writeInt (44);
    out.write ("WAVEfmt ", 8);
    out.writeInt (16);
    out.writeShort (1);
    out.writeShort (2);
    out.writeInt (-1);
    out.writeInt (std::numeric_limits<int>::min());
    out.writeShort (4);
    out.writeShort (65);
    out.write ("data", 4);
    out.writeInt (1800000000);
    out.writeInt64 (0);
    seeds.push_back (out.getMemoryBlock());

    // A good file with one more chunk after its samples; the RIFF size covers it, so that JUCE's
    // reader walks into it.
    const auto withChunkAfter = [&] (const char* id, juce::uint32 claimedBytes, const juce::MemoryBlock& content)
    {
        juce::MemoryOutputStream file;
        file << seeds[1];
        file.write (id, 4);
        file.writeInt ((int) claimedBytes);
        file << content;
        const auto size = (int) file.getDataSize();
        file.setPosition (4);
        file.writeInt (size - 8);
        return file.getMemoryBlock();
    };

    // A second format chunk: JUCE's reader took its 65535 channels over the checked ones.
    juce::MemoryOutputStream format;
    format.writeShort (3);
    format.writeShort (-1);
    format.writeInt (48000);
    format.writeInt (384000);
    format.writeShort (8);
    format.writeShort (32);
    seeds.push_back (withChunkAfter ("fmt ", 16, format.getMemoryBlock()));

    // A second data chunk claiming 1.8 GB, whose length JUCE's reader took; a broadcast chunk
    // claiming 4 GB, which it allocated.
    seeds.push_back (withChunkAfter ("data", 1800000000u, {}));
    seeds.push_back (withChunkAfter ("bext", 0xfffffff0u, {}));

    // What JUCE's reader alone once got wrong: a cue list running past the end (it never
    // ended), frames wider than its read buffer (3000 channels: it never ended either), and a
    // channel count above 32767 (read as four billion).
    seeds.push_back (withChunkAfter ("LIST", 1000, juce::MemoryBlock ("adtllabl\0\0\0\0", 12)));

    for (const auto channels : { 3000, 0x8000 })
    {
        juce::MemoryOutputStream wide;
        wide.write ("RIFF", 4);
        wide.writeInt (36 + 8 + 6000);
        wide.write ("WAVEfmt ", 8);
        wide.writeInt (16);
        wide.writeShort (1);
        wide.writeShort ((short) channels);
        wide.writeInt (48000);
        wide.writeInt (48000 * 2);
        wide.writeShort (2);
        wide.writeShort (16);
        wide.write ("data", 4);
        wide.writeInt (6000);
        wide.writeRepeatedByte (0, 6000);
        seeds.push_back (wide.getMemoryBlock());
    }

    return seeds;
}
