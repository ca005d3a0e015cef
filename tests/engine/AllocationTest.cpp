// A test program of its own: it replaces the global operator new and delete to count heap
// allocations while the processor works, which must not leak into the other tests.

#include "tests/engine/ChainHarness.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <new>

namespace
{
    // Per thread: JUCE's timer thread may allocate while the test thread processes.
    thread_local bool counting = false;
    thread_local int allocations = 0;

    void* allocate (std::size_t size)
    {
        if (counting)
            ++allocations;

        if (auto* p = std::malloc (size == 0 ? 1 : size))
            return p;

        throw std::bad_alloc();
    }

    // Over-allocates and keeps the malloc'd address just below the aligned block, which works
    // with every C library (MSVC has no std::aligned_alloc).
    void* allocateAligned (std::size_t size, std::align_val_t alignment)
    {
        const auto a = (std::size_t) alignment;
        auto* raw = static_cast<char*> (allocate (size + a + sizeof (void*)));
        const auto address = (reinterpret_cast<std::uintptr_t> (raw) + sizeof (void*) + a - 1) / a * a;
        auto* aligned = reinterpret_cast<void**> (address);
        aligned[-1] = raw;
        return aligned;
    }

    void freeAligned (void* p) noexcept
    {
        if (p != nullptr)
            std::free (static_cast<void**> (p)[-1]);
    }
}

void* operator new (std::size_t size)                                         { return allocate (size); }
void* operator new[] (std::size_t size)                                       { return allocate (size); }
void* operator new (std::size_t size, const std::nothrow_t&) noexcept         { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept       { try { return allocate (size); } catch (...) { return nullptr; } }
void* operator new (std::size_t size, std::align_val_t a)                     { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a)                   { return allocateAligned (size, a); }
void operator delete (void* p) noexcept                                       { std::free (p); }
void operator delete[] (void* p) noexcept                                     { std::free (p); }
void operator delete (void* p, std::size_t) noexcept                          { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept                        { std::free (p); }
void operator delete (void* p, std::align_val_t) noexcept                     { freeAligned (p); }
void operator delete[] (void* p, std::align_val_t) noexcept                   { freeAligned (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept        { freeAligned (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept      { freeAligned (p); }

namespace
{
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
