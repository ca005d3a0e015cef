#include "controls/TopBarMeter.h"
#include "engine/processor/GuipluginAudioProcessor.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
    struct Tick
    {
        float left, right;
        float shownLeft, shownRight, peakLeft, peakRight;
        int holdLeft, holdRight;
    };

    class TopBarMeterTest : public ::testing::Test
    {
    protected:
        void tick (float left, float right)
        {
            processor.outputLevelLeft = left;
            processor.outputLevelRight = right;
            meter.timerCallback();
        }

        void expectTicks (const std::vector<Tick>& ticks)
        {
            for (size_t i = 0; i < ticks.size(); ++i)
            {
                const auto& t = ticks[i];
                tick (t.left, t.right);
                SCOPED_TRACE ("tick " + std::to_string (i));
                EXPECT_FLOAT_EQ (meter.getShownLevel (0), t.shownLeft);
                EXPECT_FLOAT_EQ (meter.getShownLevel (1), t.shownRight);
                EXPECT_FLOAT_EQ (meter.getPeakLevel (0), t.peakLeft);
                EXPECT_FLOAT_EQ (meter.getPeakLevel (1), t.peakRight);
                EXPECT_EQ (meter.getHoldTicks (0), t.holdLeft);
                EXPECT_EQ (meter.getHoldTicks (1), t.holdRight);
            }
        }

        juce::Image paintAt180x74()
        {
            meter.setBounds (0, 0, 180, 74);
            juce::Image image (juce::Image::ARGB, 180, 74, true);
            juce::Graphics g (image);
            meter.paint (g);
            return image;
        }

        GuipluginAudioProcessor processor;
        TopBarMeter meter { processor };
    };

    // Pixel colours, in the meter's own 180 x 74 picture.
    const juce::Colour strip (0xff111111);
    const juce::Colour bar (0xffdbdbdb);   // white at 0.85 over the strip
    const juce::Colour marker (0xffffffff);

    void expectColour (const juce::Image& image, int x, int y, juce::Colour expected)
    {
        const auto actual = image.getPixelAt (x, y);
        SCOPED_TRACE ("pixel " + std::to_string (x) + ", " + std::to_string (y) + " is "
                      + actual.toDisplayString (true).toStdString());
        EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), 2);
        EXPECT_NEAR (actual.getRed(), expected.getRed(), 2);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 2);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 2);
    }

    void expectTransparent (const juce::Image& image, int x, int y)
    {
        EXPECT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "pixel " << x << ", " << y;
    }
}

TEST_F (TopBarMeterTest, StartsEmpty)
{
    for (int channel : { 0, 1 })
    {
        EXPECT_EQ (meter.getShownLevel (channel), 0.0f);
        EXPECT_EQ (meter.getPeakLevel (channel), 0.0f);
        EXPECT_EQ (meter.getHoldTicks (channel), 0);
    }

    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 33);
}

TEST_F (TopBarMeterTest, RiseHoldAndFall)
{
    const auto h1 = 0.8f * 0.97f;
    const auto h2 = h1 * 0.97f;

    std::vector<Tick> ticks {
        // A rise shows at once on bar and peak and starts the hold.
        { 0.5f, 0.25f,   0.5f, 0.25f,   0.5f, 0.25f,   20, 20 },
        // A higher level rises again and restarts the hold; a lower one makes the bar fall.
        { 0.8f, 0.1f,    0.8f, 0.2125f, 0.8f, 0.25f,   20, 19 },
    };

    // Silence: the bar falls by x0.85 per tick, the peak holds for 20 ticks, then falls by x0.97.
    auto shownLeft = 0.8f, shownRight = 0.2125f;
    for (int i = 1; i <= 20; ++i)
    {
        shownLeft *= 0.85f;
        shownRight *= 0.85f;
        ticks.push_back ({ 0.0f, 0.0f, shownLeft, shownRight, 0.8f, i <= 19 ? 0.25f : 0.25f * 0.97f,
                           20 - i, juce::jmax (0, 19 - i) });
    }

    shownLeft *= 0.85f;
    shownRight *= 0.85f;
    ticks.push_back ({ 0.0f, 0.0f, shownLeft, shownRight, h1, 0.25f * 0.97f * 0.97f, 0, 0 });
    shownLeft *= 0.85f;
    shownRight *= 0.85f;
    ticks.push_back ({ 0.0f, 0.0f, shownLeft, shownRight, h2, 0.25f * 0.97f * 0.97f * 0.97f, 0, 0 });

    // A level above the falling peak (0.7527) restarts the hold at 20.
    ticks.push_back ({ 0.76f, 0.0f, 0.76f, shownRight * 0.85f, 0.76f, 0.25f * 0.97f * 0.97f * 0.97f * 0.97f, 20, 0 });

    expectTicks (ticks);
}

