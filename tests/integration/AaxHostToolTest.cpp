// The AAX module as the host tool loads it: what it registers, its parameters, renders that
// match the VST3 module's, its "Master Bypass", and state that crosses between the two modules.

#include "tests/integration/HostTool.h"
#include "tests/integration/ReferenceRender.h"

#include "engine/core/ParameterIDs.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <gtest/gtest.h>

#include <cmath>
#include <map>

namespace
{
    // The files are named in the home directory, so a later run with the same name overwrites the
    // earlier file.
    juce::File workFile (const juce::String& name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    // The host tool takes the command first, then the bundle path, then that command's options.
    HostTool::Run runOn (const juce::File& bundle, const juce::String& command, const juce::StringArray& arguments = {})
    {
        juce::StringArray all { command, bundle.getFullPathName() };
        all.addArray (arguments);
        return HostTool::run (all);
    }

    /** The value texts of the plug-in's own parameters by ID, from --tsv param records. */
    std::map<juce::String, juce::String> valuesById (const HostTool::Run& run)
    {
        std::map<juce::String, juce::String> values;

        // In --tsv param records, column 2 is the ID, column 8 the value text and column 10
        // "bypass" for the host's bypass. Rows with "-" as ID and the bypass row are skipped,
        // leaving only the plug-in's own parameters.
        for (const auto& row : run.records ("param"))
            if (row[2] != "-" && row[10] != "bypass")
                values[row[2]] = row[8];

        return values;
    }

    // The name prefixes both WAV files, so the AAX and VST3 renders in one test do not overwrite
    // each other. Exit code and sample rate are checked before the output is returned.
    juce::AudioBuffer<float> render (const juce::File& bundle, const juce::AudioBuffer<float>& input, double rate,
                                     const juce::StringArray& options, const juce::String& name)
    {
        const auto inputFile = workFile (name + "-in.wav"), outputFile = workFile (name + "-out.wav");
        HostTool::writeWav (inputFile, input, rate);

        auto arguments = juce::StringArray { inputFile.getFullPathName(), "-o", outputFile.getFullPathName(), "--tsv" };
        arguments.addArray (options);
        const auto run = runOn (bundle, "render", arguments);
        EXPECT_EQ (run.exitCode, 0) << run.err;

        double outputRate = 0;
        auto output = HostTool::readWav (outputFile, outputRate);
        EXPECT_EQ (outputRate, rate);
        return output;
    }

    // Compares floats exactly. The ASSERTs return from this helper at the first mismatch, which is
    // reported with channel and sample, and the calling test goes on.
    void expectIdentical (const juce::AudioBuffer<float>& actual, const juce::AudioBuffer<float>& expected)
    {
        ASSERT_EQ (actual.getNumChannels(), expected.getNumChannels());
        ASSERT_EQ (actual.getNumSamples(), expected.getNumSamples());

        for (int ch = 0; ch < expected.getNumChannels(); ++ch)
            for (int i = 0; i < expected.getNumSamples(); ++i)
                ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "channel " << ch << " sample " << i;
    }
}

TEST (AaxHostTool, ShowsTheRegisteredEffectAndExactlyTheAcceptedStemPairs)
{
    const auto run = runOn (HostTool::aaxBundle(), "info", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    // The records are compared index by index, so both the order and the count of these keys are
    // checked.
    const std::pair<const char*, const char*> expected[] =
    {
        { "id", "com.Nordhaven.Vantorv3" }, { "name", "Vantorv3" }, { "manufacturer", "Nordhaven" },
        { "package", "Vantorv3" }, { "version", "2.0.0" }, { "category", "EQ" },
        { "manufacturer-code", "Manu" }, { "product-code", "vnt3" },
    };

    const auto effect = run.records ("effect");
    ASSERT_EQ (effect.size(), std::size (expected));

    for (size_t i = 0; i < effect.size(); ++i)
    {
        EXPECT_EQ (effect[i][1], expected[i].first);
        EXPECT_EQ (effect[i][2], expected[i].second) << expected[i].first;
    }

    juce::StringArray pairs;

    // Each component becomes "input>output id", and the joined text must list exactly the two
    // accepted pairs.
    for (const auto& row : run.records ("component"))
        pairs.add (row[1] + ">" + row[2] + " " + row[3]);

    EXPECT_EQ (pairs.joinIntoString (", "), "mono>mono com.Nordhaven.Vantorv3.mono-mono, "
                                            "stereo>stereo com.Nordhaven.Vantorv3.stereo-stereo");
    EXPECT_EQ (run.records ("aax-class").size(), 1u);
}

TEST (AaxHostTool, ListsTheParametersByIdWithMasterBypassLast)
{
    const auto run = runOn (HostTool::aaxBundle(), "params", { "--tsv" });
    ASSERT_EQ (run.exitCode, 0) << run.err;

    const auto rows = run.records ("param");
    // The plug-in's parameters come in ParameterIDs::all order, followed by one extra row for the
    // host bypass.
    ASSERT_EQ (rows.size(), (size_t) ParameterIDs::count + 1);

    for (size_t i = 0; i < (size_t) ParameterIDs::count; ++i)
    {
        EXPECT_EQ (rows[i][2], ParameterIDs::all[i]);
        EXPECT_EQ (rows[i][10], "-");
    }

    EXPECT_EQ (rows.back()[2], "Master Bypass");
    EXPECT_EQ (rows.back()[4], "Master Bypass");
    EXPECT_EQ (rows.back()[8], "Off");
    EXPECT_EQ (rows.back()[10], "bypass");
}

TEST (AaxHostTool, TakesTheFormatFromTheBundleOrTheOption)
{
    const auto aax = HostTool::aaxBundle().getFullPathName();
    const auto binary = juce::File (VANTOR_AAX_MODULE).getFullPathName();
    const auto vst3 = HostTool::bundle().getFullPathName();

    // plugin is the expected name in column 4 of the last param row. Null means the run must fail
    // with the tool's error prefix.
    struct Case { juce::StringArray arguments; int exitCode; const char* plugin; };
    const Case cases[] =
    {
        { { "params", aax, "--tsv" },                         0, "Master Bypass" },
        { { "params", binary, "--format", "aax", "--tsv" },   0, "Master Bypass" },
        { { "params", vst3, "--format=vst3", "--tsv" },       0, "Bypass" },
        { { "params", vst3, "--format", "aax" },              1, nullptr },
        { { "params", aax, "--format", "vst3" },              1, nullptr },
        { { "params", aax, "--format", "au" },                2, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.arguments.joinIntoString (" "));
        const auto run = HostTool::run (c.arguments);
        EXPECT_EQ (run.exitCode, c.exitCode) << run.err;

        // A --format that disagrees with the bundle ends with 1, while "au" ends with 2.
        if (const auto rows = run.records ("param"); c.plugin != nullptr)
            EXPECT_TRUE (! rows.empty() && rows.back()[4] == c.plugin) << run.out;
        else
            EXPECT_TRUE (run.err.contains ("vantor-host: ")) << run.err;
    }
}

//==============================================================================
struct AaxRenderCase
{
    // The label appears only in the case's definition, and the test name is built from the index.
    const char* what;
    double rate;
    int numChannels;
    juce::StringArray options;
};

// An empty fixture is enough to run one test per AaxRenderCase.
struct AaxRender : testing::TestWithParam<AaxRenderCase> {};

TEST_P (AaxRender, EqualsTheVst3ModulesRenderSampleForSample)
{
    const auto& c = GetParam();
    // The input lasts a third of a second, for example 16000 samples at 48000.
    const auto input = ReferenceRender::testSignal (c.numChannels, (int) (c.rate / 3), c.rate);

    const auto aax  = render (HostTool::aaxBundle(), input, c.rate, c.options, "aax");
    const auto vst3 = render (HostTool::bundle(), input, c.rate, c.options, "vst3");
    ASSERT_EQ (aax.getNumSamples(), input.getNumSamples());
    // Both modules get the same input, rate and options, so any difference comes from the wrapper.
    expectIdentical (aax, vst3);

    // Not a trivial pass: the chain changed the signal.
    EXPECT_GT (std::abs (aax.getSample (0, aax.getNumSamples() / 2) - input.getSample (0, input.getNumSamples() / 2)), 0.0f);
}

// The block lists mix odd, tiny and large sizes. Test names use the index because GoogleTest names
// may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (Settings, AaxRender, testing::Values (
    AaxRenderCase { "whole chain, 4x, stereo, varying blocks", 48000, 2,
                    { "--set", "dswitcH power=1", "--set", "knob16=1.6", "--set", "knob5=4", "--set", "knob8=3",
                      "--set", "lcutswitcH power=1", "--set", "knob15=80", "--set", "os=4x", "--block", "1,7,64,13,512,4096" } },
    AaxRenderCase { "drive after the equaliser, 8x, mono", 96000, 1,
                    { "--mono", "--set", "dswitcH power=1", "--set", "prePost power=1", "--set", "driveType power=1",
                      "--set", "knob13=6", "--set", "os=8x", "--block", "333" } },
    AaxRenderCase { "equaliser only, no oversampling, stereo", 44100, 2,
                    { "--set", "knob6=-7", "--set", "knob2=800", "--set", "knob14=-2", "--block", "128" } }),
    [] (const auto& testCase) { return "case" + std::to_string (testCase.index); });

