/*
 * Hosts the plug-in's parameter store, built from two spec tables plus the oversampling choice,
 * and saves and restores it as one value tree. The constructor gives every filter placeholder
 * coefficients and makes the parameter store. It then makes the preset manager that needs that
 * store, and caches pointers to each parameter's raw value for readParameter. processBlock only
 * clears extra output channels, and only once prepareToPlay has run.
 */
#include "GuipluginAudioProcessor.h"

#include "EnvelopeFollower.h"
#include "ParameterIDs.h"
#include "StateReader.h"

#include "presets/ProcessorPresetManager.h"

// Both buses start as enabled stereo; isBusesLayoutSupported also accepts mono.
GuipluginAudioProcessor::GuipluginAudioProcessor()
    : juce::AudioProcessor (BusesProperties()
                                .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                                .withOutput ("Output", juce::AudioChannelSet::stereo(), true))
{
    // Every filter gets coefficients of its own at once, so none is ever without any; the
    // first processed block replaces them.
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    // A peak or shelf with gain factor 1 has a flat response, so these placeholders leave the
    // signal as it is; the high pass still cuts below 20 Hz.
    for (auto* pair : { &lowBandFilters, &midBandFilters, &highBandFilters })
        for (auto& filter : *pair)
            filter.coefficients = Coefficients::makePeakFilter (44100.0, 20.0f, 1.0f, 1.0f);

    for (auto& filter : lowCutFilters)
        filter.coefficients = Coefficients::makeHighPass (44100.0, 20.0f);

    for (auto& filter : airShelfFilters)
        filter.coefficients = Coefficients::makeHighShelf (44100.0, 12000.0f, 1.0f, 1.0f);

    coefficientCache.fill (-1.0f);

    // No UndoManager is given, so the tree records no undo history of its own; the identifier is
    // the type of the tree that getStateInformation saves.
    valueTreeState = std::make_unique<juce::AudioProcessorValueTreeState> (*this, nullptr,
                                                                           juce::Identifier ("Vantorv3"),
                                                                           createParameterLayout());

    // Needs the parameter store: it sets the preset properties and may write the preset "Default".
    presetManager = std::make_unique<ProcessorPresetManager> (
        *this, *valueTreeState,
        juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("NH Presets/Vantorv3/"),
        ".rcp");

    // rawParameters is indexed by position in ParameterIDs::all, the same index readParameter
    // takes; an ID the layout lacks yields nullptr.
    for (int i = 0; i < numParameters; ++i)
        rawParameters[(size_t) i] = valueTreeState->getRawParameterValue (ParameterIDs::all[i]);
}

GuipluginAudioProcessor::~GuipluginAudioProcessor() = default;

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout GuipluginAudioProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    struct FloatSpec { const char* id; const char* name; float start, end, interval, skew, defaultValue; const char* label; };

    // With skew 1.8 on the gains, the knob's midpoint, 0.5, maps to -12 + 24 × 0.5^(1/1.8), about
    // 4.33, so more of the travel lies above 0.
    static constexpr FloatSpec floats[] =
    {
        { ParameterIDs::inputGain,  "Input Gain",  -12.0f,    12.0f, 0.1f,   1.8f,  0.0f,    "Knob13" },
        { ParameterIDs::outputGain, "Output Gain", -12.0f,    12.0f, 0.1f,   1.8f,  0.0f,    "Knob14" },
        { ParameterIDs::mix,        "Dry/Wet",       0.0f,   100.0f, 0.1f,   1.0f,  100.0f,  "Knob15" },
        { ParameterIDs::lowFreq,    "LBandFreq",    50.0f,   200.0f, 1.0f,   1.0f,  50.0f,   "Knob1" },
        { ParameterIDs::midFreq,    "MBandFreq",   100.0f,   820.0f, 1.0f,   1.0f,  100.0f,  "Knob2" },
        { ParameterIDs::highFreq,   "HBandFreq",   600.0f,  8000.0f, 1.0f,   1.0f,  1000.0f, "Knob3" },
        { ParameterIDs::airFreq,    "AirBandFreq", 5000.0f, 16000.0f, 1.0f,  1.0f,  8000.0f, "Knob4" },
        { ParameterIDs::lowGain,    "LBandGain",   -10.0f,    10.0f, 0.1f,   1.0f,  0.0f,    "Knob5" },
        { ParameterIDs::midGain,    "MBandGain",   -10.0f,    10.0f, 0.1f,   1.0f,  0.0f,    "Knob6" },
        { ParameterIDs::highGain,   "HBandGain",   -10.0f,    10.0f, 0.1f,   1.0f,  0.0f,    "Knob7" },
        { ParameterIDs::airGain,    "AirBandGain", -10.0f,    10.0f, 0.1f,   1.0f,  0.0f,    "Knob8" },
        { ParameterIDs::lowQ,       "LBandQ",        0.1f,     2.0f, 0.001f, 1.0f,  0.1f,    "Knob9" },
        { ParameterIDs::midQ,       "MBandQ",        0.1f,     2.0f, 0.001f, 1.0f,  0.1f,    "Knob10" },
        { ParameterIDs::highQ,      "HBandQ",        0.1f,     2.0f, 0.001f, 1.0f,  0.1f,    "Knob11" },
        { ParameterIDs::lowCutFreq, "LoFreq Cut",   30.0f,    80.0f, 1.0f,   1.0f,  30.0f,   "Knob12" },
        { ParameterIDs::heat,       "Heat",          1.0f,     2.0f, 0.01f,  1.0f,  1.0f,    "Knob16" },
    };

    // Every parameter gets version hint 0 in its ParameterID, and each table's label string
    // becomes the parameter's label.
    for (const auto& f : floats)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { f.id, 0 }, f.name,
            juce::NormalisableRange<float> (f.start, f.end, f.interval, f.skew, false),
            f.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (f.label)
                                                 .withCategory (juce::AudioProcessorParameter::genericParameter)));

    struct BoolSpec { const char* id; const char* name; bool defaultValue; const char* label; };

    // "poweR  Power" has two blanks, and "lwitcH Power" lacks its "s" while its label keeps it:
    // hosts and saved automation know the parameters by these names.
    static constexpr BoolSpec bools[] =
    {
        { ParameterIDs::power,     "poweR  Power",     true,  "poweR  Power" },
        { ParameterIDs::driveType, "driveType Power",  false, "driveType Power" },
        { ParameterIDs::prePost,   "prePost Power",    true,  "prePost Power" },
        { ParameterIDs::driveOn,   "dswitcH Power",    false, "dswitcH Power" },
        { ParameterIDs::lowCutOn,  "lcutswitcH Power", false, "lcutswitcH Power" },
        { ParameterIDs::lowOn,     "lwitcH Power",     true,  "lswitcH Power" },
        { ParameterIDs::midOn,     "mswitcH Power",    true,  "mswitcH Power" },
        { ParameterIDs::highOn,    "hswitcH Power",    true,  "hswitcH Power" },
        { ParameterIDs::airOn,     "aswitcH Power",    true,  "aswitcH Power" },
    };

    for (const auto& b : bools)
        layout.add (std::make_unique<juce::AudioParameterBool> (
            juce::ParameterID { b.id, 0 }, b.name, b.defaultValue,
            juce::AudioParameterBoolAttributes().withLabel (b.label)));

    // The default is index 0; a choice parameter's raw value is its index as a float, the number
    // StatusLineText::oversampling rounds.
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIDs::oversampling, 0 }, "OverSampling", oversamplingChoices, 0,
        juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}

