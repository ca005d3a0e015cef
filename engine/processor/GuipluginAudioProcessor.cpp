#include "engine/processor/GuipluginAudioProcessor.h"

#include "engine/core/DriveCurve.h"
#include "engine/core/EnvelopeFollower.h"
#include "engine/core/EqualiserDesign.h"
#include "engine/core/HeldParameterValues.h"
#include "engine/core/ParameterIDs.h"
#include "engine/core/ParameterLayout.h"
#include "engine/core/StateReader.h"

#include "presets/store/ProcessorPresetManager.h"

#include <algorithm>
#include <cstring>
#include <set>

namespace
{
    /** Each oversampling index's latency in whole samples. The oversamplers' filter designs alone
        fix it, so the designs are made once, for every processor.
    */
    const std::array<int, 4>& latencyTable()
    {
        static const auto table = []
        {
            std::array<int, 4> latencies {};

            for (size_t exponent = 1; exponent < latencies.size(); ++exponent)
                latencies[exponent] = (int) PolyphaseOversampler (1, exponent).getLatencyInSamples();

            return latencies;
        }();

        return table;
    }
}

GuipluginAudioProcessor::GuipluginAudioProcessor (EditorFactory editorFactoryToUse)
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      editorFactory (editorFactoryToUse),
      latencies (latencyTable())
{
    // Every filter has coefficients from the start; the first processed block replaces them.
    using Make = juce::dsp::IIR::ArrayCoefficients<float>;

    for (auto stage : { EqualiserCascade::lowBand, EqualiserCascade::midBand, EqualiserCascade::highBand })
        equaliser.setCoefficients (stage, Make::makePeakFilter (44100.0, 20.0f, 1.0f, 1.0f));

    equaliser.setCoefficients (EqualiserCascade::lowCut, Make::makeHighPass (44100.0, 20.0f));
    equaliser.setCoefficients (EqualiserCascade::airShelf, Make::makeHighShelf (44100.0, 12000.0f, 1.0f, 1.0f));

    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr,
                                                                           juce::Identifier ("Vantorv3"),
                                                                           createParameterLayout());

    // Needs the parameter store: it sets the preset properties and may write the preset "Default".
    presetManager = std::make_unique<ProcessorPresetManager> (
        *this, *valueTreeState, stateRestores,
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("NH Presets/Vantorv3/"),
        ".rcp");

    for (int i = 0; i < numParameters; ++i)
        rawParameters[(size_t) i] = valueTreeState->getRawParameterValue (ParameterIDs::all[i]);

    // Whatever moves "os", the host learns the new factor's latency and compensates it.
    latencyReporter = std::make_unique<LatencyReporter> (*valueTreeState->getParameter (ParameterIDs::oversampling),
                                                         stateRestores, [this] { reportLatency(); });
}

GuipluginAudioProcessor::~GuipluginAudioProcessor() = default;

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout GuipluginAudioProcessor::createParameterLayout()
{
    return ParameterLayout::create (oversamplingChoices);
}

//==============================================================================
const juce::String GuipluginAudioProcessor::getName() const       { return "Vantorv3"; }
bool GuipluginAudioProcessor::acceptsMidi() const                  { return false; }
bool GuipluginAudioProcessor::producesMidi() const                 { return false; }
bool GuipluginAudioProcessor::isMidiEffect() const                 { return false; }
double GuipluginAudioProcessor::getTailLengthSeconds() const       { return 0.0; }

int GuipluginAudioProcessor::getNumPrograms()                      { return 1; }
int GuipluginAudioProcessor::getCurrentProgram()                   { return 0; }
void GuipluginAudioProcessor::setCurrentProgram (int)              {}
const juce::String GuipluginAudioProcessor::getProgramName (int)   { return {}; }
void GuipluginAudioProcessor::changeProgramName (int, const juce::String&) {}

// The editor sits above the engine, so the engine never names it: the plug-in's factory
// (editor/PluginFactory.cpp) hands in the function that makes it.
bool GuipluginAudioProcessor::hasEditor() const                    { return editorFactory != nullptr; }

juce::AudioProcessorEditor* GuipluginAudioProcessor::createEditor()
{
    return editorFactory != nullptr ? editorFactory (*this) : nullptr;
}

bool GuipluginAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    // A missing bus reads as the disabled (empty) set, which is neither mono nor stereo.
    const auto output = layouts.getMainOutputChannelSet();

    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessorValueTreeState& GuipluginAudioProcessor::getValueTreeState()
{
    return *valueTreeState;
}