TEST (AaxHostTool, MasterBypassPassesAudioThroughAsTheVst3ModulesBypassDoes)
{
    const double rate = 48000;

    // Run with oversampling off and at 4x, so the bypass is checked both with and without latency.
    for (const auto* os : { "off", "4x" })
    {
        SCOPED_TRACE (os);
        // 12000 samples, a quarter of a second at 48000.
        const auto input = ReferenceRender::testSignal (2, 12000, rate);
        const juce::StringArray settings { "--set", "dswitcH power=1", "--set", "knob16=1.6", "--set", juce::String ("os=") + os,
                                           "--block", "1,300,64,2048" };

        // The two option lists differ only in how each format names and sets its bypass parameter.
        auto aaxOptions = settings, vst3Options = settings;
        aaxOptions.addArray ({ "--set", "Master Bypass=On" });
        vst3Options.addArray ({ "--set", "Bypass=1" });

        const auto aax = render (HostTool::aaxBundle(), input, rate, aaxOptions, "aax-bypass");
        const auto vst3 = render (HostTool::bundle(), input, rate, vst3Options, "vst3-bypass");

        // Both wrappers hand a bypassed block to the processor's own bypassed path.
        expectIdentical (aax, vst3);

        // With no latency that path is the input itself, unchanged.
        if (juce::String (os) == "off")
            expectIdentical (aax, input);
    }
}

