/*
 * Integration tests that start the host tool as a child process against the built bundle and check
 * its tab-separated records on stdout, its exit codes, its stderr messages and the files it leaves
 * behind. Each test goes through HostTool::run or runOnBundle, then picks fields out of the
 * records by column index, directly or through the helpers below. Most tests build hostile input
 * in memory (state files, plug-in component states, WAV files with chosen header fields), write it
 * under the test process's own HOME, and expect exit code 1, a message naming the input and no
 * output file. A crash or a hang shows up as a signal or a timeout instead. Work files are reused
 * by name, so each test writes a file before the tool reads it.
 */
#include "tests/integration/HostTool.h"
#include "tests/integration/ReferenceRender.h"

#include "engine/core/ParameterIDs.h"
#include "engine/processor/GuipluginAudioProcessor.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <limits>

namespace
{
    // Resolves a name in the home directory, which the test main points at a folder of its own, so
    // every file the tests write stays out of the real user's home.
    juce::File workFile (const juce::String& name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    /** Value texts of all parameters, in order, from --tsv param records. */
    juce::StringArray valueTexts (const HostTool::Run& run)
    {
        // Column 8 of each param record is the value text; the order is the tool's, bypass last,
        // so two runs compare element by element.
        juce::StringArray values;

        for (const auto& row : run.records ("param"))
            values.add (row[8]);

        return values;
    }

    // Looks a parameter up by column 2, its ID; "<missing>" makes a failed lookup show up plainly
    // in the failure message.
    juce::String valueOf (const HostTool::Run& run, const juce::String& id)
    {
        for (const auto& row : run.records ("param"))
            if (row[2] == id)
                return row[8];

        return "<missing>";
    }

    /** Whether stderr holds one of the tool's messages. A debug build of the plug-in may write
        its own lines there too, so the message need not be the first.
    */
    bool saysError (const juce::String& err)
    {
        // Every line is checked, not just the first, and only the tool's own prefix counts as an
        // error.
        for (const auto& line : juce::StringArray::fromLines (err))
            if (line.startsWith ("vantor-host: "))
                return true;

        return false;
    }

    /** A state file as the host writes it, with the plug-in component's part replaced. */
    void writeStateWithComponent (const juce::File& savedState, const juce::MemoryBlock& component, const juce::File& target)
    {
        // Starts from a state the host itself saved, so everything but the component part stays as
        // the host wrote it.
        juce::MemoryBlock data;
        savedState.loadFileAsData (data);
        auto document = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
        // ASSERT_NE in a void helper only returns from the helper; the calling test carries on and
        // runs the tool on whatever file is there.
        ASSERT_NE (document, nullptr);

        auto* element = document->getChildByName ("IComponent");
        ASSERT_NE (element, nullptr);
        // The old text is deleted first so the new base64 isn't appended to the old.
        element->deleteAllTextElements();
        element->addTextElement (component.toBase64Encoding());

        juce::MemoryBlock rewritten;
        juce::AudioProcessor::copyXmlToBinary (*document, rewritten);
        // The target is overwritten whole, so reusing one file name across cases leaves nothing
        // from the previous case.
        target.replaceWithData (rewritten.getData(), rewritten.getSize());
    }
}

TEST (HostTool, ReportsTheModuleFactoryAndItsClasses)
{
    const auto run = HostTool::runOnBundle ("info", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    // Column 2 of the first factory record must equal column 5 of both class records below.
    EXPECT_EQ (run.records ("factory")[0][2], "Nordhaven");

    // Each of the two categories must have a class record of its own; the same name, category,
    // vendor and version columns are then checked for both.
    for (const auto* category : { "Audio Module Class", "Component Controller Class" })
    {
        SCOPED_TRACE (category);
        const auto classes = run.records ("class");
        const auto found = std::find_if (classes.begin(), classes.end(), [&] (auto& row) { return row[2] == category; });
        ASSERT_NE (found, classes.end());

        EXPECT_EQ ((*found)[3], "Vantorv3");
        EXPECT_EQ ((*found)[4], "Fx");
        EXPECT_EQ ((*found)[5], "Nordhaven");
        EXPECT_EQ ((*found)[6], "2.0.0");
    }
}

TEST (HostTool, ListsTheParametersInOrderWithTheHostBypassLast)
{
    const auto run = HostTool::runOnBundle ("params", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    // 27 names: one per entry in ParameterIDs plus the host's Bypass, so the size check also
    // catches a parameter added or removed.
    const char* names[] =
    {
        "Input Gain", "Output Gain", "Dry/Wet", "LBandFreq", "MBandFreq", "HBandFreq", "AirBandFreq",
        "LBandGain", "MBandGain", "HBandGain", "AirBandGain", "LBandQ", "MBandQ", "HBandQ", "LoFreq Cut", "Heat",
        "poweR  Power", "driveType Power", "prePost Power", "dswitcH Power", "lcutswitcH Power",
        "lwitcH Power", "mswitcH Power", "hswitcH Power", "aswitcH Power", "OverSampling", "Bypass"
    };

    const auto rows = run.records ("param");
    ASSERT_EQ (rows.size(), std::size (names));

    for (size_t i = 0; i < rows.size(); ++i)
    {
        SCOPED_TRACE (names[i]);
        // Column 1 is the index as decimal text, starting at 0.
        EXPECT_EQ (rows[i][1], juce::String ((int) i));
        EXPECT_EQ (rows[i][4], names[i]);
        // Column 10 marks only the last row as the bypass; every other row has "-".
        EXPECT_EQ (rows[i][10], i + 1 == rows.size() ? "bypass" : "-");

        // The rows past ParameterIDs::count have no plug-in ID, so the tool prints "-" there.
        const auto expectedId = i < (size_t) ParameterIDs::count ? ParameterIDs::all[i] : "-";
        EXPECT_EQ (rows[i][2], expectedId);
    }

    // Column 5 can differ from column 4: row 21 is "lwitcH Power" in column 4 but "lswitcH Power"
    // here, and row 25 is "OverSampling" against "Oversampling Factor".
    EXPECT_EQ (rows[21][5], "lswitcH Power");
    EXPECT_EQ (rows[25][5], "Oversampling Factor");
    // Column 6 is checked as text, so the number of decimals matters: two for Heat, one for
    // Dry/Wet.
    EXPECT_EQ (rows[15][6], "1.00");
    EXPECT_EQ (rows[2][6], "100.0");
}

TEST (HostTool, AcceptsMonoAndStereoAndRefusesEveryOtherLayout)
{
    const auto run = HostTool::runOnBundle ("layouts", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto rows = run.records ("layout");
    // At least 12 input/output pairs must be probed, so a tool that tries only a few layouts fails
    // here.
    EXPECT_GE (rows.size(), 12u);

    for (const auto& row : rows)
    {
        const auto pair = row[1] + " -> " + row[2];
        // Only matching mono or stereo pairs are accepted; mono -> stereo and stereo -> mono must
        // be refused too.
        const auto expected = pair == "mono -> mono" || pair == "stereo -> stereo" ? "accepted" : "refused";
        EXPECT_EQ (row[3], expected) << pair;
    }
}

TEST (HostTool, StateSavedThroughTheHostRestoresAFreshInstance)
{
    const auto file = workFile ("saved.state");
    // IDs are given with the case the tool accepts, and values as numbers or choice words: "1"
    // must read back as "On", "off" as "Off", "1.7" as "1.70".
    const juce::StringArray changes { "--set", "knob16=1.7", "--set", "os=4x", "--set", "dswitcH power=1",
                                      "--set", "knob5=-4.5", "--set", "knob3=2500", "--set", "lswitcH power=off",
                                      "--set", "knob15=55.5", "--set", "knob13=-3.3" };

    auto saveArguments = juce::StringArray { file.getFullPathName(), "--tsv" };
    saveArguments.addArray (changes);
    const auto saved = HostTool::runOnBundle ("save-state", saveArguments);
    // Save and load run in two separate processes, so the load starts from a fresh plug-in
    // instance.
    ASSERT_EQ (saved.exitCode, 0) << saved.err;

    const auto loaded = HostTool::runOnBundle ("load-state", { file.getFullPathName(), "--tsv" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

    // The whole list must match, so no parameter outside the ones set may drift through the round
    // trip either.
    EXPECT_EQ (valueTexts (loaded), valueTexts (saved));
    EXPECT_EQ (valueTexts (loaded).size(), ParameterIDs::count + 1);

    const std::pair<const char*, const char*> expected[] =
    {
        { "knob16", "1.70" }, { "os", "4x" }, { "dswitcH power", "On" }, { "knob5", "-4.5" },
        { "knob3", "2500" }, { "lswitcH power", "Off" }, { "knob15", "55.5" }, { "knob13", "-3.3" },
    };

    for (const auto& [id, value] : expected)
        EXPECT_EQ (valueOf (loaded, id), value) << id;
}

TEST (HostTool, RefusesFilesThatAreNotAState)
{
    const auto good = workFile ("good.state");
    // A genuine state, so the truncated case is a real prefix rather than arbitrary bytes.
    ASSERT_EQ (HostTool::runOnBundle ("save-state", { good.getFullPathName() }).exitCode, 0);

    juce::MemoryBlock goodBytes;
    good.loadFileAsData (goodBytes);

    juce::MemoryBlock randomBytes (1000);
    // The fixed seed makes the random bytes the same on every run, so a failure can be repeated.
    juce::Random (7).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "empty", {} },
        { "random", randomBytes },
        { "truncated", juce::MemoryBlock (goodBytes.getData(), goodBytes.getSize() / 2) },
    };

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto file = workFile (juce::String (what) + ".state");
        file.replaceWithData (bytes.getData(), bytes.getSize());

        const auto run = HostTool::runOnBundle ("load-state", { file.getFullPathName(), "--tsv" });
        EXPECT_EQ (run.exitCode, 1);
        // The message must name the file, not just report a failure.
        EXPECT_TRUE (saysError (run.err) && run.err.contains (file.getFileName())) << run.err;
        // A refused state must not be followed by a parameter listing.
        EXPECT_TRUE (run.records ("param").empty());
    }

    // A file that doesn't exist takes the same exit code; only the code is checked here.
    const auto missing = HostTool::runOnBundle ("load-state", { workFile ("missing.state").getFullPathName() });
    EXPECT_EQ (missing.exitCode, 1);
}

TEST (HostTool, AStateThePluginIgnoresIsReportedAsAFailure)
{
    const auto good = workFile ("good.state");
    ASSERT_EQ (HostTool::runOnBundle ("save-state", { good.getFullPathName() }).exitCode, 0);

    // The plug-in's own part of a real state, to cut short or extend.
    juce::MemoryBlock goodBytes, component;
    good.loadFileAsData (goodBytes);
    // The component is the base64 text of the IComponent element, decoded back to the plug-in's
    // own bytes.
    component.fromBase64Encoding (juce::AudioProcessor::getXmlFromBinary (goodBytes.getData(), (int) goodBytes.getSize())
                                      ->getChildByName ("IComponent")->getAllSubText());

    juce::MemoryBlock randomBytes (4000);
    juce::Random (11).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    // A well-formed tree whose values are not numbers a parameter can take.
    GuipluginAudioProcessor processor;
    // A fresh processor's parameter tree, so every other property is valid and only the two values
    // set next are bad.
    auto tree = processor.getValueTreeState().copyState();
    tree.getChildWithProperty ("id", "knob16").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tree.getChildWithProperty ("id", "os").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    juce::MemoryBlock notFinite;
    juce::MemoryOutputStream stream (notFinite, false);
    tree.writeToStream (stream);
    // flush pushes the written bytes into notFinite before it is copied into the cases table.
    stream.flush();

    // The framework's private section at the end of a component state, with a length far larger
    // than the state: the VST3 wrapper once read out of bounds on it.
    auto oversizedPrivateData = component;
    {
        // Appends to the copy: a zero, then a length of 2^40, then the marker, so the marker
        // claims far more bytes than the few in front of it.
        juce::MemoryOutputStream tail (oversizedPrivateData, true);
        tail.writeInt64 (0);
        tail.writeInt64 ((juce::int64) 1 << 40);
        tail << "JUCEPrivateData";
    }

    // A state of our own, valid, followed by a private section the wrapper refuses: nested
    // too deep (it once ran out of stack), or with counts no bytes could hold (it once read
    // for minutes). Neither the state nor the bypass may change.
    juce::MemoryBlock own;
    processor.getStateInformation (own);

    // Writes our own state, a zero, the section, the section's true size and the marker, so unlike
    // the oversized case the length matches the bytes; only the section's content is bad.
    const auto withSection = [&own] (auto&& writeSection)
    {
        juce::MemoryOutputStream section, out;
        writeSection (section);
        out << own;
        out.writeInt64 (0);
        out << section.getMemoryBlock();
        out.writeInt64 ((juce::int64) section.getDataSize());
        out << "JUCEPrivateData";
        return out.getMemoryBlock();
    };

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "empty", {} },
        { "random", randomBytes },
        { "truncated", juce::MemoryBlock (component.getData(), component.getSize() / 2) },
        { "not finite", notFinite },
        { "oversized private data", oversizedPrivateData },
        { "private data nested 500,000 deep", withSection ([] (juce::OutputStream& o)
            { for (int i = 0; i < 500000; ++i) { o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (1); } }) },
        { "private data with 2^31-1 properties", withSection ([] (juce::OutputStream& o)
            { o.writeString ("JUCEPrivateData"); o.writeCompressedInt (0x7fffffff); }) },
        { "private data with 2^31-1 children", withSection ([] (juce::OutputStream& o)
            { o.writeString ("JUCEPrivateData"); o.writeCompressedInt (0); o.writeCompressedInt (0x7fffffff); }) },
    };

    ReferenceRender reference;
    reference.settings = { { "knob16", "1.5" }, { "os", "2x" } };

    // The same arguments without --state must succeed first, so any failure in the loop comes from
    // the state file alone.
    const auto before = HostTool::runOnBundle ("params", reference.toolArguments());
    ASSERT_EQ (before.exitCode, 0) << before.err;

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto file = workFile ("garbage.state");
        // The good state's container wraps each case's component bytes, so the host part of the
        // file is always valid.
        writeStateWithComponent (good, bytes, file);

        auto arguments = reference.toolArguments();
        arguments.addArray ({ "--state", file.getFullPathName() });

        const auto after = HostTool::runOnBundle ("params", arguments);
        // Checked before the exit code so that a crash reports its signal rather than just a wrong
        // code.
        EXPECT_TRUE (after.exitedNormally()) << "signal " << after.signal;
        EXPECT_EQ (after.exitCode, 1) << after.err;
        // The message must carry the full path of the state file.
        EXPECT_TRUE (saysError (after.err) && after.err.contains ("ignored the state in " + file.getFullPathName())) << after.err;

        const auto outputFile = workFile ("output.wav");
        // Deleted first so that the exists check below can only see a file written by this render.
        outputFile.deleteFile();
        // The same arguments, state included, now render; the tool must refuse before writing any
        // output.
        arguments.addArray ({ "-o", outputFile.getFullPathName() });
        const auto rendered = HostTool::runOnBundle ("render", arguments);
        EXPECT_EQ (rendered.exitCode, 1) << rendered.err;
        EXPECT_FALSE (outputFile.exists());
    }

