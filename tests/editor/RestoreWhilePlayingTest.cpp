// A test program of its own: it counts the audio thread's heap allocations by replacing the
// global operator new, which must not reach the other editor tests.

#include "tests/common/AllocationCounting.h"

#include "editor/GuipluginAudioProcessorEditor.h"
#include "engine/core/ParameterIDs.h"
#include "tests/common/Deadline.h"
#include "tests/common/MessageThread.h"
#include "tests/common/MessageThreadObject.h"
#include "tests/editor/TestSettings.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
    /** Plays a sine through the processor, block after block, as a host's audio thread does,
        counting what it allocates and every sample that comes out not finite.
    */
    class AudioThread
    {
    public:
        explicit AudioThread (juce::AudioProcessor& p) : processor (p)
        {
            thread = std::thread ([this] { run(); });
        }

        ~AudioThread()
        {
            stop = true;
            thread.join();
        }

        /** Returns once the audio thread has finished at least one more whole block; sleeps until
            then rather than spinning, so a loaded machine keeps its cores for the audio thread.
        */
        void waitForNextBlock() const
        {
            std::unique_lock<std::mutex> lock (blockMutex);
            const auto target = blocks.load() + 2;
            blockDone.wait (lock, [this, target] { return blocks.load() >= target; });
        }

        std::atomic<int> blocks { 0 }, allocations { 0 }, nonFiniteSamples { 0 };

    private:
        void run()
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            double phase = 0.0;

            while (! stop.load())
            {
                for (int i = 0; i < blockSize; ++i, phase += 0.05)
                    for (int ch = 0; ch < 2; ++ch)
                        buffer.setSample (ch, i, 0.5f * (float) std::sin (phase));

                AllocationCounting::allocations = 0;
                AllocationCounting::counting = true;
                processor.processBlock (buffer, midi);
                AllocationCounting::counting = false;
                allocations += AllocationCounting::allocations;

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        if (! std::isfinite (buffer.getSample (ch, i)))
                            ++nonFiniteSamples;

                {
                    const std::lock_guard<std::mutex> lock (blockMutex);
                    ++blocks;
                }

                blockDone.notify_all();
            }
        }

        static constexpr int blockSize = 256;
        juce::AudioProcessor& processor;
        std::atomic<bool> stop { false };
        mutable std::mutex blockMutex;
        mutable std::condition_variable blockDone;
        std::thread thread;
    };

    /** Every parameter somewhere in its range, power on: filters, drive and factor all move. */
    void setEverything (GuipluginAudioProcessor& p, juce::Random& random)
    {
        for (const auto* id : ParameterIDs::all)
            p.getValueTreeState().getParameter (id)->setValueNotifyingHost (random.nextFloat());

        p.getValueTreeState().getParameter (ParameterIDs::power)->setValueNotifyingHost (1.0f);
    }
}

TEST (RestoreWhilePlaying, UndoRedoAndABNeitherAllocateOnTheAudioThreadNorSoundNonFinite)
{
    // Made and destroyed on the message thread, as a host does; played on this thread.
    const auto processorObject = makeOnMessageThread<GuipluginAudioProcessor>();
    auto& processor = *processorObject;
    processor.setRateAndBufferSizeDetails (48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    auto editor = makeOnMessageThread<GuipluginAudioProcessorEditor> (processor, testSettingsOptions());

    auto audio = std::make_unique<AudioThread> (processor);
    juce::Random random (15);
    constexpr int minimumRebuilds = 20;

    runWithin (std::chrono::seconds (120), "restores while playing", [&]
    {
        // Eight edits in A, then a switch to B and eight more there: every step a full change
        // of state, including switches and the oversampling factor.
        for (int i = 0; i < 16; ++i)
        {
            onMessageThread ([&]
            {
                if (i == 8)
                    editor->selectStateB();

                editor->pushUndoSnapshot();
                setEverything (processor, random);
            });

            audio->waitForNextBlock();
        }

        // Each restore lands while blocks are running; the audio thread gets a block or two
        // between steps, so both half-restored and whole states are heard. How many of the
        // restores a block hears depends on the scheduler, so on a loaded machine the steps go
        // on until enough of them have been heard.
        for (int i = 0; i < 300 || (processor.getCoefficientUpdateCount() <= minimumRebuilds && i < 5000); ++i)
        {
            onMessageThread ([&]
            {
                // Now and then a fresh edit, as a user makes between comparisons; without it
                // the walk can settle where both slots and the stacks hold one state.
                switch (random.nextInt (5))
                {
                    case 0:  editor->undo(); break;
                    case 1:  editor->redo(); break;
                    case 2:  editor->selectStateA(); break;
                    case 3:  editor->selectStateB(); break;
                    default: editor->pushUndoSnapshot(); setEverything (processor, random); break;
                }
            });

            if (i % 3 == 0)
                audio->waitForNextBlock();
        }
    });

    const int blocks = audio->blocks, allocations = audio->allocations, nonFinite = audio->nonFiniteSamples;
    audio.reset();
    editor.reset();

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (nonFinite, 0);
    EXPECT_GT (blocks, 100);
    EXPECT_GT (processor.getCoefficientUpdateCount(), minimumRebuilds);
}
