#include "tests/common/AssertionsFailTests.h"
#include "tests/common/Deadline.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <gtest/gtest.h>

#include <limits>
#include <string>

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
