#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/EqualiserCascade.h"
#include "engine/LatencyDelay.h"
#include "engine/PolyphaseOversampler.h"

#include <array>
#include <atomic>
#include <memory>

class EnvelopeFollower;
class ProcessorPresetManager;

/** The plug-in's one audio processor: parameters, the processing chain, the output levels the
    meter shows, and the state the host keeps in its project.
*/
class GuipluginAudioProcessor final : public juce::AudioProcessor
{
public:
    GuipluginAudioProcessor();
    ~GuipluginAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    bool acceptsMidi() const override;
    bool producesMidi() const override;
    bool isMidiEffect() const override;
    double getTailLengthSeconds() const override;

    int getNumPrograms() override;
    int getCurrentProgram() override;
    void setCurrentProgram (int index) override;
    const juce::String getProgramName (int index) override;
    void changeProgramName (int index, const juce::String& newName) override;

    bool hasEditor() const override;
    juce::AudioProcessorEditor* createEditor() override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlock;

    /** The host's bypass: the input, delayed by the reported latency like the processed signal. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getValueTreeState();
    ProcessorPresetManager& getPresetManager();

    /** The 26 parameters in the order hosts list them. */
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

    //==============================================================================
    /** Output levels (linear, 1.0 = full scale), written per sample by the audio thread. */
    std::atomic<float> outputLevelLeft { 0.0f }, outputLevelRight { 0.0f };

    /** How many times the equaliser's coefficients have been remade: only a change of an
        equaliser value, of the oversampling factor or of the sample rate does that.
    */
    int getCoefficientUpdateCount() const noexcept { return coefficientUpdates.load (std::memory_order_relaxed); }

    /** The choice texts of "os"; the editor fills its oversampling box from these. */
    const juce::StringArray oversamplingChoices { "off", "2x", "4x", "8x" };

private:
    // Same output bits as juce::dsp::Oversampling<float> with half-band polyphase IIR filters,
    // maximum quality and integer latency, in a fraction of its time.
    using Oversampler = PolyphaseOversampler;

    /** How many bytes saving a state restored from this tree may add to it, at most. */
    static size_t savedGrowthOf (const juce::ValueTree& tree);

    enum ParameterIndex
    {
        pInputGain, pOutputGain, pMix,
        pLowFreq, pMidFreq, pHighFreq, pAirFreq,
        pLowGain, pMidGain, pHighGain, pAirGain,
        pLowQ, pMidQ, pHighQ,
        pLowCutFreq, pHeat,
        pPower, pDriveType, pPrePost, pDriveOn, pLowCutOn, pLowOn, pMidOn, pHighOn, pAirOn,
        pOversampling,
        numParameters
    };

    /** Every parameter the chain needs, read once per block. */
    struct BlockSettings
    {
        bool power, heated, driveOn, postDrive;
        EqualiserCascade::ActiveStages activeStages;
        int oversamplingIndex;
        float inputGainDb, outputGainDb, mix, heat;
        std::array<float, 12> equaliser; // in the order of coefficientCache
    };

    float readParameter (ParameterIndex index, float fallback) const noexcept;
    BlockSettings readSettings() const noexcept;
    void updateCoefficients (const BlockSettings& settings, double processingRate) noexcept;
    void processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                       const BlockSettings& settings, Oversampler* wet, Oversampler* dry) noexcept;
    void runChain (const juce::dsp::AudioBlock<float>& block, const BlockSettings& settings) noexcept;
    void storeLevels (float* const* channels, int numChannels, int numSamples) noexcept;

    // Low cut, low/mid/high peaks and air shelf for both channels.
    EqualiserCascade equaliser;

    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<ProcessorPresetManager> presetManager;

    juce::AudioBuffer<float> dryBuffer;

    std::array<std::unique_ptr<Oversampler>, 3> wetOversamplers, dryOversamplers;

    std::unique_ptr<EnvelopeFollower> followerLeft, followerRight;

    std::array<std::atomic<float>*, numParameters> rawParameters {};

    juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain;

    std::atomic<bool> isPrepared { false };

    // Holds the latest input for the host's bypass, as long as the reported latency.
    LatencyDelay bypassDelay;

    std::array<float, 12> coefficientCache;
    int cachedOversamplingIndex = -1;

    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    std::atomic<int> coefficientUpdates { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuipluginAudioProcessor)
};