ProcessorPresetManager& GuipluginAudioProcessor::getPresetManager()
{
    return *presetManager;
}

float GuipluginAudioProcessor::readParameter (ParameterIndex index) const noexcept
{
    // A missing parameter falls back to its default.
    const auto* raw = rawParameters[(size_t) index];
    return raw != nullptr ? raw->load (std::memory_order_relaxed) : ParameterLayout::defaultValue (index);
}

int GuipluginAudioProcessor::latencyOf (int oversamplingIndex) const noexcept
{
    return oversamplingIndex >= 1 && oversamplingIndex <= 3 ? latencies[(size_t) oversamplingIndex] : 0;
}

void GuipluginAudioProcessor::reportLatency()
{
    // The value preparing now would report, from the parameter itself: called from its change,
    // the store's raw value may not have been updated yet. An index outside the choices cannot
    // come through the parameter store; it would leave the latency as it was.
    const auto& oversampling = *valueTreeState->getParameter (ParameterIDs::oversampling);
    const auto oversamplingIndex = juce::roundToInt (oversampling.convertFrom0to1 (oversampling.getValue()));

    if (oversamplingIndex >= 0 && oversamplingIndex <= 3)
        setLatencySamples (latencyOf (oversamplingIndex));
}

//==============================================================================
void GuipluginAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    // copyState() first flushes every parameter's current value into the tree, so a value that
    // changed a moment ago is saved too; the bytes are the tree's plain binary stream.
    juce::MemoryOutputStream stream (destData, false);
    valueTreeState->copyState().writeToStream (stream);
}

void GuipluginAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    if (data == nullptr || sizeInBytes <= 0)
        return;

    auto tree = StateReader::read (data, (size_t) sizeInBytes);

    // Every state we save must read back: what we write can only outgrow what we read where a
    // parameter has no PARAM child with a number yet (the parameter store adds or rewrites it),
    // so a state that would then no longer fit under the reader's limit is refused now.
    if (! tree.isValid() || (size_t) sizeInBytes + savedGrowthOf (tree) > StateReader::maxStateBytes)
        return;

    // Until the scope ends, the state is not whole: see StateRestoreTracker.
    const StateRestoreTracker::Scope restoring (stateRestores);
    valueTreeState->replaceState (tree);
    HeldParameterValues::writeIntoState (*valueTreeState);
}

size_t GuipluginAudioProcessor::savedGrowthOf (const juce::ValueTree& tree)
{
    // The parameter store binds each parameter to a PARAM child with its ID, adding one or
    // writing a double "value" where needed; such a child takes under 64 bytes besides the ID.
    constexpr size_t childBytes = 64;
    std::set<juce::String> settled, unsettled;

    for (const auto& child : tree)
        if (child.hasType ("PARAM"))
            (child.getProperty ("value").isDouble() ? settled : unsettled).insert (child.getProperty ("id").toString());

    size_t growth = 0;

    for (const auto* id : ParameterIDs::all)
        if (settled.count (id) == 0 || unsettled.count (id) != 0)
            growth += childBytes + std::strlen (id);

    return growth;
}

//==============================================================================
void GuipluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto numChannels = juce::jmax (1, getTotalNumOutputChannels());

    // A host announcing no block size still gets room for one sample; anything longer is split.
    preparedBlockSize = juce::jmax (1, samplesPerBlock);

    // Coefficients made for another rate would put every band in the wrong place; at the same
    // rate they stay valid.
    if (! juce::exactlyEqual (sampleRate, preparedSampleRate))
    {
        coefficientCache.reset();
        cachedOversamplingIndex = -1;
    }

    preparedSampleRate = sampleRate;

    dryBuffer.setSize (numChannels, preparedBlockSize);

    for (auto* slots : { &wetOversamplers, &dryOversamplers })
    {
        for (size_t i = 0; i < slots->size(); ++i)
        {
            auto oversampler = std::make_unique<Oversampler> ((size_t) numChannels, i + 1);
            oversampler->initProcessing ((size_t) preparedBlockSize << (i + 1));
            (*slots)[i] = std::move (oversampler);
        }
    }

    reportLatency();

    // Audio that skips the chain is delayed as the factor in force delays processed audio.
    bypassDelay.prepare (numChannels, *std::max_element (latencies.begin(), latencies.end()));

    equaliser.reset();

    const juce::dsp::ProcessSpec spec { sampleRate, (juce::uint32) preparedBlockSize, (juce::uint32) numChannels };

    for (auto* gain : { &inputGain, &outputGain, &dryGain, &wetGain })
    {
        gain->prepare (spec);
        gain->setRampDurationSeconds (0.02);
    }

    if (followerLeft == nullptr || followerRight == nullptr)
    {
        followerLeft  = std::make_unique<EnvelopeFollower> ((float) sampleRate);
        followerRight = std::make_unique<EnvelopeFollower> ((float) sampleRate);
    }
    else
    {
        followerLeft->setSampleRate ((float) sampleRate);
        followerRight->setSampleRate ((float) sampleRate);
    }

    isPrepared = true;
}

