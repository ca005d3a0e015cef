/*
 * Checks the processor's parameter layout as a host reads it: count and order, ids, names, labels,
 * defaults, float ranges and the oversampling choice. Each test builds a fresh processor. The
 * first test walks getParameters(), ParameterIDs::all and the expected table side by side by
 * index, so the three lists must keep the same order. The later tests look parameters up by id
 * through the value tree state.
 */
#include "engine/core/ParameterIDs.h"
#include "engine/processor/GuipluginAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // One row per parameter, matched to the processor's list by position, not by id.
    struct Expected
    {
        const char* id;
        const char* name;
        const char* label;
        float defaultValue;      // raw value
        // This is what getDefaultValue reports in 0 to 1. For knob3 (600 to 8000, linear) a
        // default of 1000 gives 400/7400. For knob13 (-12 to 12, skew 1.8) 0 dB is halfway, and
        // 0.5 to the power 1.8 gives 0.28717459.
        float normalisedDefault;
    };

    // The 26 parameters in the order hosts list them.
    const Expected expected[] =
    {
        { "knob13", "Input Gain",  "Knob13", 0.0f,    0.28717459f },
        { "knob14", "Output Gain", "Knob14", 0.0f,    0.28717459f },
        { "knob15", "Dry/Wet",     "Knob15", 100.0f,  1.0f },
        { "knob1",  "LBandFreq",   "Knob1",  50.0f,   0.0f },
        { "knob2",  "MBandFreq",   "Knob2",  100.0f,  0.0f },
        { "knob3",  "HBandFreq",   "Knob3",  1000.0f, 400.0f / 7400.0f },
        { "knob4",  "AirBandFreq", "Knob4",  8000.0f, 3000.0f / 11000.0f },
        { "knob5",  "LBandGain",   "Knob5",  0.0f,    0.5f },
        { "knob6",  "MBandGain",   "Knob6",  0.0f,    0.5f },
        { "knob7",  "HBandGain",   "Knob7",  0.0f,    0.5f },
        { "knob8",  "AirBandGain", "Knob8",  0.0f,    0.5f },
        { "knob9",  "LBandQ",      "Knob9",  0.1f,    0.0f },
        { "knob10", "MBandQ",      "Knob10", 0.1f,    0.0f },
        { "knob11", "HBandQ",      "Knob11", 0.1f,    0.0f },
        { "knob12", "LoFreq Cut",  "Knob12", 30.0f,   0.0f },
        { "knob16", "Heat",        "Knob16", 1.0f,    0.0f },
        { "poweR power",      "poweR  Power",     "poweR  Power",     1.0f, 1.0f },
        { "driveType power",  "driveType Power",  "driveType Power",  0.0f, 0.0f },
        { "prePost power",    "prePost Power",    "prePost Power",    1.0f, 1.0f },
        { "dswitcH power",    "dswitcH Power",    "dswitcH Power",    0.0f, 0.0f },
        { "lcutswitcH power", "lcutswitcH Power", "lcutswitcH Power", 0.0f, 0.0f },
        { "lswitcH power",    "lwitcH Power",     "lswitcH Power",    1.0f, 1.0f },
        { "mswitcH power",    "mswitcH Power",    "mswitcH Power",    1.0f, 1.0f },
        { "hswitcH power",    "hswitcH Power",    "hswitcH Power",    1.0f, 1.0f },
        { "aswitcH power",    "aswitcH Power",    "aswitcH Power",    1.0f, 1.0f },
        { "os",               "OverSampling",     "Oversampling Factor", 0.0f, 0.0f },
    };
}