//==============================================================================
TEST (AaxHostTool, StateSavedThroughOneModuleRestoresThroughTheOther)
{
    // Every change is away from its default value, so a restore that silently fell back to
    // defaults would fail the inequality below.
    const juce::StringArray changes { "--set", "knob16=1.7", "--set", "os=4x", "--set", "dswitcH power=1",
                                      "--set", "knob5=-4.5", "--set", "knob3=2500", "--set", "lswitcH power=off",
                                      "--set", "knob15=55.5", "--set", "knob13=-3.3" };

    // Covers VST3 to AAX, AAX to VST3, and AAX back into AAX.
    const std::pair<juce::File, juce::File> directions[] = { { HostTool::bundle(), HostTool::aaxBundle() },
                                                             { HostTool::aaxBundle(), HostTool::bundle() },
                                                             { HostTool::aaxBundle(), HostTool::aaxBundle() } };

    for (const auto& [from, to] : directions)
    {
        SCOPED_TRACE (from.getFileName() + " -> " + to.getFileName());
        // Each direction reuses one file, which save-state overwrites first.
        const auto file = workFile ("cross.state");

        auto saveArguments = juce::StringArray { file.getFullPathName(), "--tsv" };
        saveArguments.addArray (changes);
        const auto saved = runOn (from, "save-state", saveArguments);
        ASSERT_EQ (saved.exitCode, 0) << saved.err;

        const auto loaded = runOn (to, "load-state", { file.getFullPathName(), "--tsv" });
        ASSERT_EQ (loaded.exitCode, 0) << loaded.err;

        // Parameters of a new instance, which shows that load-state really changed the values.
        const auto fresh = runOn (to, "params", { "--tsv" });
        // valuesById drops the bypass row, so exactly the plug-in's own parameters must come back.
        ASSERT_EQ (valuesById (loaded).size(), (size_t) ParameterIDs::count);
        EXPECT_EQ (valuesById (loaded), valuesById (saved));
        EXPECT_NE (valuesById (loaded), valuesById (fresh));
    }
}

TEST (AaxHostTool, RefusesStateFilesOfNeitherModule)
{
    // copyXmlToBinary wraps the element in JUCE's binary XML form, giving a document with the
    // right outer tag and nothing inside.
    const auto binaryDocument = [] (const char* tag)
    {
        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (juce::XmlElement (tag), bytes);
        return bytes;
    };

    // The cases run from no bytes at all up to well-formed documents that carry the state tags
    // without the data inside them.
    const std::pair<const char*, juce::MemoryBlock> cases[] =
    {
        { "empty",                    {} },
        { "text",                     juce::MemoryBlock ("plain text", 10) },
        { "another document",         binaryDocument ("SomeOtherState") },
        { "an AAX state, no chunk",   binaryDocument ("AAXPluginState") },
        { "a VST3 state, no component", binaryDocument ("VST3PluginState") },
    };

    const auto file = workFile ("not.state");

    for (const auto& [what, bytes] : cases)
    {
        SCOPED_TRACE (what);
        // One file is overwritten for each case, and the AAX module must refuse it with exit code
        // 1 and the tool's error prefix.
        file.replaceWithData (bytes.getData(), bytes.getSize());
        const auto run = runOn (HostTool::aaxBundle(), "load-state", { file.getFullPathName() });
        EXPECT_EQ (run.exitCode, 1);
        EXPECT_TRUE (run.err.contains ("vantor-host: ")) << run.err;
    }
}
