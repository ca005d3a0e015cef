#include "tests/common/AssertionsFailTests.h"
#include "tests/common/Deadline.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_data_structures/juce_data_structures.h>

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{
    constexpr auto bound = std::chrono::seconds (60);

    /** Bytes JUCE once walked past: truncated sequences, stray continuation bytes, an overlong
        slash, and a lead byte before two slashes (which looped in path clean-up).
    */
    const std::string malformed[] =
    {
        " " + std::string (11, '\xf0') + "3 C",
        "\xf0",
        "\x80\x80 ",
        " \xe7",
        "a\xe7//b",
        "\xc0\xaf" "x/\xf4\xbf",
        std::string ("\xf0\x90\x80", 3) + "/",
    };
}

TEST (FrameworkFixes, StringsFromMalformedUtf8StayInsideTheirBytes)
{
    // Seen as UTF-8 only when every byte after a lead byte continues it.
    EXPECT_FALSE (juce::CharPointer_UTF8::isValidString ("\xf0\xf0\xf0\xf0", 4));
    EXPECT_TRUE (juce::CharPointer_UTF8::isValidString ("\xf0\x90\x80\x80", 4));

    // JUCE asserts that what it is given as UTF-8 is UTF-8; these bytes are not, on purpose.
    const AssertionsFailTests::Expected notUtf8 { "juce_String.cpp" };

    for (const auto& bytes : malformed)
    {
        SCOPED_TRACE (juce::String::toHexString (bytes.data(), (int) bytes.size()));

        runWithin (bound, "malformed UTF-8", [&]
        {
            // Both ways JUCE turns outside bytes into text: sniffed, and taken as UTF-8.
            for (const auto& text : { juce::String::createStringFromData (bytes.data(), (int) bytes.size()),
                                      juce::String::fromUTF8 (bytes.data(), (int) bytes.size()) })
            {
                EXPECT_LE (text.trim().getNumBytesAsUTF8(), text.getNumBytesAsUTF8());
                EXPECT_LE (text.trimStart().length(), text.length());
                EXPECT_LE (text.trimEnd().length(), text.length());
                EXPECT_LE (juce::String (text.getCharPointer()).getNumBytesAsUTF8(), text.getNumBytesAsUTF8());

                // Resolving must stay inside the text's bytes. Where it lands is another matter:
                // JUCE decodes an overlong '/' as a separator, which is why our readers refuse
                // text that is not strict UTF-8 before they resolve any path from it.
                const auto child = juce::File ("/tmp/folder").getChildFile (text);
                EXPECT_TRUE (child.getFullPathName().isNotEmpty());
            }
        });
    }
}

TEST (FrameworkFixes, AnInstructionFollowedByTextParses)
{
    runWithin (bound, "XML instruction before text", []
    {
        const auto xml = juce::XmlDocument::parse ("<A><?p?>x</A>");
        ASSERT_NE (xml, nullptr);
        EXPECT_EQ (xml->getAllSubText(), "x");

        EXPECT_EQ (juce::XmlDocument::parse ("<A><?p x</A>"), nullptr);
    });
}

TEST (FrameworkFixes, XmlNamesThatXmlElementRejectsAreParseErrors)
{
    // The parser once built elements and attributes with these names, which XmlElement's own
    // check rejects (and a Debug build asserted on).
    for (const auto* text : { "<A 1a=\"x\"/>", "<A -a=\"x\"/>", "<A .a=\"x\"/>",
                              "<A><B x=\"1\" 9=\"2\"/></A>", "<1A/>", "<A><-B/></A>", "<A><.B>x</.B></A>" })
    {
        juce::XmlDocument document (text);
        EXPECT_EQ (document.getDocumentElement(), nullptr) << text;
        EXPECT_TRUE (document.getLastParseError().isNotEmpty()) << text;
    }

    // Digits, '-', '.' and ':' after the first character are fine.
    const auto xml = juce::XmlDocument::parse ("<A-1.b _x=\"1\" y-2.z=\"2\" n:c=\"3\"><b9/></A-1.b>");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "A-1.b");
    EXPECT_EQ (xml->getNumAttributes(), 3);
    EXPECT_EQ (xml->getStringAttribute ("y-2.z"), "2");
    EXPECT_NE (xml->getChildByName ("b9"), nullptr);
}

