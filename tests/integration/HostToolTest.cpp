#include "tests/integration/HostTool.h"
#include "tests/integration/ReferenceRender.h"

#include "engine/GuipluginAudioProcessor.h"
#include "engine/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

namespace
{
    juce::File workFile (const juce::String& name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    /** Value texts of all parameters, in order, from --tsv param records. */
    juce::StringArray valueTexts (const HostTool::Run& run)
    {
        juce::StringArray values;

        for (const auto& row : run.records ("param"))
            values.add (row[8]);

        return values;
    }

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
        for (const auto& line : juce::StringArray::fromLines (err))
            if (line.startsWith ("vantor-host: "))
                return true;

        return false;
    }

    /** A state file as the host writes it, with the plug-in component's part replaced. */
    void writeStateWithComponent (const juce::File& savedState, const juce::MemoryBlock& component, const juce::File& target)
    {
        juce::MemoryBlock data;
        savedState.loadFileAsData (data);
        auto document = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize());
        ASSERT_NE (document, nullptr);

        auto* element = document->getChildByName ("IComponent");
        ASSERT_NE (element, nullptr);
        element->deleteAllTextElements();
        element->addTextElement (component.toBase64Encoding());

        juce::MemoryBlock rewritten;
        juce::AudioProcessor::copyXmlToBinary (*document, rewritten);
        target.replaceWithData (rewritten.getData(), rewritten.getSize());
    }
}

TEST (HostTool, ReportsTheModuleFactoryAndItsClasses)
{
    const auto run = HostTool::runOnBundle ("info", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    EXPECT_EQ (run.records ("factory")[0][2], "Nordhaven");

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
        EXPECT_EQ (rows[i][1], juce::String ((int) i));
        EXPECT_EQ (rows[i][4], names[i]);
        EXPECT_EQ (rows[i][10], i + 1 == rows.size() ? "bypass" : "-");

        const auto expectedId = i < (size_t) ParameterIDs::count ? ParameterIDs::all[i] : "-";
        EXPECT_EQ (rows[i][2], expectedId);
    }

    EXPECT_EQ (rows[21][5], "lswitcH Power");
    EXPECT_EQ (rows[25][5], "Oversampling Factor");
    EXPECT_EQ (rows[15][6], "1.00");
    EXPECT_EQ (rows[2][6], "100.0");
}

TEST (HostTool, AcceptsMonoAndStereoAndRefusesEveryOtherLayout)
{
    const auto run = HostTool::runOnBundle ("layouts", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto rows = run.records ("layout");
    EXPECT_GE (rows.size(), 12u);

    for (const auto& row : rows)
    {
        const auto pair = row[1] + " -> " + row[2];
        const auto expected = pair == "mono -> mono" || pair == "stereo -> stereo" ? "accepted" : "refused";
        EXPECT_EQ (row[3], expected) << pair;
    }
}

TEST (HostTool, StateSavedThroughTheHostRestoresAFreshInstance)
{
    const auto file = workFile ("saved.state");
    const juce::StringArray changes { "--set", "knob16=1.7", "--set", "os=4x", "--set", "dswitcH power=1",
                                      "--set", "knob5=-4.5", "--set", "knob3=2500", "--set", "lswitcH power=off",
                                      "--set", "knob15=55.5", "--set", "knob13=-3.3" };

    auto saveArguments = juce::StringArray { file.getFullPathName(), "--tsv" };
    saveArguments.addArray (changes);
    const auto saved = HostTool::runOnBundle ("save-state", saveArguments);
    ASSERT_EQ (saved.exitCode, 0) << saved.err;

    const auto loaded = HostTool::runOnBundle ("load-state", { file.getFullPathName(), "--tsv" });
    ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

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
    ASSERT_EQ (HostTool::runOnBundle ("save-state", { good.getFullPathName() }).exitCode, 0);

    juce::MemoryBlock goodBytes;
    good.loadFileAsData (goodBytes);

    juce::MemoryBlock randomBytes (1000);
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
        EXPECT_TRUE (saysError (run.err) && run.err.contains (file.getFileName())) << run.err;
        EXPECT_TRUE (run.records ("param").empty());
    }

    const auto missing = HostTool::runOnBundle ("load-state", { workFile ("missing.state").getFullPathName() });
    EXPECT_EQ (missing.exitCode, 1);
}

