#pragma once

#include "modules/aax/AaxInterface.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

/** One plug-in instance as the AAX interface sees it: the processor made for one component (an
    input/output stem pair), its parameters by ID, the wrapper's own "Master Bypass", the state
    chunk, and audio passed through in blocks. The processor knows nothing of the format.
*/
class AaxInstance
{
public:
    /** Null, with the reason in result, when the processor refuses the stem pair. */
    static std::unique_ptr<AaxInstance> create (int inputStem, int outputStem, VantorAaxResult& result);

    ~AaxInstance();

    VantorAaxResult prepare (double sampleRate, int maximumBlockSize);
    void release();
    int getLatency() const;
    VantorAaxResult process (const float* const* inputs, float* const* outputs, int numSamples);

    int getParameterCount() const noexcept;
    VantorAaxResult getParameterInfo (int index, VantorAaxParameterInfo& info) const;
    VantorAaxResult getParameter (const char* id, float& value) const;
    VantorAaxResult setParameter (const char* id, float value);
    VantorAaxResult getParameterText (const char* id, float value, char* text, int textSize) const;
    VantorAaxResult getValueForText (const char* id, const char* text, float& value) const;

    VantorAaxResult getChunk (const void*& data, int& size);
    VantorAaxResult setChunk (const void* data, int size);

    /** The ID and name of the wrapper's bypass parameter. */
    static constexpr const char* bypassId = "Master Bypass";

private:
    AaxInstance (std::unique_ptr<juce::AudioProcessor>, int numInputs, int numOutputs);

    struct Parameter
    {
        std::string id, name, label;
        juce::AudioProcessorParameter* parameter = nullptr;   // null for the bypass
        int numSteps = 0;
        float defaultValue = 0;
    };

    const Parameter* find (const char* id) const;
    void processPiece (const float* const* inputs, float* const* outputs, int offset, int length);

    std::unique_ptr<juce::AudioProcessor> processor;
    const int numInputs, numOutputs;
    std::vector<Parameter> parameters;
    std::atomic<bool> bypassed { false };

    juce::AudioBuffer<float> buffer;
    juce::MidiBuffer midi;
    int maximumBlock = 0;
    bool prepared = false;
    juce::MemoryBlock chunk;

    JUCE_DECLARE_NON_COPYABLE (AaxInstance)
};
