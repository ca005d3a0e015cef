/*
 * Checks the processor's fixed surface: which bus layouts it accepts, its identity, MIDI and
 * program answers, its default buses, and that a block processed before any prepare call comes
 * back unchanged. A helper builds a layout from optional input and output sets, so the table of
 * cases can leave a side out entirely. Each test makes its own processor, so nothing carries
 * between them.
 */
#include "engine/processor/GuipluginAudioProcessor.h"

#include <gtest/gtest.h>

namespace
{
    using Set = juce::AudioChannelSet;

    // A null pointer leaves that side with no bus at all, unlike a disabled set, which adds one
    // bus with zero channels.
    juce::AudioProcessor::BusesLayout layout (const Set* in, const Set* out)
    {
        juce::AudioProcessor::BusesLayout l;

        if (in != nullptr)  l.inputBuses.add (*in);
        if (out != nullptr) l.outputBuses.add (*out);

        return l;
    }
}

TEST (Processor, AcceptsOnlyMonoToMonoAndStereoToStereo)
{
    GuipluginAudioProcessor processor;

    const auto mono = Set::mono(), stereo = Set::stereo(), surround = Set::create5point1(),
               disabled = Set::disabled(), quad = Set::quadraphonic();

    struct Case { const char* what; const Set* in; const Set* out; bool accepted; };
    const Case cases[] =
    {
        { "mono to mono",       &mono,     &mono,     true },
        { "stereo to stereo",   &stereo,   &stereo,   true },
        { "mono to stereo",     &mono,     &stereo,   false },
        { "stereo to mono",     &stereo,   &mono,     false },
        { "5.1 to 5.1",         &surround, &surround, false },
        { "quad to quad",       &quad,     &quad,     false },
        { "no input bus",       nullptr,   &stereo,   false },
        { "no output bus",      &stereo,   nullptr,   false },
        { "disabled input",     &disabled, &stereo,   false },
        { "disabled both",      &disabled, &disabled, false },
    };

    for (const auto& c : cases)
    {
        // Labels any failing expectation with the case name, so one loop covers all ten layouts
        // and still says which one failed.
        SCOPED_TRACE (c.what);
        EXPECT_EQ (processor.checkBusesLayoutSupported (layout (c.in, c.out)), c.accepted);
    }
}

TEST (Processor, IdentityAndProgramsAreFixed)
{
    GuipluginAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "Vantorv3");
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_FALSE (processor.isMidiEffect());
    EXPECT_EQ (processor.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (processor.getNumPrograms(), 1);

    // With one program, index 2 does not exist; the getter still answering 0 shows the call is
    // ignored, and the name of index 3 comes back empty rather than failing.
    processor.setCurrentProgram (2);
    EXPECT_EQ (processor.getCurrentProgram(), 0);
    EXPECT_TRUE (processor.getProgramName (3).isEmpty());
    EXPECT_EQ (processor.getBypassParameter(), nullptr);

    // getBus is dereferenced directly, so the default layout must have at least one input and one
    // output bus.
    EXPECT_EQ (processor.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (processor.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (processor.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (processor.getMainBusNumOutputChannels(), 2);
}

TEST (Processor, UnpreparedBlockIsLeftUntouched)
{
    GuipluginAudioProcessor processor;
    juce::AudioBuffer<float> buffer (2, 64);

    // Channel 0 holds 0.25 and channel 1 holds 0.5, so a swap or a copy between channels would
    // also show.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            buffer.setSample (ch, i, 0.25f * (float) (ch + 1));

    juce::MidiBuffer midi;
    // Never prepared, so no rate or block size is known; the expected result is pass-through, not
    // silence.
    processor.processBlock (buffer, midi);

    // ASSERT_EQ compares exactly and stops at the first differing sample, so even a tiny change
    // fails without 128 reports.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 64; ++i)
            ASSERT_EQ (buffer.getSample (ch, i), 0.25f * (float) (ch + 1));
}