void GuipluginAudioProcessor::releaseResources()
{
    isPrepared = false;

    equaliser.reset();
    bypassDelay.reset();

    for (auto* gain : { &inputGain, &outputGain, &dryGain, &wetGain })
        gain->reset();

    for (auto* slots : { &wetOversamplers, &dryOversamplers })
        for (auto& oversampler : *slots)
            if (oversampler != nullptr)
                oversampler->reset();

    coefficientCache.reset();
    cachedOversamplingIndex = -1;
}

auto GuipluginAudioProcessor::readSettings() const noexcept -> BlockSettings
{
    const auto isOn = [this] (ParameterIndex index) { return ! juce::exactlyEqual (readParameter (index), 0.0f); };

    // -100 dB and below is silence.
    const auto gainFactor = [this] (ParameterIndex index) { return juce::Decibels::decibelsToGain (readParameter (index)); };

    BlockSettings s;
    s.power             = isOn (pPower);
    s.oversamplingIndex = (int) readParameter (pOversampling);
    s.heated            = isOn (pDriveType);
    s.driveOn           = isOn (pDriveOn);
    s.postDrive         = isOn (pPrePost);
    s.activeStages      = { isOn (pLowCutOn), isOn (pLowOn), isOn (pMidOn), isOn (pHighOn), isOn (pAirOn) };
    s.inputGainDb       = readParameter (pInputGain);
    s.outputGainDb      = readParameter (pOutputGain);
    s.mix               = readParameter (pMix) / 100.0f;
    s.heat              = readParameter (pHeat);
    s.equaliser.lowCutFrequency = readParameter (pLowCutFreq);
    s.equaliser.low             = { readParameter (pLowFreq),  readParameter (pLowQ),  gainFactor (pLowGain) };
    s.equaliser.mid             = { readParameter (pMidFreq),  readParameter (pMidQ),  gainFactor (pMidGain) };
    s.equaliser.high            = { readParameter (pHighFreq), readParameter (pHighQ), gainFactor (pHighGain) };
    s.equaliser.airFrequency    = readParameter (pAirFreq);
    s.equaliser.airGainFactor   = gainFactor (pAirGain);
    return s;
}

void GuipluginAudioProcessor::updateCoefficients (const BlockSettings& settings, double rate) noexcept
{
    // Exact comparison: only a real change of an equaliser value or of the oversampling factor
    // remakes the coefficients. The filters keep their state across the change.
    if (coefficientCache == settings.equaliser && settings.oversamplingIndex == cachedOversamplingIndex)
        return;

    // Above a processing rate the low bands need double precision; the cascade's state moves
    // over with it.
    EqualiserDesign::apply (equaliser, rate, settings.equaliser);

    coefficientCache = settings.equaliser;
    cachedOversamplingIndex = settings.oversamplingIndex;
    coefficientUpdates.fetch_add (1, std::memory_order_relaxed);
}

void GuipluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    if (! isPrepared.load())
        return;

    const auto numSamples = buffer.getNumSamples();

    for (auto ch = getTotalNumInputChannels(); ch < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, numSamples);

    const auto settings = readSettings();

    inputGain.setGainDecibels (settings.inputGainDb);
    outputGain.setGainDecibels (settings.outputGainDb);
    dryGain.setGainLinear (1.0f - settings.mix);
    wetGain.setGainLinear (settings.mix);

    // With the power off the input leaves as late as the latency the host compensates, as with
    // the host's bypass. The delay line follows the input all the time, so either can be
    // switched at any block and the audio goes on at the same moment.
    if (! settings.power)
    {
        bypassDelay.process (buffer, latencyOf (settings.oversamplingIndex));
        return;
    }

    bypassDelay.push (buffer);

    Oversampler* wet = nullptr;
    Oversampler* dry = nullptr;
    auto processingRate = preparedSampleRate;

    if (settings.oversamplingIndex >= 1 && settings.oversamplingIndex <= 3)
    {
        const auto slot = (size_t) settings.oversamplingIndex - 1;

        if (wetOversamplers[slot] != nullptr && dryOversamplers[slot] != nullptr)
        {
            wet = wetOversamplers[slot].get();
            dry = dryOversamplers[slot].get();
            processingRate *= (double) wet->getOversamplingFactor();
        }
    }

    updateCoefficients (settings, processingRate);

    // A host may send more than it announced. Such a block runs in pieces of the announced size,
    // which the dry copy and the oversamplers hold; it sounds as if the host had sent those
    // pieces as blocks. Blocks up to the announced size run in one piece.
    for (int start = 0; start < numSamples; start += preparedBlockSize)
        processPiece (buffer, start, juce::jmin (preparedBlockSize, numSamples - start), settings, wet, dry);
}

