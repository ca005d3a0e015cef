/*
 * Wraps one JUCE AudioProcessor behind the AAX instance calls. create makes the processor, checks
 * the stem pair and sets its first input and output bus; the constructor then builds a table of
 * parameter rows keyed by ID, ending with a bypass row whose parameter pointer is null. prepare
 * must succeed before process, which copies host audio into a buffer sized in prepare and runs the
 * processor in pieces no longer than the prepared block size. Parameter calls find rows by ID and
 * exchange values normalised to 0..1, and the state chunk lives in a member so its bytes outlast
 * getChunk.
 */
#include "modules/aax/AaxInstance.h"

#include "modules/aax/AaxRegistration.h"
#include "modules/aax/AaxStems.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace
{
    /** Larger blocks are refused by prepare: the buffer is made once, there. */
    constexpr int largestBlock = 1 << 20;

    // Values crossing the interface must lie in 0..1 inclusive; NaN and infinities fail as well.
    bool isNormalised (float value) noexcept
    {
        return std::isfinite (value) && value >= 0.0f && value <= 1.0f;
    }

    // textSize counts the terminating NUL, so at most textSize - 1 bytes are copied, and a
    // textSize of 1 gives an empty string.
    VantorAaxResult copyText (const juce::String& source, char* text, int textSize)
    {
        if (text == nullptr || textSize <= 0)
            return VantorAax_badArgument;

        // Cut at a character boundary, so the host never gets half a UTF-8 sequence.
        const auto utf8 = source.toUTF8();
        auto length = std::strlen (utf8.getAddress());

        if (length >= (size_t) textSize)
        {
            length = (size_t) textSize - 1;

            // Example: "aé" is 0x61 0xC3 0xA9 and textSize is 3, so length drops to 2; byte 2
            // (0xA9) is a continuation byte, so length drops to 1 and the host gets "a".
            while (length > 0 && (static_cast<unsigned char> (utf8.getAddress()[length]) & 0xc0) == 0x80)
                --length;
        }

        std::memcpy (text, utf8.getAddress(), length);
        text[length] = '\0';
        return VantorAax_ok;
    }
}

std::unique_ptr<AaxInstance> AaxInstance::create (int inputStem, int outputStem, VantorAaxResult& result)
{
    // A processor that cannot be made gives failed; a stem pair it refuses, by accepts or by
    // setBusesLayout, gives unknownComponent.
    auto made = AaxRegistration::createProcessor();

    if (made == nullptr)
    {
        result = VantorAax_failed;
        return {};
    }

    if (! AaxRegistration::accepts (*made, inputStem, outputStem))
    {
        result = VantorAax_unknownComponent;
        return {};
    }

    // Only bus 0 in each direction is changed, so the layout must have at least one input and one
    // output bus.
    auto layout = made->getBusesLayout();
    layout.inputBuses.getReference (0)  = AaxStems::channelSet (inputStem);
    layout.outputBuses.getReference (0) = AaxStems::channelSet (outputStem);

    if (! made->setBusesLayout (layout))
    {
        result = VantorAax_unknownComponent;
        return {};
    }

    // The channel counts are read after setBusesLayout, so they match the applied stems.
    const auto ins = made->getTotalNumInputChannels(), outs = made->getTotalNumOutputChannels();
    result = VantorAax_ok;
    return std::unique_ptr<AaxInstance> (new AaxInstance (std::move (made), ins, outs));
}

// A parameter without an ID is keyed by its index as text, so index 3 becomes "3". numSteps stays
// 0, meaning continuous, unless the parameter is discrete or boolean.
AaxInstance::AaxInstance (std::unique_ptr<juce::AudioProcessor> p, int ins, int outs)
    : processor (std::move (p)), numInputs (ins), numOutputs (outs)
{
    for (auto* parameter : processor->getParameters())
    {
        Parameter row;
        auto* withId = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter);
        row.id           = (withId != nullptr ? withId->paramID : juce::String (parameter->getParameterIndex())).toStdString();
        row.name         = parameter->getName (1024).toStdString();
        row.label        = parameter->getLabel().toStdString();
        row.parameter    = parameter;
        row.numSteps     = parameter->isDiscrete() || parameter->isBoolean() ? parameter->getNumSteps() : 0;
        row.defaultValue = parameter->getDefaultValue();
        parameters.push_back (row);
    }

    // The processor declares no bypass of its own, so the wrapper adds one, as hosts expect.
    parameters.push_back ({ bypassId, bypassId, {}, nullptr, 2, 0.0f });
}

