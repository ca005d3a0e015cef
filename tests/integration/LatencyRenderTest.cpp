// Through both modules, as a DAW drives them: after every change made while the plug-in is
// active (a project state restored, "os" moved, the power switched), the latency the host reads
// is the delay the audio has. The tool, like a DAW, reactivates the plug-in when told of a new
// latency and reads it again; it says where.

#include "tests/integration/HostTool.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
    constexpr double rate = 48000;
    constexpr int numSamples = 48000;

    // A click every 3000 samples from sample 1000; changes fall between clicks.
    constexpr int firstClick = 1000, clickSpacing = 3000, clickLength = 64;

    const char* const factors[] = { "off", "2x", "4x", "8x" };
    constexpr int latencyOf[] = { 0, 4, 6, 6 };

    juce::File workFile (const juce::String& name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    /** Band-limited clicks (64-sample raised cosines), whose peaks move by exactly the
        whole-sample delay through the oversampling filters as well.
    */
    juce::AudioBuffer<float> clicks()
    {
        juce::AudioBuffer<float> signal (2, numSamples);
        signal.clear();

        for (int start = firstClick; start + clickLength <= numSamples; start += clickSpacing)
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < clickLength; ++i)
                    signal.setSample (ch, start + i, (ch == 0 ? 0.5f : -0.4f)
                                                     * (1.0f - std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) clickLength)));

        return signal;
    }

    /** How late the click starting at `start` comes out: the same on both channels, else -1. */
    int delayOfClick (const juce::AudioBuffer<float>& output, int start)
    {
        int delay = -2;

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
        {
            const auto* samples = output.getReadPointer (ch, start);
            const auto span = juce::jmin (2 * clickLength, output.getNumSamples() - start);
            const auto peak = (int) (std::max_element (samples, samples + span,
                                                       [] (float a, float b) { return std::abs (a) < std::abs (b); }) - samples);

            if (delay != -2 && peak - clickLength / 2 != delay)
                return -1;

            delay = peak - clickLength / 2;
        }

        return delay;
    }

    /** A change while rendering: a parameter ("os=2x", "poweR power=0") or, with a factor index
        in `state`, a saved project state holding that factor.
    */
    struct Change
    {
        int position;
        juce::String setting;
        int state = -1;
    };

    struct Scenario
    {
        juce::String what;
        int startFactor;
        std::vector<Change> changes;
    };

    /** A state file saved through the VST3 module with the factor; both modules load it. */
    juce::File stateWith (int factor)
    {
        const auto file = workFile (juce::String ("os-") + factors[factor] + ".state");

        if (! file.existsAsFile())
        {
            const auto run = HostTool::runOnBundle ("save-state", { file.getFullPathName(), "--set", juce::String ("os=") + factors[factor] });
            EXPECT_EQ (run.exitCode, 0) << run.err;
        }

        return file;
    }

    std::vector<Scenario> scenarios()
    {
        std::vector<Scenario> all;

        for (int factor = 0; factor < 4; ++factor)
        {
            // Another factor, with another latency.
            const auto other = (factor + 2) % 4;
            const auto os = [] (int f) { return juce::String ("os=") + factors[f]; };
            const juce::String name (factors[factor]);

            all.push_back ({ "a project state with " + name + " restored once active", other, { { 2500, {}, factor } } });
            all.push_back ({ "a project state with " + name + " restored as it starts", other, { { 0, {}, factor } } });
            all.push_back ({ "os moved to " + name + " and back, and again", other,
                             { { 2500, os (factor) }, { 8500, os (other) }, { 14500, os (factor) } } });
            all.push_back ({ "the power switched off and on at " + name, factor,
                             { { 2500, "poweR power=0" }, { 8500, "poweR power=1" }, { 14500, "poweR power=0" }, { 20500, "poweR power=1" } } });
        }

        return all;
    }
}

TEST (LatencyThroughTheModules, TheLatencyTheHostReadsIsTheDelayOfTheAudioAfterEveryChange)
{
    const auto input = clicks();
    const auto inputFile = workFile ("clicks.wav");
    HostTool::writeWav (inputFile, input, rate);

    for (const auto& bundle : { HostTool::bundle(), HostTool::aaxBundle() })
    {
        for (const auto& scenario : scenarios())
        {
            SCOPED_TRACE (bundle.getFileName() + ": " + scenario.what);

            const auto outputFile = workFile ("clicks-out.wav");
            juce::StringArray arguments { "render", bundle.getFullPathName(), inputFile.getFullPathName(),
                                          "-o", outputFile.getFullPathName(), "--tsv", "--block", "512",
                                          "--set", juce::String ("os=") + factors[scenario.startFactor] };

            // What the host must be told, and where: the latency of each factor that comes into force.
            std::vector<std::pair<int, int>> expectedChanges;
            auto factorInForce = scenario.startFactor;

            for (const auto& change : scenario.changes)
            {
                arguments.addArray ({ "--at", juce::String (change.position) });

                if (change.state >= 0)
                    arguments.addArray ({ "--state", stateWith (change.state).getFullPathName() });
                else
                    arguments.addArray ({ "--set", change.setting });

                const auto factor = change.state >= 0 ? change.state
                                  : change.setting.startsWith ("os=") ? juce::StringArray (factors, 4).indexOf (change.setting.substring (3))
                                  : factorInForce;

                if (latencyOf[factor] != latencyOf[factorInForce])
                    expectedChanges.push_back ({ change.position, latencyOf[factor] });

                factorInForce = factor;
            }

            const auto run = HostTool::run (arguments);
            ASSERT_EQ (run.exitCode, 0) << run.err;
            EXPECT_EQ (run.field ("latency").getIntValue(), latencyOf[scenario.startFactor]);

            std::vector<std::pair<int, int>> told;

            for (const auto& record : run.records ("latency-change"))
                told.push_back ({ record[1].getIntValue(), record[2].getIntValue() });

            EXPECT_EQ (told, expectedChanges);

            // Every click comes out as late as the latency the host read last.
            double outputRate = 0;
            const auto output = HostTool::readWav (outputFile, outputRate);
            ASSERT_EQ (output.getNumSamples(), numSamples);

            for (int start = firstClick; start + 2 * clickLength <= numSamples; start += clickSpacing)
            {
                auto reported = run.field ("latency").getIntValue();

                for (const auto& [position, latency] : told)
                    if (position <= start)
                        reported = latency;

                EXPECT_EQ (delayOfClick (output, start), reported) << "the click at " << start;
            }
        }
    }
}