//==============================================================================
const juce::String GuipluginAudioProcessor::getName() const       { return "Vantorv3"; }
bool GuipluginAudioProcessor::acceptsMidi() const                  { return false; }
bool GuipluginAudioProcessor::producesMidi() const                 { return false; }
bool GuipluginAudioProcessor::isMidiEffect() const                 { return false; }
double GuipluginAudioProcessor::getTailLengthSeconds() const       { return 0.0; }

// One unnamed program; selecting or renaming it does nothing.
int GuipluginAudioProcessor::getNumPrograms()                      { return 1; }
int GuipluginAudioProcessor::getCurrentProgram()                   { return 0; }
void GuipluginAudioProcessor::setCurrentProgram (int)              {}
const juce::String GuipluginAudioProcessor::getProgramName (int)   { return {}; }
void GuipluginAudioProcessor::changeProgramName (int, const juce::String&) {}

// Until the editor exists, hosts show their generic view of the parameters.
bool GuipluginAudioProcessor::hasEditor() const                    { return false; }
// Kept in line with hasEditor: a host that asks anyway gets no editor.
juce::AudioProcessorEditor* GuipluginAudioProcessor::createEditor() { return nullptr; }

// Mono in with mono out, or stereo in with stereo out, passes; mono in with stereo out fails the
// equality check, and a disabled output fails the first check.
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

// A relaxed load, with no ordering against other memory; a nullptr slot returns the fallback
// instead.
float GuipluginAudioProcessor::readParameter (ParameterIndex index, float fallback) const noexcept
{
    const auto* raw = rawParameters[(size_t) index];
    return raw != nullptr ? raw->load (std::memory_order_relaxed) : fallback;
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
    // Null or empty data is ignored, and the present state is kept.
    if (data == nullptr || sizeInBytes <= 0)
        return;

    auto tree = StateReader::read (data, (size_t) sizeInBytes);

    // Only a valid tree replaces the state, so bytes that StateReader cannot turn into one leave
    // every parameter as it was.
    if (tree.isValid())
        valueTreeState->replaceState (tree);
}

//==============================================================================
void GuipluginAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    // Rate and block size are ignored; preparation only sets the flag that processBlock checks.
    juce::ignoreUnused (sampleRate, samplesPerBlock);
    isPrepared = true;
}

void GuipluginAudioProcessor::releaseResources()
{
    // After release, processBlock returns at once until the next prepareToPlay.
    isPrepared = false;
}

void GuipluginAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Denormal flushing holds until the function returns, on every path out.
    juce::ScopedNoDenormals noDenormals;

    // Before preparation, the buffer is left exactly as the host passed it.
    if (! isPrepared)
        return;

    // Output channels beyond the inputs are zeroed: with 1 input and 2 outputs, channel 1 is
    // cleared. Under the layouts accepted above the two counts are equal, so nothing is cleared.
    for (auto ch = getTotalNumInputChannels(); ch < getTotalNumOutputChannels(); ++ch)
        buffer.clear (ch, 0, buffer.getNumSamples());

    // The processing chain comes next; until then the block passes through unchanged.
    juce::ignoreUnused (readParameter (pPower, 1.0f));
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    // The plug-in wrappers call this once per instance and take ownership of the returned
    // processor.
    return new GuipluginAudioProcessor();
}
