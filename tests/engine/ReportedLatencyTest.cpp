// The latency a host reads is the delay the audio has, whatever moves the oversampling factor
// while the plug-in is active: the host is told at once (once, and only when the latency really
// changes), so it can compensate without preparing the plug-in again.

#include "tests/engine/AssertionWatch.h"
#include "tests/engine/ChainHarness.h"
#include "tests/engine/DelayProbe.h"

#include "presets/store/ProcessorPresetManager.h"

#include <gtest/gtest.h>

#include <thread>

using namespace ChainHarness;

namespace
{
    enum class Path
    {
        moved,          // the editor or the host sets "os" on the message thread
        automated,      // the host's automation sets it on the audio thread
        stateRestored,  // the host restores a project state
        presetLoaded    // a preset file is loaded
    };

    const char* nameOf (Path path)
    {
        switch (path)
        {
            case Path::moved:          return "moved";
            case Path::automated:      return "automated";
            case Path::stateRestored:  return "state restored";
            case Path::presetLoaded:   return "preset loaded";
        }

        return "";
    }

    /** The oversampling parameter's normalised value for an index. */
    float normalisedOf (GuipluginAudioProcessor& processor, int index)
    {
        return processor.getValueTreeState().getParameter ("os")->convertTo0to1 ((float) index);
    }

    /** Brings "os" to the index by the path, as a host or the user would. */
    void apply (GuipluginAudioProcessor& processor, Path path, int index, int& notices, DelayProbe::LatencyNotices& host)
    {
        auto* os = processor.getValueTreeState().getParameter ("os");

        switch (path)
        {
            case Path::moved:
                os->setValueNotifyingHost (normalisedOf (processor, index));
                break;

            case Path::automated:
            {
                // Nothing is reported from the audio thread; the reporter's timer reports it on the
                // message thread (this test's thread), here stepped by hand.
                const auto before = processor.getLatencySamples();
                std::thread audioThread ([&] { os->setValueNotifyingHost (normalisedOf (processor, index)); });
                audioThread.join();
                EXPECT_EQ (processor.getLatencySamples(), before) << "reported from the audio thread";
                EXPECT_EQ (host.count.load(), notices);
                processor.getLatencyReporter().getTimer().timerCallback();
                break;
            }

            case Path::stateRestored:
            case Path::presetLoaded:
            {
                GuipluginAudioProcessor other;
                set (other, "os", (float) index);
                juce::MemoryBlock state;
                other.getStateInformation (state);

                if (path == Path::stateRestored)
                {
                    processor.setStateInformation (state.getData(), (int) state.getSize());
                    break;
                }

                const auto file = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("os.rcp");
                ASSERT_TRUE (other.getPresetManager().savePresetToFile (file));
                ASSERT_TRUE (processor.getPresetManager().loadPresetFromFile (file));
                break;
            }
        }
    }
}

TEST (ReportedLatency, IsTheDelayOfTheFactorInForceAfterEveryPathThatMovesIt)
{
    for (auto path : { Path::moved, Path::automated, Path::stateRestored, Path::presetLoaded })
    {
        for (int from = 0; from < 4; ++from)
        {
            for (int to = 0; to < 4; ++to)
            {
                if (from == to)
                    continue;

                SCOPED_TRACE (testing::Message() << nameOf (path) << ", os " << from << " -> " << to);

                AssertionWatch assertions;
                GuipluginAudioProcessor processor;
                DelayProbe::LatencyNotices host;
                processor.addListener (&host);

                set (processor, "os", (float) from);
                prepare (processor, 2, 48000.0, 256);
                EXPECT_EQ (processor.getLatencySamples(), DelayProbe::expectedLatency (from));
                EXPECT_EQ (DelayProbe::measure (processor, 2), processor.getLatencySamples());

                int notices = host.count.load();
                apply (processor, path, to, notices, host);

                // Told once when the latency changes (4x and 8x share theirs), and what the host
                // then reads is how late the audio now leaves, without preparing again.
                const auto changed = DelayProbe::expectedLatency (from) != DelayProbe::expectedLatency (to);
                EXPECT_EQ (host.count.load(), notices + (changed ? 1 : 0));
                EXPECT_EQ (processor.getLatencySamples(), DelayProbe::expectedLatency (to));
                EXPECT_EQ (DelayProbe::measure (processor, 2), processor.getLatencySamples());

                processor.removeListener (&host);
                EXPECT_EQ (assertions.failures(), "");
            }
        }
    }
}

TEST (ReportedLatency, IsTheFactorsBeforeThePluginIsPrepared)
{
    // A host may ask before it activates the plug-in, right after restoring a project.
    GuipluginAudioProcessor saved;
    set (saved, "os", 1.0f);
    juce::MemoryBlock state;
    saved.getStateInformation (state);
    EXPECT_EQ (saved.getLatencySamples(), 4);

    GuipluginAudioProcessor restored;
    restored.setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_EQ (restored.getLatencySamples(), 4);

    prepare (restored, 2, 44100.0, 512);
    EXPECT_EQ (restored.getLatencySamples(), 4);
    EXPECT_EQ (DelayProbe::measure (restored, 2), 4);
}

TEST (ReportedLatency, AutomationThatMovesTheFactorStraightBackIsReportedToo)
{
    // The user picks 2x in the editor during playback; the host's automation, reading, sets it
    // straight back on the audio thread, before the parameter store has written 2x into its tree.
    GuipluginAudioProcessor processor;
    prepare (processor, 2, 48000.0, 256);
    auto* os = processor.getValueTreeState().getParameter ("os");

    os->setValueNotifyingHost (os->convertTo0to1 (1.0f));
    EXPECT_EQ (processor.getLatencySamples(), 4);

    std::thread audioThread ([&] { os->setValueNotifyingHost (os->convertTo0to1 (0.0f)); });
    audioThread.join();
    processor.getLatencyReporter().getTimer().timerCallback();

    EXPECT_EQ (processor.getLatencySamples(), 0);
    EXPECT_EQ (DelayProbe::measure (processor, 2), 0);
}