TEST (HostTool, GarbageInsideAStateLeavesThePluginWorkingAndUnchanged)
{
    const auto good = workFile ("good.state");
    ASSERT_EQ (HostTool::runOnBundle ("save-state", { good.getFullPathName() }).exitCode, 0);

    // The plug-in's own part of a real state, to cut short.
    juce::MemoryBlock goodBytes, component;
    good.loadFileAsData (goodBytes);
    component.fromBase64Encoding (juce::AudioProcessor::getXmlFromBinary (goodBytes.getData(), (int) goodBytes.getSize())
                                      ->getChildByName ("IComponent")->getAllSubText());

    juce::MemoryBlock randomBytes (4000);
    juce::Random (11).fillBitsRandomly (randomBytes.getData(), randomBytes.getSize());

    // A well-formed tree whose values are not numbers a parameter can take.
    GuipluginAudioProcessor processor;
    auto tree = processor.getValueTreeState().copyState();
    tree.getChildWithProperty ("id", "knob16").setProperty ("value", std::numeric_limits<double>::quiet_NaN(), nullptr);
    tree.getChildWithProperty ("id", "os").setProperty ("value", std::numeric_limits<double>::infinity(), nullptr);
    juce::MemoryBlock notFinite;
    juce::MemoryOutputStream stream (notFinite, false);
    tree.writeToStream (stream);
    stream.flush();

    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "empty", {} },
        { "random", randomBytes },
        { "truncated", juce::MemoryBlock (component.getData(), component.getSize() / 2) },
        { "not finite", notFinite },
    };

    ReferenceRender reference;
    reference.sampleRate = 44100;
    reference.settings = { { "knob16", "1.5" }, { "os", "2x" }, { "dswitcH power", "1" }, { "knob8", "3" } };

    const auto before = HostTool::runOnBundle ("params", reference.toolArguments());
    ASSERT_EQ (before.exitCode, 0) << before.err;

    const auto input = ReferenceRender::testSignal (2, 8000, reference.sampleRate);
    const auto inputFile = workFile ("input.wav");
    HostTool::writeWav (inputFile, input, reference.sampleRate);
    const auto expected = reference.process (input);

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        const auto file = workFile ("garbage.state");
        writeStateWithComponent (good, bytes, file);

        auto arguments = reference.toolArguments();
        arguments.addArray ({ "--state", file.getFullPathName() });

        const auto after = HostTool::runOnBundle ("params", arguments);
        ASSERT_EQ (after.exitCode, 0) << after.err;
        EXPECT_EQ (after.out, before.out);

        const auto outputFile = workFile ("output.wav");
        arguments.addArray ({ inputFile.getFullPathName(), "-o", outputFile.getFullPathName() });
        const auto rendered = HostTool::runOnBundle ("render", arguments);
        ASSERT_EQ (rendered.exitCode, 0) << rendered.err;

        double rate = 0;
        const auto output = HostTool::readWav (outputFile, rate);
        ASSERT_EQ (output.getNumSamples(), expected.getNumSamples());

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
                ASSERT_NEAR (output.getSample (ch, i), expected.getSample (ch, i), 1.0e-6f) << "channel " << ch << " sample " << i;
    }
}

TEST (HostTool, FollowsCommandLineConventions)
{
    const auto help = HostTool::run ({ "--help" });
    EXPECT_EQ (help.exitCode, 0);
    EXPECT_TRUE (help.out.startsWith ("Usage: vantor-host"));
    EXPECT_FALSE (saysError (help.err)) << help.err;

    EXPECT_EQ (HostTool::run ({ "render", "--help" }).exitCode, 0);

    const auto bundle = HostTool::bundle().getFullPathName();
    const auto missing = workFile ("no-such.vst3").getFullPathName();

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
        EXPECT_TRUE (run.out.isEmpty()) << run.out;
    }
}

TEST (HostTool, AFreshInstanceMakesThePresetFolderAndDefaultPresetUnderTheUsersHome)
{
    // The test main gave this process (and so the tool it starts) a HOME of its own.
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                            .getChildFile ("NH Presets/Vantorv3");
    ASSERT_TRUE (folder.isAChildOf (juce::File::getSpecialLocation (juce::File::userHomeDirectory)));
    ASSERT_FALSE (folder.exists());

    const auto run = HostTool::runOnBundle ("params");
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto preset = folder.getChildFile ("Default.rcp");
    ASSERT_TRUE (preset.existsAsFile());

    const auto xml = juce::parseXML (preset);
    ASSERT_NE (xml, nullptr);
    EXPECT_TRUE (xml->hasTagName ("Vantorv3"));
    EXPECT_EQ (xml->getStringAttribute ("Current_Selected_Preset"), "Default");
    EXPECT_EQ (xml->getNumChildElements(), 26);
}