    // The state the plug-in saved itself is taken (and so is one equal to where it stands).
    EXPECT_EQ (HostTool::runOnBundle ("load-state", { good.getFullPathName() }).exitCode, 0);
}

TEST (HostTool, StateFilesItsXmlParserCannotTakeAreRefusedPromptly)
{
    // As JUCE's copyXmlToBinary writes it: the length counts the text alone, not the NUL after it.
    auto binaryXml = [] (const std::string& text)
    {
        // Written as the text says: header, length, text, then a NUL the length does not count.
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        out.writeInt ((int) text.size());
        out.write (text.data(), text.size());
        out.writeByte (0);
        return out.getMemoryBlock();
    };

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        // An instruction followed by text once sent JUCE's XML parser round for ever.
        { "instruction before text", binaryXml ("<VST3PluginState><?p?>x</VST3PluginState>") },
        { "bare instruction", binaryXml ("<?p?>x") },
        { "invalid UTF-8", binaryXml ("<VST3PluginState a=\"\xf0\xf0\xf0\xf0\xf0\"/>") },
        // A reference cut off by the end of the text once sent the parser reading past it.
        { "cut-off character reference", binaryXml ("<VST3PluginState>&#x") },
    };

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto file = workFile ("hostile.state");
        file.replaceWithData (bytes.getData(), bytes.getSize());

        const auto run = HostTool::runOnBundle ("load-state", { file.getFullPathName() });
        // Checked first: a parser that loops shows up as a timeout after HostTool::run's bound,
        // not as a wrong exit code.
        EXPECT_FALSE (run.timedOut);
        EXPECT_EQ (run.exitCode, 1) << run.err;
        // Every case must be refused with the same message, whether the parser would loop, read
        // past the end or meet bad text.
        EXPECT_TRUE (run.err.contains ("is not a plug-in state written by save-state")) << run.err;
    }
}