TEST_F (TopBarMeterTest, SteadyLevelAlternatesAndPeakDipsEvery21Ticks)
{
    const auto level = 0.6f;

    for (int i = 0; i < 66; ++i)
    {
        tick (level, level);
        SCOPED_TRACE ("tick " + std::to_string (i));

        // The bar falls whenever the level is not above it, then rises back on the next tick.
        EXPECT_FLOAT_EQ (meter.getShownLevel (0), i % 2 == 0 ? level : level * 0.85f);

        // The marker stands at L for 21 ticks, dips to 0.97 L for one tick, and returns.
        const auto dips = i % 22 == 21;
        EXPECT_FLOAT_EQ (meter.getPeakLevel (0), dips ? level * 0.97f : level);
        EXPECT_EQ (meter.getHoldTicks (0), dips ? 0 : 20 - i % 22);
        EXPECT_FLOAT_EQ (meter.getPeakLevel (1), meter.getPeakLevel (0));
    }
}

TEST_F (TopBarMeterTest, LevelsOutsideTheScaleAreKeptAsTheyCome)
{
    expectTicks ({
        // Above full scale: stored as is; the picture clamps it.
        { 1.5f, -0.5f,   1.5f, 0.0f,    1.5f, 0.0f,   20, 0 },
        // Negative levels never rise above anything, so they only let the bars fall.
        { -0.5f, -0.5f,  1.275f, 0.0f,  1.5f, 0.0f,   19, 0 },
    });
}

TEST_F (TopBarMeterTest, EmptyMeterDrawsOnlyTheTwoStrips)
{
    const auto image = paintAt180x74();

    // Strips (0, 23, 180, 12) and (0, 39, 180, 12); everything else stays transparent.
    for (int y : { 23, 28, 34, 39, 44, 50 })
        for (int x : { 3, 90, 176 })
            expectColour (image, x, y, strip);

    for (int y : { 0, 22, 35, 38, 51, 73 })
        expectTransparent (image, 90, y);

    expectColour (image, 0, 28, strip);
    expectColour (image, 179, 44, strip);
}

TEST_F (TopBarMeterTest, BarsAndMarkersAtTheirRowsAndLengths)
{
    tick (1.0f, 0.5f);
    const auto image = paintAt180x74();
    saveTestPicture (image, "meter-full-and-half", 4);

    // Probes along one row: which colour stands at which x.
    struct Row
    {
        int y;
        std::vector<std::pair<int, juce::Colour>> probes;
    };

    const std::vector<Row> rows {
        // Left bar: rows 24 to 33, full length 178 from x 1, marker at its end (177.5 to 179.5).
        { 23, { { 100, strip } } },
        { 24, { { 4, bar }, { 100, bar }, { 176, bar }, { 178, marker } } },
        { 29, { { 4, bar }, { 100, bar }, { 176, bar }, { 178, marker } } },
        { 33, { { 4, bar }, { 100, bar }, { 176, bar }, { 178, marker } } },
        { 34, { { 100, strip } } },
        // Right bar: rows 40 to 49, 89 pixels long, marker at 88.5 to 90.5.
        { 39, { { 50, strip } } },
        { 40, { { 50, bar }, { 87, bar }, { 89, marker }, { 92, strip } } },
        { 45, { { 50, bar }, { 87, bar }, { 89, marker }, { 92, strip } } },
        { 49, { { 50, bar }, { 87, bar }, { 89, marker }, { 92, strip } } },
        { 50, { { 50, strip } } },
    };

    for (const auto& row : rows)
        for (const auto& [x, colour] : row.probes)
            expectColour (image, x, row.y, colour);
}

TEST_F (TopBarMeterTest, PictureClampsLevelsAboveFullScale)
{
    tick (4.0f, 1.0f);
    const auto image = paintAt180x74();

    for (int x : { 2, 100, 176, 178, 179 })
        EXPECT_EQ (image.getPixelAt (x, 29), image.getPixelAt (x, 45)) << "x " << x;
}

TEST_F (TopBarMeterTest, MarkerWithinTwoPixelsOfTheStartIsNotDrawn)
{
    tick (0.01f, 0.02f);   // offsets 1.78 and 3.56 pixels
    const auto image = paintAt180x74();

    EXPECT_LT (image.getPixelAt (2, 29).getRed(), 0xf0);
    expectColour (image, 4, 45, marker);
}

TEST_F (TopBarMeterTest, BarShrinksTowardsSilence)
{
    tick (1.0f, 1.0f);

    for (int i = 0; i < 200; ++i)
        tick (0.0f, 0.0f);

    // After 200 ticks both the bar (x0.85 each) and the marker (held 20, then x0.97 each) are
    // below two pixels of the 178.
    const auto image = paintAt180x74();
    EXPECT_EQ (image.getPixelAt (3, 29), strip);
    EXPECT_EQ (image.getPixelAt (3, 45), strip);
}