TEST (ParameterLayout, HostsSeeTheTwentySixParametersInOrderWithExactTexts)
{
    GuipluginAudioProcessor processor;
    const auto& params = processor.getParameters();

    // Both counts are asserted first, so the loop below never indexes past the 26 rows of
    // expected.
    ASSERT_EQ (params.size(), 26);
    ASSERT_EQ (ParameterIDs::count, 26);

    for (int i = 0; i < params.size(); ++i)
    {
        SCOPED_TRACE (expected[i].id);
        // Every parameter, float or choice, must derive from RangedAudioParameter for the range
        // calls below; a failed cast ends the test here.
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (params[i]);
        ASSERT_NE (p, nullptr);

        EXPECT_EQ (p->getParameterID(), juce::String (expected[i].id));
        EXPECT_EQ (juce::String (ParameterIDs::all[i]), juce::String (expected[i].id));
        // A maximum length of 100 compares the whole name rather than a shortened one.
        EXPECT_EQ (p->getName (100), juce::String (expected[i].name));
        EXPECT_EQ (p->getLabel(), juce::String (expected[i].label));
        EXPECT_NEAR (p->getDefaultValue(), expected[i].normalisedDefault, 1.0e-5f);
        // Turning the normalised default back through the range must give the raw default, which
        // ties the two columns of the row together.
        EXPECT_NEAR (p->convertFrom0to1 (p->getDefaultValue()), expected[i].defaultValue, 1.0e-4f);
        EXPECT_EQ (p->getVersionHint(), 0);

        // The raw value is the atomic the audio side reads; a null here means the state does not
        // know the id.
        auto* raw = processor.getValueTreeState().getRawParameterValue (expected[i].id);
        ASSERT_NE (raw, nullptr);
        EXPECT_NEAR (raw->load(), expected[i].defaultValue, 1.0e-4f);
    }
}

TEST (ParameterLayout, FloatRangesAreAsDesignedWithAsymmetricSkew)
{
    GuipluginAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    struct Range { const char* id; float start, end, interval, skew; };
    const Range ranges[] =
    {
        { "knob13", -12, 12, 0.1f, 1.8f }, { "knob14", -12, 12, 0.1f, 1.8f }, { "knob15", 0, 100, 0.1f, 1 },
        { "knob1", 50, 200, 1, 1 }, { "knob2", 100, 820, 1, 1 }, { "knob3", 600, 8000, 1, 1 },
        { "knob4", 5000, 16000, 1, 1 }, { "knob5", -10, 10, 0.1f, 1 }, { "knob6", -10, 10, 0.1f, 1 },
        { "knob7", -10, 10, 0.1f, 1 }, { "knob8", -10, 10, 0.1f, 1 }, { "knob9", 0.1f, 2, 0.001f, 1 },
        { "knob10", 0.1f, 2, 0.001f, 1 }, { "knob11", 0.1f, 2, 0.001f, 1 }, { "knob12", 30, 80, 1, 1 },
        { "knob16", 1, 2, 0.01f, 1 },
    };

    for (const auto& r : ranges)
    {
        SCOPED_TRACE (r.id);
        auto* p = dynamic_cast<juce::AudioParameterFloat*> (state.getParameter (r.id));
        ASSERT_NE (p, nullptr);
        const auto& range = p->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, r.start);
        EXPECT_FLOAT_EQ (range.end, r.end);
        EXPECT_FLOAT_EQ (range.interval, r.interval);
        EXPECT_FLOAT_EQ (range.skew, r.skew);
        // Without symmetric skew the skew runs from the start of the range, which is why 0 dB on
        // knob13 sits at 0.287 rather than at the middle.
        EXPECT_FALSE (range.symmetricSkew);
        EXPECT_EQ (p->getCategory(), juce::AudioProcessorParameter::genericParameter);
    }
}

TEST (ParameterLayout, OversamplingChoiceShowsItsTextsAndTopNormalisedValueIsEightTimes)
{
    GuipluginAudioProcessor processor;
    auto* os = dynamic_cast<juce::AudioParameterChoice*> (processor.getValueTreeState().getParameter ("os"));
    ASSERT_NE (os, nullptr);

    EXPECT_EQ (os->choices, juce::StringArray ({ "off", "2x", "4x", "8x" }));
    // The processor's own list of choice texts must match what the parameter offers.
    EXPECT_EQ (processor.oversamplingChoices, os->choices);

    // The top of the normalised range selects the last of the four choices, and the raw value
    // holds that choice's index, 3.
    os->setValueNotifyingHost (1.0f);
    EXPECT_EQ (os->getCurrentChoiceName(), "8x");
    EXPECT_FLOAT_EQ (processor.getValueTreeState().getRawParameterValue ("os")->load(), 3.0f);
}