namespace
{
    struct WavFields
    {
        // The defaults agree with each other: 48000 Hz times 8-byte frames gives 384000 bytes per
        // second, and 8 bytes per frame is 2 channels of 32 bits.
        int formatTag = 3, channels = 2, sampleRate = 48000, bytesPerSecond = 384000, blockAlign = 8, bits = 32;
        // Kept apart from the real count so that a header can claim more sample bytes than the
        // file holds; 64 bytes is 8 frames of 8 bytes.
        juce::uint32 claimedDataBytes = 64;
        int actualDataBytes = 64;
        juce::MemoryBlock after; // chunks after the samples
    };

    /** A chunk's bytes: its ID, its size as given, and the content. */
    juce::MemoryBlock chunk (const char* id, juce::uint32 claimedBytes, const juce::MemoryBlock& content)
    {
        // The size is written as given and never checked against the content, so a chunk can claim
        // more than it holds.
        juce::MemoryOutputStream out;
        out.write (id, 4);
        out.writeInt ((int) claimedBytes);
        out << content;
        return out.getMemoryBlock();
    }

    /** The 16 bytes of a format chunk holding the fields as given. */
    juce::MemoryBlock formatOf (const WavFields& f)
    {
        // 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, in the order of the format chunk.
        juce::MemoryOutputStream out;
        out.writeShort ((short) f.formatTag);
        out.writeShort ((short) f.channels);
        out.writeInt (f.sampleRate);
        out.writeInt (f.bytesPerSecond);
        out.writeShort ((short) f.blockAlign);
        out.writeShort ((short) f.bits);
        return out.getMemoryBlock();
    }