// Releases the processor's resources before it is destroyed, if prepare succeeded and release was
// not called.
AaxInstance::~AaxInstance()
{
    release();
}

//==============================================================================
VantorAaxResult AaxInstance::prepare (double sampleRate, int maximumBlockSize)
{
    // The rate must be finite and positive and the block size within 1..1048576.
    if (! std::isfinite (sampleRate) || sampleRate <= 0 || maximumBlockSize < 1 || maximumBlockSize > largestBlock)
        return VantorAax_badArgument;

    // Calling release first means a second prepare gives the processor releaseResources before
    // prepareToPlay again.
    release();

    processor->setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);
    processor->prepareToPlay (sampleRate, maximumBlockSize);
    // The buffer has as many channels as the larger side, so mono in and stereo out gives 2
    // channels.
    buffer.setSize (juce::jmax (numInputs, numOutputs), maximumBlockSize);
    midi.ensureSize (0);
    maximumBlock = maximumBlockSize;
    prepared = true;
    return VantorAax_ok;
}

// The prepared flag makes a second release do nothing, and process refuses with notPrepared until
// prepare runs again.
void AaxInstance::release()
{
    if (! prepared)
        return;

    prepared = false;
    processor->releaseResources();
}

int AaxInstance::getLatency() const
{
    return processor->getLatencySamples();
}

// Example: with maximumBlock 512, a call with 1200 samples runs pieces of 512, 512 and 176 at
// offsets 0, 512 and 1024.
VantorAaxResult AaxInstance::process (const float* const* inputs, float* const* outputs, int numSamples)
{
    if (! prepared)
        return VantorAax_notPrepared;

    // Zero samples pass even with null arrays and process nothing; channel pointers are only
    // checked when there are samples.
    if (numSamples < 0 || (numSamples > 0 && ((numInputs > 0 && inputs == nullptr) || outputs == nullptr)))
        return VantorAax_badArgument;

    for (int ch = 0; ch < numInputs && numSamples > 0; ++ch)
        if (inputs[ch] == nullptr)
            return VantorAax_badArgument;

    for (int ch = 0; ch < numOutputs && numSamples > 0; ++ch)
        if (outputs[ch] == nullptr)
            return VantorAax_badArgument;

    // Blocks longer than announced run in pieces of the announced size.
    for (int offset = 0; offset < numSamples; offset += maximumBlock)
        processPiece (inputs, outputs, offset, juce::jmin (maximumBlock, numSamples - offset));

    return VantorAax_ok;
}

// block points at buffer's channel memory without allocating; length never exceeds maximumBlock,
// so it fits.
void AaxInstance::processPiece (const float* const* inputs, float* const* outputs, int offset, int length)
{
    // The inputs are copied first, so the host may pass the same buffers as inputs and outputs.
    juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), buffer.getNumChannels(), length);

    for (int ch = 0; ch < block.getNumChannels(); ++ch)
    {
        // Channels past the inputs are cleared, so the processor never sees samples left over from
        // the last piece.
        if (ch < numInputs)
            block.copyFrom (ch, 0, inputs[ch] + offset, length);
        else
            block.clear (ch, 0, length);
    }

    // The processor gets no MIDI, and none is carried from one piece to the next.
    midi.clear();

    {
        // A suspended processor yields silence instead of being run.
        const juce::ScopedLock lock (processor->getCallbackLock());

        if (processor->isSuspended())
            block.clear();
        else if (bypassed.load (std::memory_order_relaxed))
            processor->processBlockBypassed (block, midi);   // the processor's own bypassed path
        else
            processor->processBlock (block, midi);
    }

    // Only numOutputs channels go back, so stereo in and mono out drops channel 1 of the result.
    for (int ch = 0; ch < numOutputs; ++ch)
        juce::FloatVectorOperations::copy (outputs[ch] + offset, block.getReadPointer (ch), length);
}