TEST (FrameworkFixes, AReferenceCutOffByTheEndOfTheTextIsAParseError)
{
    // After "&#x" and any hex digits the parser once stepped over the text's terminating NUL and
    // read on past it. The decimal and named forms stop there already, and must go on doing so.
    for (const auto* text : { "<a>&#x", "<a b=\"&#x", "<a>&#x4A", "<a b='&#x4", "<a>&#6", "<a b=\"&#65",
                              "<a>&#", "<a>&am", "<a b=\"&quo" })
    {
        juce::XmlDocument document (text);
        EXPECT_EQ (document.getDocumentElement(), nullptr) << text;
        EXPECT_TRUE (document.getLastParseError().isNotEmpty()) << text;
    }

    // A properties file, as the editor's settings are read: parsed in JUCE's own buffer of it.
    const juce::TemporaryFile settings;
    ASSERT_TRUE (settings.getFile().replaceWithText ("<PROPERTIES><VALUE name=\"a\" val=\"&#x"));
    EXPECT_EQ (juce::parseXMLIfTagMatches (settings.getFile(), "PROPERTIES"), nullptr);

    // Closed, the same references read as before.
    const auto xml = juce::XmlDocument::parse ("<a b=\"&#x4A;&#65;\">&#x4a;&#66;&amp;</a>");
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("b"), "JA");
    EXPECT_EQ (xml->getAllSubText(), "JB&");
}

namespace
{
    juce::MemoryBlock wavHeader (int channels, int rate, int bytesPerSecond, int blockAlign, int bits)
    {
        juce::MemoryOutputStream out;
        out.write ("RIFF", 4);
        out.writeInt (36 + 8);
        out.write ("WAVEfmt ", 8);
        out.writeInt (16);
        out.writeShort (1);
        out.writeShort ((short) channels);
        out.writeInt (rate);
        out.writeInt (bytesPerSecond);
        out.writeShort ((short) blockAlign);
        out.writeShort ((short) bits);
        out.write ("data", 4);
        out.writeInt (8);
        out.writeInt64 (0);
        return out.getMemoryBlock();
    }
}

TEST (FrameworkFixes, WavHeadersWithHostileArithmeticAreRefusedWithoutATrap)
{
    struct Case { const char* what; int rate, bytesPerSecond; };
    const Case cases[] =
    {
        { "INT_MIN bytes per second at rate -1", -1, std::numeric_limits<int>::min() },
        { "negative bytes per second",           48000, -8 },
        { "rate zero",                           0, 8 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (
            new juce::MemoryInputStream (wavHeader (2, c.rate, c.bytesPerSecond, 4, 65), true), true));
        EXPECT_EQ (reader, nullptr);
    }
}

TEST (FrameworkFixes, TheWavWriterClampsBytesPerSecondAtHugeRates)
{
    juce::MemoryBlock written;
    {
        juce::WavAudioFormat wav;
        std::unique_ptr<juce::AudioFormatWriter> writer (wav.createWriterFor (
            new juce::MemoryOutputStream (written, false), std::numeric_limits<int>::max(), 2, 32, {}, 0));
        ASSERT_NE (writer, nullptr);
    }

    // nAvgBytesPerSec follows the format tag, channel count and rate in the "fmt " chunk.
    const std::string bytes (static_cast<const char*> (written.getData()), written.getSize());
    const auto format = bytes.find ("fmt ");
    ASSERT_NE (format, std::string::npos);
    ASSERT_GE (bytes.size(), format + 20);
    EXPECT_EQ ((int) juce::ByteOrder::littleEndianInt (bytes.data() + format + 16), std::numeric_limits<int>::max());
}