    /** A WAV file's bytes, every header field as given, the samples zero. */
    juce::MemoryBlock wavBytes (const WavFields& f)
    {
        juce::MemoryOutputStream out;
        out.write ("RIFF", 4);
        // 36 is 4 for "WAVE", 24 for the format chunk with its header and 8 for the data chunk
        // header; defaults give 36 + 64 = 100. The real byte count is used, so only the data
        // chunk's size can lie.
        out.writeInt (36 + f.actualDataBytes + (int) f.after.getSize());
        out.write ("WAVE", 4);
        out << chunk ("fmt ", 16, formatOf (f));
        out.write ("data", 4);
        out.writeInt ((int) f.claimedDataBytes);
        // The samples are zero, so only the header decides whether a render succeeds.
        out.writeRepeatedByte (0, (size_t) f.actualDataBytes);
        out << f.after;
        return out.getMemoryBlock();
    }
}

TEST (HostTool, RefusesWavHeadersItCannotRenderWithAClearMessage)
{
    struct Case { const char* what; WavFields fields; const char* message; };
    // Starts from the consistent defaults and changes only what one case needs, so each case tests
    // a single bad field or a small set.
    const auto withFields = [] (auto&& change) { WavFields f; change (f); return f; };

    const Case cases[] =
    {
        { "65-bit samples, INT_MIN bytes per second, rate -1",
          withFields ([] (WavFields& f) { f.bits = 65; f.bytesPerSecond = std::numeric_limits<int>::min(); f.sampleRate = -1; }), "Hz" },
        { "1.8 GB of data claimed in a small file",
          withFields ([] (WavFields& f) { f.claimedDataBytes = 1800000000u; }), "claims 1800000000 bytes of samples but holds only 64" },
        { "a rate of 1 Hz",          withFields ([] (WavFields& f) { f.sampleRate = 1; f.bytesPerSecond = 8; }), "runs at 1 Hz" },
        { "a rate of 2^31-1 Hz",     withFields ([] (WavFields& f) { f.sampleRate = std::numeric_limits<int>::max(); }), "runs at 2147483647 Hz" },
        { "65535 channels",          withFields ([] (WavFields& f) { f.channels = 65535; }), "has 65535 channels; the tool renders mono or stereo" },
        { "no channels",             withFields ([] (WavFields& f) { f.channels = 0; }), "has no channels" },
        { "12-bit integers",         withFields ([] (WavFields& f) { f.formatTag = 1; f.bits = 12; f.blockAlign = 3; }), "12-bit integer" },
        { "a frame size that does not fit", withFields ([] (WavFields& f) { f.blockAlign = 7; }), "frames of 7 bytes" },
        { "compressed samples",      withFields ([] (WavFields& f) { f.formatTag = 2; }), "WAV format 2" },
        // JUCE's reader takes the last format and data chunks, after the samples too.
        { "a second format chunk after the samples, of 65535 channels", withFields ([&] (WavFields& f)
            { f.after = chunk ("fmt ", 16, formatOf (withFields ([] (WavFields& g) { g.channels = 65535; }))); }),
          "has a second format chunk" },
        { "a second data chunk claiming 1.8 GB", withFields ([] (WavFields& f) { f.after = chunk ("data", 1800000000u, {}); }),
          "has a second data chunk" },
        { "a broadcast chunk after the samples claiming 4 GB", withFields ([] (WavFields& f) { f.after = chunk ("bext", 0xfffffff0u, {}); }),
          "has a chunk that runs past the end of the file" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto input = workFile ("hostile.wav");
        const auto bytes = wavBytes (c.fields);
        input.replaceWithData (bytes.getData(), bytes.getSize());
        const auto output = workFile ("rendered.wav");
        output.deleteFile();

        const auto run = HostTool::runOnBundle ("render", { input.getFullPathName(), "-o", output.getFullPathName() });
        // A crash while parsing the header shows up as a signal here rather than as a wrong exit
        // code.
        EXPECT_TRUE (run.exitedNormally()) << "signal " << run.signal;
        EXPECT_EQ (run.exitCode, 1) << run.err;
        // The message must carry the case's own text and the full input path.
        EXPECT_TRUE (saysError (run.err) && run.err.contains (c.message) && run.err.contains (input.getFullPathName())) << run.err;
        // A refused input must not leave a partial output file.
        EXPECT_FALSE (output.exists());
    }

    // The same header with sound values renders, with or without a chunk of notes after the samples,
    // and with metadata whose XML is cut off at a reference: JUCE's reader parses it as it opens
    // the file (and once read past its end), and the tool has no use for it.
    const auto cutOffXml = chunk ("iXML", 11, juce::MemoryBlock ("<BWFXML>&#x\0", 12));

    // Three valid headers: the defaults, the defaults with a trailing LIST chunk, and 16-bit
    // integers, where 2 channels of 2 bytes give 4-byte frames and 48000 times 4 gives 192000
    // bytes per second.
    for (const auto& fields : { WavFields {}, withFields ([] (WavFields& f) { f.after = chunk ("LIST", 4, juce::MemoryBlock ("INFO", 4)); }),
                                withFields ([&] (WavFields& f) { f.formatTag = 1; f.bits = 16; f.blockAlign = 4; f.bytesPerSecond = 192000; f.after = cutOffXml; }) })
    {
        const auto input = workFile ("plain.wav");
        const auto bytes = wavBytes (fields);
        input.replaceWithData (bytes.getData(), bytes.getSize());
        const auto run = HostTool::runOnBundle ("render", { input.getFullPathName(), "-o", workFile ("plain-out.wav").getFullPathName() });
        EXPECT_EQ (run.exitCode, 0) << run.err;
    }
}

TEST (HostTool, NeverReplacesAFolderWithItsOutput)
{
    const auto folder = workFile ("an-empty-folder");
    // An existing, empty folder at the path where each command is told to write.
    ASSERT_TRUE (folder.createDirectory());

    const std::pair<const char*, juce::StringArray> cases[] =
    {
        { "render", { "-o", folder.getFullPathName() } },
        { "save-state", { folder.getFullPathName() } },
    };

    for (const auto& [command, arguments] : cases)
    {
        SCOPED_TRACE (command);
        const auto run = HostTool::runOnBundle (command, arguments);
        EXPECT_EQ (run.exitCode, 1) << run.err;
        // The message names the folder, and the folder must still be a folder afterwards, not
        // replaced or removed.
        EXPECT_TRUE (run.err.contains (folder.getFullPathName() + " is a folder")) << run.err;
        EXPECT_TRUE (folder.isDirectory());
    }
}

TEST (HostTool, FollowsCommandLineConventions)
{
    const auto help = HostTool::run ({ "--help" });
    // Help exits with 0, prints its usage on stdout and writes no error line.
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.out.startsWith ("Usage: vantor-host"));
    EXPECT_FALSE (saysError (help.err)) << help.err;

    // Help after a command also succeeds, even without a bundle.
    EXPECT_EQ (HostTool::run ({ "render", "--help" }).exitCode, 0);

    const auto bundle = HostTool::bundle().getFullPathName();
    const auto missing = workFile ("no-such.vst3").getFullPathName();

    // Exit code 2 is for command lines the tool can't parse or accept; 1 is for well-formed
    // commands that fail on their files.
    struct Case { const char* what; juce::StringArray arguments; int exitCode; };
    const Case cases[] =
    {
        { "no command",            {},                                                          2 },
        { "unknown command",       { "frobnicate", bundle },                                    2 },
        { "unknown option",        { "info", bundle, "--colour" },                              2 },
        { "option of another",     { "info", bundle, "--rate", "48000" },                       2 },
        { "missing bundle",        { "params" },                                                2 },
        { "render without output", { "render", bundle },                                        2 },
        { "bad block size",        { "render", bundle, "-o", "x.wav", "--block", "0" },         2 },
        { "bad rate",              { "render", bundle, "-o", "x.wav", "--rate", "fast" },       2 },
        { "bypass not rising",     { "render", bundle, "-o", "x.wav", "--bypass-at", "10,10" }, 2 },
        { "bypass before start",   { "render", bundle, "-o", "x.wav", "--bypass-at", "-1" },    2 },
        { "unknown parameter",     { "params", bundle, "--set", "knob99=1" },                   2 },
        { "value not a number",    { "params", bundle, "--set", "knob16=hot" },                 2 },
        { "value out of range",    { "params", bundle, "--set", "knob16=5" },                   2 },
        { "unknown choice",        { "params", bundle, "--set", "os=16x" },                     2 },
        { "no such module",        { "info", missing },                                         1 },
        { "not a module",          { "params", HostTool::executable().getFullPathName() },      1 },
        { "no input file",         { "render", bundle, workFile ("none.wav").getFullPathName(), "-o", "x.wav" }, 1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto run = HostTool::run (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode);
        EXPECT_TRUE (saysError (run.err)) << run.err;
        // On every error stdout must stay empty, so a caller reading the records never gets half a
        // listing.
        EXPECT_TRUE (run.out.isEmpty()) << run.out;
    }
}

TEST (HostTool, AFreshInstanceMakesThePresetFolderAndDefaultPresetUnderTheUsersHome)
{
    // The test main gave this process (and so the tool it starts) a HOME of its own.
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("NH Presets/Vantorv3");
    // Guards that the preset folder lies under the test's own HOME, so the tool never writes into
    // a real user's folder.
    ASSERT_TRUE (folder.isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
    ASSERT_FALSE (folder.exists());

    // A plain params run is enough to create a plug-in instance and so the folder and the default
    // preset.
    const auto run = HostTool::runOnBundle ("params");
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto preset = folder.getChildFile ("Default.rcp");
    ASSERT_TRUE (preset.existsAsFile());

    const auto xml = juce::parseXML (preset);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Vantorv3"));
    EXPECT_EQ (xml->getStringAttribute ("Current_Selected_Preset"), "Default");
    // The default preset must hold exactly 26 child elements under its root.
    EXPECT_EQ (xml->getNumChildElements(), 26);
}