//==============================================================================
int AaxInstance::getParameterCount() const noexcept
{
    return (int) parameters.size();
}

// A linear search comparing bytes exactly; the first row with the ID wins, and a null or unknown
// ID leads callers to return badArgument.
const AaxInstance::Parameter* AaxInstance::find (const char* id) const
{
    if (id == nullptr)
        return nullptr;

    for (const auto& row : parameters)
        if (row.id == id)
            return &row;

    return nullptr;
}

// The strings point into rows that stay unchanged for the instance's life, and isBypass is derived
// from the null parameter pointer.
VantorAaxResult AaxInstance::getParameterInfo (int index, VantorAaxParameterInfo& info) const
{
    if (index < 0 || index >= getParameterCount())
        return VantorAax_badArgument;

    const auto& row = parameters[(size_t) index];
    info.id           = row.id.c_str();
    info.name         = row.name.c_str();
    info.label        = row.label.c_str();
    info.numSteps     = row.numSteps;
    info.defaultValue = row.defaultValue;
    info.isBypass     = row.parameter == nullptr ? 1 : 0;
    return VantorAax_ok;
}

VantorAaxResult AaxInstance::getParameter (const char* id, float& value) const
{
    const auto* row = find (id);

    if (row == nullptr)
        return VantorAax_badArgument;

    value = row->parameter != nullptr ? row->parameter->getValue() : (bypassed.load() ? 1.0f : 0.0f);
    return VantorAax_ok;
}

VantorAaxResult AaxInstance::setParameter (const char* id, float value)
{
    const auto* row = find (id);

    if (row == nullptr || ! isNormalised (value))
        return VantorAax_badArgument;

    // 0.5 and above turn bypass on; the atomic store lets processPiece read the flag without a
    // lock.
    if (row->parameter == nullptr)
        bypassed.store (value >= 0.5f);
    else
        row->parameter->setValueNotifyingHost (value);   // also tells the parameter store

    return VantorAax_ok;
}

VantorAaxResult AaxInstance::getParameterText (const char* id, float value, char* text, int textSize) const
{
    const auto* row = find (id);

    if (row == nullptr || ! isNormalised (value))
        return VantorAax_badArgument;

    if (row->parameter == nullptr)
        return copyText (value >= 0.5f ? "On" : "Off", text, textSize);

    return copyText (row->parameter->getText (value, 1024), text, textSize);
}

VantorAaxResult AaxInstance::getValueForText (const char* id, const char* text, float& value) const
{
    const auto* row = find (id);

    if (row == nullptr || text == nullptr)
        return VantorAax_badArgument;

    // Surrounding spaces are trimmed. The processor's answer is clamped to 0..1, while the bypass
    // accepts only on/off in any case or 1/0, so " ON " gives 1.0 and "yes" gives badArgument.
    const auto trimmed = juce::String (juce::CharPointer_UTF8 (text)).trim();

    if (row->parameter != nullptr)
    {
        value = juce::jlimit (0.0f, 1.0f, row->parameter->getValueForText (trimmed));
        return VantorAax_ok;
    }

    if (trimmed.equalsIgnoreCase ("on") || trimmed == "1")
        value = 1.0f;
    else if (trimmed.equalsIgnoreCase ("off") || trimmed == "0")
        value = 0.0f;
    else
        return VantorAax_badArgument;

    return VantorAax_ok;
}

//==============================================================================
VantorAaxResult AaxInstance::getChunk (const void*& data, int& size)
{
    // The chunk member is refilled on each call, and on failure data and size are not written.
    chunk.reset();
    processor->getStateInformation (chunk);

    if (chunk.getSize() > (size_t) std::numeric_limits<int32_t>::max())
        return VantorAax_failed;

    data = chunk.getData();
    size = (int) chunk.getSize();
    return VantorAax_ok;
}

VantorAaxResult AaxInstance::setChunk (const void* data, int size)
{
    // A size of 0 with null data is allowed and passed on to the processor.
    if (size < 0 || (size > 0 && data == nullptr))
        return VantorAax_badArgument;

    // The processor checks the bytes itself and ignores what it cannot read.
    processor->setStateInformation (data, size);
    return VantorAax_ok;
}
