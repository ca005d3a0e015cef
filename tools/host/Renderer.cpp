/*
 * Renders the input through a processor in pieces: each piece is copied into a scratch buffer,
 * processed in place, then copied to the same position in the output. Block lengths cycle through
 * the given sizes. Inside each block, bypass toggles and host changes split the block so that each
 * one takes effect on its own sample. A listener notes latency reports from the processor. When
 * one arrives, the processor is released and prepared again before the next piece, and the new
 * latency is recorded with that piece's position.
 */
#include "tools/host/Renderer.h"

#include <algorithm>
#include <atomic>

namespace
{
    /** Notes the processor telling its host of a new latency. */
    class LatencyWatch final : private juce::AudioProcessorListener
    {
    public:
        // The listener stays registered for the watch's whole lifetime, and the destructor removes
        // it, so the watch must not outlive the processor.
        explicit LatencyWatch (juce::AudioProcessor& p) : processor (p)   { processor.addListener (this); }
        ~LatencyWatch() override                                           { processor.removeListener (this); }

        // Reports whether a latency change arrived since the last call and clears the flag, so
        // each report is taken once. The flag is atomic so that a report made from another thread
        // is still seen.
        bool takeChange() noexcept    { return changed.exchange (false); }

    private:
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}

        // Only latency changes matter here; every other kind of change notice is ignored.
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            if (details.latencyChanged)
                changed = true;
        }

        juce::AudioProcessor& processor;
        std::atomic<bool> changed { false };
    };
}

Renderer::Result Renderer::render (juce::AudioProcessor& processor, double sampleRate, const std::vector<int>& blockSizes,
                                   const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                                   const std::vector<int>& bypassToggles, const std::vector<Change>& changesToMake)
{
    // Preconditions: there must be at least one block size, because its maximum is taken below.
    // Toggles must be in rising order, because they are consumed with one index that only moves
    // forward.
    jassert (! blockSizes.empty());
    jassert (std::is_sorted (bypassToggles.begin(), bypassToggles.end()));

    const auto numChannels = input.getNumChannels();
    const auto numSamples = input.getNumSamples();
    const auto maxBlock = *std::max_element (blockSizes.begin(), blockSizes.end());

    // Changes are sorted on a copy. The sort is stable, so changes at the same position are
    // applied in the caller's order.
    auto changes = changesToMake;
    std::stable_sort (changes.begin(), changes.end(), [] (const Change& a, const Change& b) { return a.position < b.position; });

    Result result;
    LatencyWatch latencyWatch (processor);

    processor.setNonRealtime (true);
    processor.prepareToPlay (sampleRate, maxBlock);
    // prepareToPlay may itself announce a latency. Clearing the flag here keeps that first report
    // from causing a reactivation before the first piece.
    latencyWatch.takeChange();
    result.latency = processor.getLatencySamples();

    output.setSize (numChannels, numSamples);
    // The scratch buffer holds the largest block, so any piece fits without allocating during the
    // loop.
    juce::AudioBuffer<float> scratch (numChannels, maxBlock);
    juce::MidiBuffer midi;
    size_t blockIndex = 0, togglesPassed = 0, changesMade = 0;

    for (int position = 0; position < numSamples && ! result.stopped;)
    {
        // Block sizes cycle by index. For example, sizes {64, 100} over 300 samples give blocks
        // ending at 64, 164, 228 and 300; the last one is cut to the 72 samples left.
        const auto blockEnd = position + std::min (blockSizes[blockIndex++ % blockSizes.size()], numSamples - position);

        // One piece per stretch of the block with the bypass on or off and no change inside.
        while (position < blockEnd)
        {
            // Toggles at or before the position count as passed. An odd count means the bypass is
            // on.
            while (togglesPassed < bypassToggles.size() && bypassToggles[togglesPassed] <= position)
                ++togglesPassed;

            // Every change due at or before this position is applied. A failing change stops the
            // render at once, and the rest of the output is left unwritten.
            for (; changesMade < changes.size() && changes[changesMade].position <= position; ++changesMade)
            {
                if (! changes[changesMade].apply())
                {
                    result.stopped = true;
                    break;
                }
            }

            if (result.stopped)
                break;

            // A DAW reactivates a plug-in whose latency changed and asks for it again.
            if (latencyWatch.takeChange())
            {
                processor.releaseResources();
                processor.prepareToPlay (sampleRate, maxBlock);
                // This drops any report made during the re-prepare itself. The new latency is
                // recorded against the piece about to be processed.
                latencyWatch.takeChange();
                result.latencyChanges.push_back ({ position, processor.getLatencySamples() });
            }

            // The piece ends at the block end, the next toggle or the next change, whichever comes
            // first. For example, a block 0–64 with a toggle at 40 and a change at 50 becomes the
            // pieces 0–40, 40–50 and 50–64. The loops above ensure the next toggle and the next
            // change both lie after the position, so each piece has at least one sample.
            auto pieceEnd = blockEnd;

            if (togglesPassed < bypassToggles.size())
                pieceEnd = std::min (pieceEnd, bypassToggles[togglesPassed]);

            if (changesMade < changes.size())
                pieceEnd = std::min (pieceEnd, changes[changesMade].position);

            const auto length = pieceEnd - position;
            // This buffer wraps the scratch memory at the piece's length without copying or
            // allocating.
            juce::AudioBuffer<float> block (scratch.getArrayOfWritePointers(), numChannels, length);

            for (int ch = 0; ch < numChannels; ++ch)
                block.copyFrom (ch, 0, input, ch, position, length);

            // MIDI is cleared for each piece, so events the processor wrote are not fed back in.
            midi.clear();

            if (togglesPassed % 2 == 1)
                processor.processBlockBypassed (block, midi);
            else
                processor.processBlock (block, midi);

            for (int ch = 0; ch < numChannels; ++ch)
                output.copyFrom (ch, position, block, ch, 0, length);

            position = pieceEnd;
        }
    }

    // Resources are released both at the end and after a stop.
    processor.releaseResources();
    return result;
}
