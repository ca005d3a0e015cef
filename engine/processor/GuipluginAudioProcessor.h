#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include "engine/core/EqualiserCascade.h"
#include "engine/core/EqualiserDesign.h"
#include "engine/core/LatencyDelay.h"
#include "engine/core/LatencyReporter.h"
#include "engine/core/ParameterIDs.h"
#include "engine/core/PolyphaseOversampler.h"
#include "engine/core/StateRestoreTracker.h"

#include <array>
#include <atomic>
#include <memory>
#include <optional>

class EnvelopeFollower;
class ProcessorPresetManager;

/** The plug-in's one audio processor: parameters, the processing chain, the output levels the
    meter shows, and the state the host keeps in its project.
*/
class GuipluginAudioProcessor final : public juce::AudioProcessor
{
public:
    /** Makes the processor's editor; the editor lives above the engine, so it is handed in. */
    using EditorFactory = juce::AudioProcessorEditor* (*) (GuipluginAudioProcessor&);

    /** Without an editor factory the processor has no editor (engine tests, tools); the plug-in's
        factory, createPluginFilter(), passes the real one.
    */
    explicit GuipluginAudioProcessor (EditorFactory editorFactoryToUse = nullptr);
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

    /** The host's bypass: the input, delayed by the latency like the processed signal. */
    void processBlockBypassed (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioProcessor::processBlockBypassed;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getValueTreeState();
    ProcessorPresetManager& getPresetManager();

    /** Says when a host restore or a preset load is replacing the state, and when it is over. */
    StateRestoreTracker& getStateRestoreTracker() noexcept    { return stateRestores; }

    /** Tells the host the latency of every oversampling factor that comes into force. */
    LatencyReporter& getLatencyReporter() noexcept            { return *latencyReporter; }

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

    /** The processor's slot for each parameter, which is the parameter's place in the creation
        order (ParameterIDs::all).
    */
    enum ParameterIndex
    {
        pInputGain    = ParameterIDs::indexOf (ParameterIDs::inputGain),
        pOutputGain   = ParameterIDs::indexOf (ParameterIDs::outputGain),
        pMix          = ParameterIDs::indexOf (ParameterIDs::mix),
        pLowFreq      = ParameterIDs::indexOf (ParameterIDs::lowFreq),
        pMidFreq      = ParameterIDs::indexOf (ParameterIDs::midFreq),
        pHighFreq     = ParameterIDs::indexOf (ParameterIDs::highFreq),
        pAirFreq      = ParameterIDs::indexOf (ParameterIDs::airFreq),
        pLowGain      = ParameterIDs::indexOf (ParameterIDs::lowGain),
        pMidGain      = ParameterIDs::indexOf (ParameterIDs::midGain),
        pHighGain     = ParameterIDs::indexOf (ParameterIDs::highGain),
        pAirGain      = ParameterIDs::indexOf (ParameterIDs::airGain),
        pLowQ         = ParameterIDs::indexOf (ParameterIDs::lowQ),
        pMidQ         = ParameterIDs::indexOf (ParameterIDs::midQ),
        pHighQ        = ParameterIDs::indexOf (ParameterIDs::highQ),
        pLowCutFreq   = ParameterIDs::indexOf (ParameterIDs::lowCutFreq),
        pHeat         = ParameterIDs::indexOf (ParameterIDs::heat),
        pPower        = ParameterIDs::indexOf (ParameterIDs::power),
        pDriveType    = ParameterIDs::indexOf (ParameterIDs::driveType),
        pPrePost      = ParameterIDs::indexOf (ParameterIDs::prePost),
        pDriveOn      = ParameterIDs::indexOf (ParameterIDs::driveOn),
        pLowCutOn     = ParameterIDs::indexOf (ParameterIDs::lowCutOn),
        pLowOn        = ParameterIDs::indexOf (ParameterIDs::lowOn),
        pMidOn        = ParameterIDs::indexOf (ParameterIDs::midOn),
        pHighOn       = ParameterIDs::indexOf (ParameterIDs::highOn),
        pAirOn        = ParameterIDs::indexOf (ParameterIDs::airOn),
        pOversampling = ParameterIDs::indexOf (ParameterIDs::oversampling),
        numParameters = ParameterIDs::count
    };

    /** Every parameter the chain needs, read once per block. */
    struct BlockSettings
    {
        bool power, heated, driveOn, postDrive;
        EqualiserCascade::ActiveStages activeStages;
        int oversamplingIndex;
        float inputGainDb, outputGainDb, mix, heat;
        EqualiserDesign::Values equaliser;
    };

    float readParameter (ParameterIndex index) const noexcept;

    /** How late processed audio leaves at an oversampling index, in whole samples: none for "off"
        and for an index outside the choices, which processes at the base rate.
    */
    int latencyOf (int oversamplingIndex) const noexcept;

    /** Reports the latency of the factor in force, as preparing now would. */
    void reportLatency();

    BlockSettings readSettings() const noexcept;
    void updateCoefficients (const BlockSettings& settings, double processingRate) noexcept;
    void processPiece (juce::AudioBuffer<float>& buffer, int start, int numSamples,
                       const BlockSettings& settings, Oversampler* wet, Oversampler* dry) noexcept;
    void runChain (const juce::dsp::AudioBlock<float>& block, const BlockSettings& settings) noexcept;
    void storeLevels (float* const* channels, int numChannels, int numSamples) noexcept;

    const EditorFactory editorFactory;

    // Each factor's latency, which its oversampler's filter designs fix (index 0: "off").
    const std::array<int, 4> latencies;

    // Low cut, low/mid/high peaks and air shelf for both channels.
    EqualiserCascade equaliser;

    StateRestoreTracker stateRestores;
    std::unique_ptr<juce::AudioProcessorValueTreeState> valueTreeState;
    std::unique_ptr<ProcessorPresetManager> presetManager;
    std::unique_ptr<LatencyReporter> latencyReporter;

    juce::AudioBuffer<float> dryBuffer;

    std::array<std::unique_ptr<Oversampler>, 3> wetOversamplers, dryOversamplers;

    std::unique_ptr<EnvelopeFollower> followerLeft, followerRight;

    std::array<std::atomic<float>*, numParameters> rawParameters {};

    juce::dsp::Gain<float> inputGain, outputGain, dryGain, wetGain;

    std::atomic<bool> isPrepared { false };

    // Holds the latest input for audio that skips the chain (the host's bypass, power off), as
    // long as the longest latency.
    LatencyDelay bypassDelay;

    std::optional<EqualiserDesign::Values> coefficientCache;  // none: the next block makes coefficients
    int cachedOversamplingIndex = -1;

    double preparedSampleRate = 0.0;
    int preparedBlockSize = 0;
    std::atomic<int> coefficientUpdates { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuipluginAudioProcessor)
};