void GuipluginAudioProcessor::processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    if (! isPrepared.load())
        return;

    for (auto ch = getTotalNumInputChannels(); ch < juce::jmin (getTotalNumOutputChannels(), buffer.getNumChannels()); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // As late as the processed signal, so the host's latency compensation holds while bypassed.
    bypassDelay.process (buffer, latencyOf ((int) readParameter (pOversampling)));
}

void GuipluginAudioProcessor::processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                                            const BlockSettings& settings, Oversampler* wet, Oversampler* dry) noexcept
{
    using Context = juce::dsp::ProcessContextReplacing<float>;

    const auto numChannels = (size_t) juce::jmin (buffer.getNumChannels(), dryBuffer.getNumChannels());

    if (numChannels == 0)
        return;

    auto wetBlock = juce::dsp::AudioBlock<float> (buffer).getSubsetChannelBlock (0, numChannels)
                                                         .getSubBlock ((size_t) start, (size_t) numSamples);
    auto dryBlock = juce::dsp::AudioBlock<float> (dryBuffer).getSubsetChannelBlock (0, numChannels)
                                                            .getSubBlock (0, (size_t) numSamples);

    // The dry copy is taken before the input gain, which acts on the processed signal only.
    dryBlock.copyFrom (wetBlock);
    inputGain.process (Context (wetBlock));

    if (wet != nullptr)
    {
        // The dry copy goes through the same up- and down-sampling filters, so it reaches the
        // mix with the same delay as the processed signal.
        dry->processSamplesUp (dryBlock);
        runChain (wet->processSamplesUp (wetBlock), settings);
        wet->processSamplesDown (wetBlock);
        dry->processSamplesDown (dryBlock);
    }
    else
    {
        runChain (wetBlock, settings);
    }

    dryGain.process (Context (dryBlock));
    wetGain.process (Context (wetBlock));
    wetBlock.add (dryBlock);
    outputGain.process (Context (wetBlock));
}

void GuipluginAudioProcessor::runChain (const juce::dsp::AudioBlock<float>& block, const BlockSettings& settings) noexcept
{
    const auto numChannels = juce::jmin ((int) block.getNumChannels(), getTotalNumOutputChannels() < 2 ? 1 : 2);

    if (numChannels <= 0)
        return;

    float* const channels[2] = { block.getChannelPointer (0),
                                 numChannels > 1 ? block.getChannelPointer (1) : nullptr };
    const auto numSamples = (int) block.getNumSamples();

    // Each stage runs over the whole run before the next: the stages are independent per
    // sample and channel, so this gives the same samples as going sample by sample.
    const DriveCurve drive (settings.heat, settings.heated);

    if (settings.driveOn && ! settings.postDrive)
        for (int ch = 0; ch < numChannels; ++ch)
            drive.process (channels[ch], numSamples);

    equaliser.process (channels, numChannels, numSamples, settings.activeStages);

    if (settings.driveOn && settings.postDrive)
        for (int ch = 0; ch < numChannels; ++ch)
            drive.process (channels[ch], numSamples);

    storeLevels (channels, numChannels, numSamples);
}

void GuipluginAudioProcessor::storeLevels (float* const* channels, int numChannels, int numSamples) noexcept
{
    // Working on copies keeps the envelopes in registers across the stores; each level is still
    // published once per sample, left before right.
    auto left = *followerLeft;

    if (numChannels > 1)
    {
        auto right = *followerRight;

        for (int i = 0; i < numSamples; ++i)
        {
            outputLevelLeft.store (left.process (channels[0][i]));
            outputLevelRight.store (right.process (channels[1][i]));
        }

        *followerRight = right;
    }
    else
    {
        for (int i = 0; i < numSamples; ++i)
        {
            const auto level = left.process (channels[0][i]);
            outputLevelLeft.store (level);
            outputLevelRight.store (level);
        }
    }

    *followerLeft = left;
}
