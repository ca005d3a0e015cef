// A test program of its own: it replaces the global operator new and delete to count heap
// allocations while the processor works, which must not leak into the other tests.

#include "tests/common/AllocationCounting.h"
#include "tests/engine/ChainHarness.h"

#include <gtest/gtest.h>

namespace
{
    using AllocationCounting::counting;
    using AllocationCounting::allocations;

    int allocationsWhile (GuipluginAudioProcessor& p, juce::AudioBuffer<float>& buffer)
    {
        allocations = 0;
        counting = true;
        ChainHarness::process (p, buffer);
        counting = false;
        return allocations;
    }
}

TEST (Allocation, CountingSeesAnAllocation)
{
    allocations = 0;
    counting = true;
    auto p = std::make_unique<int> (3);
    counting = false;
    EXPECT_EQ (allocations, 1);
}

TEST (Allocation, ProcessingAllocatesNothingInAnyLayoutOrFactor)
{
    for (int numChannels : { 1, 2 })
    {
        for (int os = 0; os < 4; ++os)
        {
            SCOPED_TRACE (testing::Message() << numChannels << " channels, os " << os);

            GuipluginAudioProcessor processor;
            ChainHarness::everyStageOn (processor);
            ChainHarness::set (processor, "os", (float) os);
            ChainHarness::prepare (processor, numChannels, 48000.0, 512);

            juce::AudioBuffer<float> buffer (numChannels, 2048);

            for (int ch = 0; ch < numChannels; ++ch)
                for (int i = 0; i < 2048; ++i)
                    buffer.setSample (ch, i, 0.3f * std::sin (0.01f * (float) i));

            juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), numChannels, 0, 512);

            // The first block after preparing (coefficients are made), then steady blocks.
            EXPECT_EQ (allocationsWhile (processor, block), 0) << "first block";
            EXPECT_EQ (allocationsWhile (processor, block), 0) << "steady block";

            // A block where an equaliser value moved: new coefficients, still no allocation.
            ChainHarness::set (processor, "knob7", 5.5f);
            EXPECT_EQ (allocationsWhile (processor, block), 0) << "equaliser change";

            // Four times the announced length runs in pieces; the dry copy does not grow.
            EXPECT_EQ (allocationsWhile (processor, buffer), 0) << "overlong block";

            ChainHarness::set (processor, "poweR power", 0.0f);
            EXPECT_EQ (allocationsWhile (processor, block), 0) << "power off";

            // The host's bypass delays the audio through a line sized when preparing.
            juce::MidiBuffer midi;
            allocations = 0;
            counting = true;
            processor.processBlockBypassed (block, midi);
            counting = false;
            EXPECT_EQ (allocations, 0) << "host bypass";
        }
    }
}
