#include "engine/core/EnvelopeFollower.h"
#include "engine/core/RmsWindow.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    /** The level after a full-scale sample and then numZeros samples of silence. */
    float levelAfterSilence (EnvelopeFollower& follower, int numZeros)
    {
        auto level = follower.process (1.0f);

        for (int i = 0; i < numZeros; ++i)
            level = follower.process (0.0f);

        return level;
    }
}

TEST (EnvelopeFollower, ReleaseCoefficientIsMadeInSinglePrecision)
{
    EnvelopeFollower follower (44100.0f);

    // From silence the first step below the level shows the release coefficient itself:
    // jump to 1, then one zero takes the level to 1 - coefficient.
    follower.process (1.0f);
    const auto coefficient = 1.0f - follower.process (0.0f);

    EXPECT_EQ (coefficient, 1.0f - std::exp (-1.0f / (44100.0f * 0.1f)));
    EXPECT_NEAR (coefficient, 0.00022674f, 1.0e-8f);
}

TEST (EnvelopeFollower, AttacksAtOnceAndReleasesToOneOverEInTheReleaseTime)
{
    EnvelopeFollower follower (44100.0f);

    EXPECT_EQ (follower.process (-0.5f), 0.5f);
    EXPECT_EQ (follower.process (0.25f), 0.5f - 0.25f * (1.0f - std::exp (-1.0f / 4410.0f)));

    EnvelopeFollower decay (44100.0f);
    EXPECT_NEAR (levelAfterSilence (decay, 4410), 0.3679f, 1.0e-3f);
}

TEST (EnvelopeFollower, EqualInputTakesTheReleasePathAndStaysPut)
{
    EnvelopeFollower follower (48000.0f);
    follower.process (0.75f);
    EXPECT_EQ (follower.process (0.75f), 0.75f);
    EXPECT_EQ (follower.process (-0.75f), 0.75f);
}

TEST (EnvelopeFollower, NewSampleRateRestartsFromSilence)
{
    EnvelopeFollower follower (44100.0f);
    follower.process (0.9f);
    follower.setSampleRate (96000.0f);
    EXPECT_EQ (follower.process (0.0f), 0.0f);

    // And the release now follows the new rate: 9600 samples to 1/e.
    EXPECT_NEAR (levelAfterSilence (follower, 9600), 0.3679f, 1.0e-3f);
}

TEST (RmsWindow, OneSlotPerBlockOfTheWindow)
{
    RmsWindow window;
    window.prepare (44100.0f, 512.0f, 300); // 25.84 blocks: 25 slots

    for (int i = 0; i < 3; ++i)
        window.push (1.0f);

    EXPECT_NEAR (window.getRms(), std::sqrt (3.0f / 25.0f), 1.0e-6f);
    EXPECT_NEAR (window.getRms(), 0.3464f, 1.0e-4f);

    // The 26th value overwrites the first: 25 values of 0.5 leave RMS 0.5.
    for (int i = 0; i < 25; ++i)
        window.push (0.5f);

    EXPECT_NEAR (window.getRms(), 0.5f, 1.0e-6f);
}

TEST (RmsWindow, EmptyWindowIgnoresPushesAndReadsSilence)
{
    RmsWindow unprepared;
    unprepared.push (1.0f);
    EXPECT_EQ (unprepared.getRms(), 0.0f);

    struct Case { float sampleRate, blockSize; int milliseconds; };

    // A block longer than the window, and sizes that make no window at all (which must not
    // turn into a huge or undefined slot count).
    for (auto c : { Case { 44100.0f, 20000.0f, 300 }, Case { 44100.0f, 0.0f, 300 },
                    Case { 44100.0f, -512.0f, 300 }, Case { 44100.0f, 512.0f, -10 },
                    Case { std::nanf (""), 512.0f, 300 } })
    {
        RmsWindow window;
        window.prepare (c.sampleRate, c.blockSize, c.milliseconds);
        window.push (1.0f);
        EXPECT_EQ (window.getRms(), 0.0f);
    }
}

TEST (RmsWindow, PreparingAgainDiscardsTheValues)
{
    RmsWindow window;
    window.prepare (48000.0f, 480.0f, 100); // 10 slots
    window.push (2.0f);
    EXPECT_NEAR (window.getRms(), std::sqrt (4.0f / 10.0f), 1.0e-6f);

    window.prepare (48000.0f, 480.0f, 100);
    EXPECT_EQ (window.getRms(), 0.0f);
}