TEST (FrameworkFixes, SteppingBackNeverLeavesAStringThatStartsWithStrayContinuationBytes)
{
    struct Case { const char* what; std::string bytes; int characters; };
    const Case cases[] =
    {
        { "stray bytes first",          "\x80\xbf" "a",            3 },
        { "stray bytes only",           "\x80\x80\x80\x80\x80",    5 },
        { "a sequence then stray ones", "\xc3\xa9\x80" "b",        3 },
        { "four-byte sequence",         "\xf0\x9f\x8e\xb5",        1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto text = juce::String (juce::CharPointer_UTF8 (c.bytes.c_str()));
        const auto start = text.getCharPointer();
        auto p = start.findTerminatingNull();

        // Back from the end, one character at a time, exactly as often as forwards.
        int steps = 0;

        while (p > start && steps <= c.characters)
        {
            --p;
            ++steps;
            EXPECT_GE (p.getAddress(), start.getAddress());
        }

        EXPECT_EQ (steps, c.characters);
        EXPECT_EQ (p.getAddress(), start.getAddress());

        int forwards = 0;

        for (auto q = start; ! q.isEmpty(); ++q)
            ++forwards;

        EXPECT_EQ (forwards, c.characters);
        EXPECT_LE (text.trimEnd().getNumBytesAsUTF8(), text.getNumBytesAsUTF8());
    }
}

namespace
{
    juce::MemoryBlock streamed (const std::function<void (juce::OutputStream&)>& write)
    {
        juce::MemoryOutputStream out;
        write (out);
        return out.getMemoryBlock();
    }
}

TEST (FrameworkFixes, TreeStreamsAreReadOnlyAsFarAsTheirBytesAndDepthAllow)
{
    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] =
    {
        // Once out of stack, after 60 s still reading empty names, and storage for 2^31 children.
        { "children nested 500,000 deep", streamed ([] (juce::OutputStream& o)
            { for (int i = 0; i < 500000; ++i) { o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (1); } }) },
        { "2^31-1 properties",  streamed ([] (juce::OutputStream& o) { o.writeString ("T"); o.writeCompressedInt (0x7fffffff); }) },
        { "2^31-1 children",    streamed ([] (juce::OutputStream& o) { o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (0x7fffffff); }) },
        { "negative count",     streamed ([] (juce::OutputStream& o) { o.writeString ("T"); o.writeCompressedInt (-1); }) },
        { "2^31-1 array elements", streamed ([] (juce::OutputStream& o)
            { o.writeString ("T"); o.writeCompressedInt (1); o.writeString ("x"); o.writeCompressedInt (6); o.writeByte (7); o.writeCompressedInt (0x7fffffff); }) },
        { "arrays nested 500,000 deep", streamed ([] (juce::OutputStream& o)
            { o.writeString ("T"); o.writeCompressedInt (1); o.writeString ("x");
              for (int i = 0; i < 500000; ++i) { o.writeCompressedInt (3); o.writeByte (7); o.writeCompressedInt (1); } }) },
        { "a binary value claiming 2 GB", streamed ([] (juce::OutputStream& o)
            { o.writeString ("T"); o.writeCompressedInt (1); o.writeString ("x"); o.writeCompressedInt (0x7ffffff0); o.writeByte (8); }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        runWithin (bound, c.what, [&] { EXPECT_FALSE (juce::ValueTree::readFromData (c.bytes.getData(), c.bytes.getSize()).isValid()); });
    }

    // Real trees still read, deep ones up to the limit included.
    juce::ValueTree tree ("T"), innermost = tree;
    tree.setProperty ("list", juce::Array<juce::var> { 1, "two", juce::MemoryBlock ("3", 1) }, nullptr);

    for (int level = 1; level < juce::var::maxStreamNestingDepth; ++level)
    {
        juce::ValueTree child ("C");
        innermost.appendChild (child, nullptr);
        innermost = child;
    }

    const auto bytes = streamed ([&] (juce::OutputStream& o) { tree.writeToStream (o); });
    EXPECT_TRUE (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize()).isEquivalentTo (tree));

    innermost.appendChild (juce::ValueTree ("C"), nullptr);
    const auto tooDeep = streamed ([&] (juce::OutputStream& o) { tree.writeToStream (o); });
    EXPECT_FALSE (juce::ValueTree::readFromData (tooDeep.getData(), tooDeep.getSize()).isValid());
}

TEST (FrameworkFixes, EmptyBinaryValuesCompareWithoutANullPointer)
{
    juce::MemoryBlock a, b;
    EXPECT_TRUE (a == b);
    EXPECT_TRUE (a.matches (nullptr, 0));
    EXPECT_FALSE (a.matches ("x", 1));

    // A property named twice, each an empty binary value: the second replaces the first after
    // comparing the two.
    const auto twice = streamed ([] (juce::OutputStream& o)
    {
        o.writeString ("T"); o.writeCompressedInt (2);
        for (int i = 0; i < 2; ++i) { o.writeString ("x"); o.writeCompressedInt (1); o.writeByte (8); }
        o.writeCompressedInt (0);
    });

    ASSERT_EQ (twice.getSize(), 15u);
    const auto tree = juce::ValueTree::readFromData (twice.getData(), twice.getSize());
    EXPECT_EQ (tree.getNumProperties(), 1);
    EXPECT_TRUE (tree.getProperty ("x").isBinaryData());
}

namespace
{
    juce::MemoryBlock riffChunk (const char* id, juce::uint32 claimedBytes, const juce::MemoryBlock& content)
    {
        return streamed ([&] (juce::OutputStream& o) { o.write (id, 4); o.writeInt ((int) claimedBytes); o << content; });
    }

    juce::MemoryBlock formatChunk (int formatTag, int channels, int bits)
    {
        return riffChunk ("fmt ", 16, streamed ([&] (juce::OutputStream& o)
        {
            o.writeShort ((short) formatTag);
            o.writeShort ((short) channels);
            o.writeInt (48000);
            o.writeInt ((int) ((juce::int64) 48000 * channels * bits / 8));
            o.writeShort ((short) (channels * bits / 8));
            o.writeShort ((short) bits);
        }));
    }

    juce::MemoryBlock dataChunk (int numBytes, juce::uint32 claimedBytes)
    {
        return riffChunk ("data", claimedBytes, juce::MemoryBlock ((size_t) numBytes, true));
    }

    juce::MemoryBlock wavOf (std::initializer_list<juce::MemoryBlock> chunks)
    {
        juce::MemoryOutputStream body;

        for (const auto& c : chunks)
            body << c;

        return streamed ([&] (juce::OutputStream& o)
        {
            o.write ("RIFF", 4);
            o.writeInt ((int) body.getDataSize() + 4);
            o.write ("WAVE", 4);
            o << body.getMemoryBlock();
        });
    }

    std::unique_ptr<juce::AudioFormatReader> wavReaderFor (const juce::MemoryBlock& file)
    {
        juce::WavAudioFormat wav;
        return std::unique_ptr<juce::AudioFormatReader> (wav.createReaderFor (new juce::MemoryInputStream (file, true), true));
    }
}

TEST (FrameworkFixes, WavChunksHoldNoMoreThanTheFileAndTheLastFormatHoldsWhole)
{
    const auto stereo16 = formatChunk (1, 2, 16);

    // Chunks the reader allocates at their size, claiming 4 GB after eight bytes of samples.
    for (const auto* id : { "bext", "smpl", "inst", "cue ", "LIST", "axml" })
    {
        SCOPED_TRACE (id);
        const auto file = wavOf ({ stereo16, dataChunk (8, 8), riffChunk (id, 0xfffffff0u, juce::MemoryBlock (16, true)) });

        runWithin (bound, id, [&]
        {
            const auto reader = wavReaderFor (file);
            ASSERT_NE (reader, nullptr);
            EXPECT_EQ (reader->lengthInSamples, 2);
        });
    }

    // A cue list running past the end of the file once never ended.
    const auto openList = wavOf ({ stereo16, dataChunk (8, 8), riffChunk ("LIST", 1000, streamed ([] (juce::OutputStream& o)
        { o.write ("adtl", 4); o.write ("labl", 4); o.writeInt (0); })) });
    runWithin (bound, "open cue list", [&] { EXPECT_NE (wavReaderFor (openList), nullptr); });

    struct Case { const char* what; juce::MemoryBlock file; int channels, bits; bool isFloat; juce::int64 length; };
    const Case cases[] =
    {
        { "samples claimed beyond the file",        wavOf ({ stereo16, dataChunk (8, 1000) }),                                         2, 16, false, 2 },
        { "a wider format after the samples",       wavOf ({ formatChunk (1, 1, 16), dataChunk (16, 16), formatChunk (3, 2, 32) }),    2, 32, true,  2 },
        { "a float format replaced by an integer",  wavOf ({ formatChunk (3, 2, 32), formatChunk (1, 2, 32), dataChunk (16, 16) }),   2, 32, false, 2 },
        { "a channel count above 32767",            wavOf ({ formatChunk (1, 0x8000, 8), dataChunk (0x8000, 0x8000) }),             0x8000, 8, false, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto reader = wavReaderFor (c.file);
        ASSERT_NE (reader, nullptr);
        EXPECT_EQ ((int) reader->numChannels, c.channels);
        EXPECT_EQ ((int) reader->bitsPerSample, c.bits);
        EXPECT_EQ (reader->usesFloatingPointData, c.isFloat);
        EXPECT_EQ (reader->lengthInSamples, c.length);
    }
}

TEST (FrameworkFixes, WavFramesWiderThanTheReadBufferAreRead)
{
    // 3000 channels of 16 bits: no frame fits the reader's stack buffer, which once looped for ever.
    const auto file = wavOf ({ formatChunk (1, 3000, 16), dataChunk (3 * 6000, 3 * 6000) });

    runWithin (bound, "wide frames", [&]
    {
        const auto reader = wavReaderFor (file);
        ASSERT_NE (reader, nullptr);
        ASSERT_EQ (reader->lengthInSamples, 3);

        std::vector<int> samples (3, 1);
        int* channels[] = { samples.data() };
        EXPECT_TRUE (reader->read (channels, 1, 0, 3, false));
        EXPECT_EQ (samples, std::vector<int> (3, 0));
    });
}

TEST (FrameworkFixes, DiscreteChannelsPastTheNamedTypesAreValidChannelTypes)
{
    // A WAV file may claim hundreds of channels; JUCE numbers them upwards from discreteChannel0,
    // past every named type, which the sanitizers once reported as an invalid enum value.
    const auto set = juce::AudioChannelSet::discreteChannels (300);
    const auto types = set.getChannelTypes();

    ASSERT_EQ (types.size(), 300);
    EXPECT_EQ ((int) types.getLast(), juce::AudioChannelSet::discreteChannel0 + 299);
    EXPECT_EQ ((int) set.getTypeOfChannel (299), juce::AudioChannelSet::discreteChannel0 + 299);
}
