/*
 * Builds the 26 parameters from two constant tables of floats and switches plus the oversampling
 * choice, in the order of ParameterIDs::all. A compile-time check makes each row's place in its
 * table match that order, so defaultValue() can answer by index from the same rows the parameters
 * were made from. Call create() once for the parameter store; defaultValue() needs no setup.
 */
#include "engine/core/ParameterLayout.h"

#include "engine/core/ParameterIDs.h"

namespace
{
    // start, end, interval and skew go straight into a NormalisableRange; a skew above 1 gives the
    // upper values finer control, so for the gains (skew 1.8) the knob's midpoint, 0.5, maps to
    // about -12 + 24 * 0.5^(1/1.8), near +4.3 dB.
    struct FloatSpec { const char* id; const char* name; float start, end, interval, skew, defaultValue; const char* label; };

    // Row i must be the parameter at place i in ParameterIDs::all; defaultValue() indexes this
    // table directly.
    constexpr FloatSpec floats[] =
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

    // The label is passed to the host as the parameter's label, apart from its name.
    struct BoolSpec { const char* id; const char* name; bool defaultValue; const char* label; };

    // "poweR  Power" has two blanks, and "lwitcH Power" lacks its "s" while its label keeps it:
    // hosts and saved automation know the parameters by these names.
    constexpr BoolSpec bools[] =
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

    constexpr int numFloats = (int) std::size (floats);
    constexpr int numBools = (int) std::size (bools);
    // Also the value defaultValue() returns for any index past the switches.
    constexpr int oversamplingDefault = 0;  // "off"

    // The floats, then the switches, then "os": the creation order, so a row's place is its index.
    constexpr bool rowsInCreationOrder()
    {
        // indexOf throws for an unknown ID, which in a constant expression makes the static_assert
        // below fail to compile rather than return false.
        for (int i = 0; i < numFloats; ++i)
            if (ParameterIDs::indexOf (floats[i].id) != i)
                return false;

        for (int i = 0; i < numBools; ++i)
            if (ParameterIDs::indexOf (bools[i].id) != numFloats + i)
                return false;

        // The count test also catches an ID added to ParameterIDs::all without a row here.
        return ParameterIDs::indexOf (ParameterIDs::oversampling) == numFloats + numBools
            && ParameterIDs::count == numFloats + numBools + 1;
    }

    // Reordering either table, or ParameterIDs::all, without the other stops the build here.
    static_assert (rowsInCreationOrder());
}

juce::AudioProcessorValueTreeState::ParameterLayout ParameterLayout::create (const juce::StringArray& oversamplingChoices)
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    // Every parameter is created with version 0 in its ParameterID, and symmetric skew off, so the
    // skew is measured from the range's start.
    for (const auto& f : floats)
        layout.add (std::make_unique<juce::AudioParameterFloat> (
            juce::ParameterID { f.id, 0 }, f.name,
            juce::NormalisableRange<float> (f.start, f.end, f.interval, f.skew, false),
            f.defaultValue,
            juce::AudioParameterFloatAttributes().withLabel (f.label)
                                                 .withCategory (juce::AudioProcessorParameter::genericParameter)));

    for (const auto& b : bools)
        layout.add (std::make_unique<juce::AudioParameterBool> (
            juce::ParameterID { b.id, 0 }, b.name, b.defaultValue,
            juce::AudioParameterBoolAttributes().withLabel (b.label)));

    // The default is a choice index, so the first text in oversamplingChoices is the one selected
    // at start.
    layout.add (std::make_unique<juce::AudioParameterChoice> (
        juce::ParameterID { ParameterIDs::oversampling, 0 }, "OverSampling", oversamplingChoices, oversamplingDefault,
        juce::AudioParameterChoiceAttributes().withLabel ("Oversampling Factor")));

    return layout;
}

float ParameterLayout::defaultValue (int index) noexcept
{
    // A float's default is in its own units, e.g. index 2 (mix) gives 100.
    if (index >= 0 && index < numFloats)
        return floats[index].defaultValue;

    // Switch defaults become 0 or 1: index 16, the first switch (power), gives 1.
    if (index >= numFloats && index < numFloats + numBools)
        return bools[index - numFloats].defaultValue ? 1.0f : 0.0f;

    // Anything else, negative indices included, falls through to the oversampling default.
    return (float) oversamplingDefault;
}
