#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <vector>

/** Runs audio through a processor the way a DAW's offline render does: prepare once, then one
    block after another, then release.

    Like a DAW, it listens for the processor telling of a new latency (for a VST3 plug-in, its
    restartComponent with kLatencyChanged): before the next block it deactivates and reactivates
    the processor and reads the latency again.
*/
class Renderer
{
public:
    /** Something the host does while rendering, before the block piece starting at position: a
        parameter moved, a state restored. It returns false to stop the render there.
    */
    struct Change
    {
        int position = 0;
        std::function<bool()> apply;
    };

    /** The processor told of a new latency; the host reactivated it and read this, before the
        piece starting at position.
    */
    struct LatencyChange
    {
        int position = 0, latency = 0;
    };

    struct Result
    {
        int latency = 0;                           // as reported once first prepared
        std::vector<LatencyChange> latencyChanges;
        bool stopped = false;                      // a change returned false
    };

    /** Block sizes cycle through the list (one size gives fixed blocks); the last block holds
        whatever is left.

        bypassToggles are sample positions, in rising order, where the host's bypass switches:
        on at the first, off at the second, and so on. Changes are made at their positions, in
        the order given. A block that a toggle or a change falls into is split there, so it lands
        on that very sample. Bypassed pieces go through processBlockBypassed, which for a hosted
        plug-in sets its bypass parameter, as a DAW does.
    */
    static Result render (juce::AudioProcessor& processor, double sampleRate, const std::vector<int>& blockSizes,
                          const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output,
                          const std::vector<int>& bypassToggles = {}, const std::vector<Change>& changes = {});
};
