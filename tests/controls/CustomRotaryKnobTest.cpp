/*
 * Tests how the rotary knob paints by rendering it into a transparent 100 x 100 image and reading
 * the alpha of single pixels at chosen angles and distances from the centre. The parameterised
 * suite sends each KnobCase through setUpKnob and paintKnob, then probes the pointer, the lit arc,
 * the unlit track and the centre mark. A fixture suite then checks several things on a bipolar
 * knob: the rotary parameters, dim and bright alphas as the mouse enters, presses, leaves and
 * releases, the label, and the layout of a wide knob. Angles follow getPointOnCircumference, where
 * 0 and 2 pi point straight up.
 */
#include "controls/CustomRotaryKnob.h"
#include "tests/common/TestPictures.h"
#include "tests/controls/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace
{
    constexpr float pi = juce::MathConstants<float>::pi;
    // Twelve o'clock is 2 pi here, so the sweep runs 0.8 pi to either side of it, from 1.2 pi to
    // 2.8 pi.
    constexpr float startAngle = 1.2f * pi, centreAngle = 2.0f * pi, endAngle = 2.8f * pi;

    // A 100 x 100 knob: centre (50, 50), outer radius 50, track width 13.59, arc radius 43.20.
    constexpr float size = 100.0f;
    constexpr float trackWidth = 50.0f * 0.271822f;
    constexpr float arcRadius = 50.0f - trackWidth * 0.5f;
    // With the values above this is 43.20 - 6.80 - 0.175 * 43.20 = 28.84 pixels from the centre.
    constexpr float pointerDistance = arcRadius - 0.5f * trackWidth - 0.175f * arcRadius;   // middle of the bar

    juce::Image paintKnob (CustomRotaryKnob& knob)
    {
        // The image starts cleared to transparent, so any pixel the knob leaves untouched reads
        // alpha 0.
        juce::Image image (juce::Image::ARGB, (int) size, (int) size, true);
        juce::Graphics g (image);
        knob.paint (g);
        return image;
    }

    int alphaAt (const juce::Image& image, float angle, float distance)
    {
        const auto p = juce::Point<float> (size * 0.5f, size * 0.5f).getPointOnCircumference (distance, angle);
        // Flooring rather than rounding picks the pixel that contains the point.
        return image.getPixelAt ((int) std::floor (p.x), (int) std::floor (p.y)).getAlpha();
    }

    // Alphas (0..255) that white layers give where they cover a pixel completely.
    constexpr int over (int top, int below)    { return top + below * (255 - top) / 255; }

    struct Alphas
    {
        // Expected alphas for the unlit track, the lit arc over the track, the pointer bar, and
        // the centre mark over the track.
        int track, lit, pointer, mark;
    };

    // Worked with integer division: over (102, 20) = 102 + 20 * 153 / 255 = 114 and over (31, 20)
    // = 31 + 4480 / 255 = 48, so the track still adds to the lit arc and to the mark.
    constexpr Alphas dim { 20, over (102, 20), 102, over (31, 20) };
    // In the bright state the lit arc and the pointer are opaque, so the track under them no
    // longer counts, while the mark gives over (77, 38) = 77 + 6764 / 255 = 103.
    constexpr Alphas active { 38, 255, 255, over (77, 38) };

    struct KnobCase
    {
        const char* name;
        // Per the case names, 0, 1 and 2 are the from-start, to-end and bipolar kinds; 7 is none
        // of these and is expected to draw like 0.
        int kind;
        double minimum, maximum, skewMidPoint;   // a mid point at or below the minimum keeps it linear
        double value;
        float pointerAngle;
        // Lit span as (lower angle, higher angle); nullopt where the value sits at the arc's
        // origin, so nothing is lit.
        std::optional<std::pair<float, float>> litArc;
    };

    // The bipolar rows expect each side of zero to be scaled on its own: in -12..24, -6 is half
    // the lower side and lands at 1.6 pi, halfway from 1.2 pi to 2 pi, and 12 is half the upper
    // side at 2.4 pi. The skewed rows expect kinds 0 and 1 to follow the skew (0.25 with mid point
    // 0.25 sits at the centre) and bipolar to follow the raw value.
    const std::vector<KnobCase> knobCases {
        { "from start, minimum",        0,   0.0,  1.0, 0.0,    0.0, startAngle,  std::nullopt },
        { "from start, centre",         0,   0.0,  1.0, 0.0,    0.5, centreAngle, std::pair (startAngle, centreAngle) },
        { "from start, maximum",        0,   0.0,  1.0, 0.0,    1.0, endAngle,    std::pair (startAngle, endAngle) },
        { "to end, minimum",            1,   0.0,  1.0, 0.0,    0.0, startAngle,  std::pair (startAngle, endAngle) },
        { "to end, centre",             1,   0.0,  1.0, 0.0,    0.5, centreAngle, std::pair (centreAngle, endAngle) },
        { "to end, maximum",            1,   0.0,  1.0, 0.0,    1.0, endAngle,    std::nullopt },
        { "bipolar, minimum",           2, -24.0, 24.0, 0.0,  -24.0, startAngle,  std::pair (startAngle, centreAngle) },
        { "bipolar, centre",            2, -24.0, 24.0, 0.0,    0.0, centreAngle, std::nullopt },
        { "bipolar, maximum",           2, -24.0, 24.0, 0.0,   24.0, endAngle,    std::pair (centreAngle, endAngle) },
        { "bipolar, minus 12 of 24",    2, -24.0, 24.0, 0.0,  -12.0, 1.6f * pi,   std::pair (1.6f * pi, centreAngle) },
        { "bipolar, plus 12 of 24",     2, -24.0, 24.0, 0.0,   12.0, 2.4f * pi,   std::pair (centreAngle, 2.4f * pi) },
        { "bipolar unequal, minus 6",   2, -12.0, 24.0, 0.0,   -6.0, 1.6f * pi,   std::pair (1.6f * pi, centreAngle) },
        { "bipolar unequal, plus 12",   2, -12.0, 24.0, 0.0,   12.0, 2.4f * pi,   std::pair (centreAngle, 2.4f * pi) },
        { "bipolar from 0, middle",     2,   0.0, 10.0, 0.0,    5.0, 2.4f * pi,   std::pair (centreAngle, 2.4f * pi) },
        { "bipolar skewed follows raw", 2, -24.0, 24.0, -12.0, 12.0, 2.4f * pi,   std::pair (centreAngle, 2.4f * pi) },
        { "from start skewed",          0,   0.0,  1.0, 0.25,  0.25, centreAngle, std::pair (startAngle, centreAngle) },
        { "to end skewed",              1,   0.0,  1.0, 0.25,  0.25, centreAngle, std::pair (centreAngle, endAngle) },
        { "other kind draws like 0",    7,   0.0,  1.0, 0.0,    0.5, centreAngle, std::pair (startAngle, centreAngle) },
    };

    // Lets gtest name a failing parameter by its name instead of dumping the struct's bytes.
    void PrintTo (const KnobCase& c, std::ostream* os)
    {
        *os << c.name;
    }

    class CustomRotaryKnobProbes : public ::testing::TestWithParam<KnobCase> {};

    void setUpKnob (CustomRotaryKnob& knob, const KnobCase& c)
    {
        knob.setBounds (0, 0, (int) size, (int) size);
        knob.setRange (c.minimum, c.maximum);

        // The bipolar rows with a negative minimum pass this check with mid point 0, so they get a
        // skew too; their expected angles come from the raw value, as the bipolar skewed row
        // shows.
        if (c.skewMidPoint > c.minimum)
            knob.setSkewFactorFromMidPoint (c.skewMidPoint);

        knob.setValue (c.value, juce::dontSendNotification);
    }

    // Samples the track away from the arc's ends, where the rounded caps reach a little further.
    void expectTrackAndArc (const juce::Image& image, std::optional<std::pair<float, float>> lit,
                            bool isBipolar, const Alphas& alphas)
    {
        // In radians. A sample this close to an arc end fits neither branch below and goes
        // unchecked. The ends used here are multiples of 0.2 pi and the samples are odd multiples
        // of 0.1 pi, so each sample lies 0.31 rad from the nearest end and none is skipped.
        const auto margin = 0.25f;

        for (int k = 0; k < 8; ++k)
        {
            // These are the middles of eight equal slices of the 1.6 pi sweep: 1.3 pi, 1.5 pi and
            // so on up to 2.7 pi.
            const auto angle = startAngle + ((float) k + 0.5f) * (endAngle - startAngle) / 8.0f;
            const auto alpha = alphaAt (image, angle, arcRadius);
            SCOPED_TRACE ("angle " + std::to_string (angle / pi) + " pi");

            // Example with a lit span of (1.2 pi, 2 pi): the 1.9 pi sample is below 2 pi - 0.25
            // and must read as lit, while the 2.1 pi sample is above 2 pi + 0.25 and must read as
            // bare track.
            if (lit && angle > lit->first + margin && angle < lit->second - margin)
            {
                EXPECT_NEAR (alpha, alphas.lit, 3);
            }
            else if (! lit || angle < lit->first - margin || angle > lit->second + margin)
            {
                EXPECT_NEAR (alpha, alphas.track, 3);
            }
        }

        // The centre mark crosses the track at twelve o'clock; the arc covers it when lit there.
        if (isBipolar && ! lit)
        {
            // This is 45.92 pixels out, inside the track band that spans 36.40 to 50 from the
            // centre.
            EXPECT_NEAR (alphaAt (image, centreAngle, arcRadius + 0.2f * trackWidth), alphas.mark, 3);
        }
    }

    std::string caseName (const ::testing::TestParamInfo<KnobCase>& info)
    {
        // Only lowercase letters, digits and spaces survive, then spaces become underscores, so
        // "bipolar, minus 12 of 24" becomes "bipolar_minus_12_of_24"; capitals would be dropped,
        // and the table's names are all lowercase.
        const auto name = juce::String (info.param.name).retainCharacters ("abcdefghijklmnopqrstuvwxyz0123456789 ");
        return name.replaceCharacter (' ', '_').toStdString();
    }
}

TEST_P (CustomRotaryKnobProbes, PointerAndArc)
{
    const auto& c = GetParam();
    // The kind goes straight to the constructor, including the unlisted 7.
    CustomRotaryKnob knob (c.kind);
    setUpKnob (knob, c);
    const auto image = paintKnob (knob);
    // Builds a TestParamInfo with index 0 only to reuse caseName for the picture's file name.
    saveTestPicture (image, "knob-" + juce::String (caseName ({ c, 0 })));

    // No mouse event has reached this knob, so the dim alphas apply.
    EXPECT_NEAR (alphaAt (image, c.pointerAngle, pointerDistance), dim.pointer, 3);

    // No pointer half a radian to either side.
    for (auto offset : { -0.5f, 0.5f })
        EXPECT_EQ (alphaAt (image, c.pointerAngle + offset, pointerDistance), 0);

    // Only kind 2, the bipolar kind, has its centre mark probed.
    expectTrackAndArc (image, c.litArc, c.kind == 2, dim);

    // Outside the track and in the middle nothing is drawn.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);
    // Pixel (1, 1) is about 69 pixels from the centre, beyond the outer radius of 50; (50, 50) is
    // the centre itself, which the pointer bar at 28.84 does not reach.
    EXPECT_EQ (image.getPixelAt (50, 50).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (Kinds, CustomRotaryKnobProbes, ::testing::ValuesIn (knobCases), caseName);

namespace
{
    class CustomRotaryKnobTest : public ::testing::Test
    {
    protected:
        CustomRotaryKnobTest()
        {
            knob.setBounds (0, 0, (int) size, (int) size);
            // A range of -24..24 with value 0 puts the pointer at twelve o'clock with nothing lit.
            knob.setRange (-24.0, 24.0);
            knob.setValue (0.0);
            knob.setLabel ("I");
        }

        // The label is the brightest thing in the knob's middle.
        static int labelAlpha (const juce::Image& image)
        {
            return brightestAlpha (image, { 35, 35, 30, 30 });
        }

        void expectAlphas (const Alphas& alphas, int label)
        {
            const auto image = paintKnob (knob);
            saveTestPicture (image, "knob-label-" + juce::String (label));
            // The only caller sets the value to 12, half of the upper side, which lights 2 pi to
            // 2.4 pi and puts the pointer at 2.4 pi.
            expectTrackAndArc (image, std::pair (centreAngle, 2.4f * pi), false, alphas);
            EXPECT_NEAR (alphaAt (image, 2.4f * pi, pointerDistance), alphas.pointer, 3);
            EXPECT_NEAR (labelAlpha (image), label, 4);
        }

        // The hover test adds the knob to this parent to make it visible.
        juce::Component parent;
        CustomRotaryKnob knob { CustomRotaryKnob::bipolar };
    };
}

TEST_F (CustomRotaryKnobTest, StartsWithTheSweepAroundTwelveOClock)
{
    const auto rotary = knob.getRotaryParameters();
    // These are 1.2 pi and 2.8 pi, matching startAngle and endAngle.
    EXPECT_FLOAT_EQ (rotary.startAngleRadians, 3.7699115f);
    EXPECT_FLOAT_EQ (rotary.endAngleRadians, 8.796459f);
    EXPECT_TRUE (rotary.stopAtEnd);
    EXPECT_EQ (knob.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
    EXPECT_EQ (knob.getTextBoxPosition(), juce::Slider::NoTextBox);
}

TEST_F (CustomRotaryKnobTest, DimWhenIdleBrightWhenHoveredOrHeld)
{
    knob.setValue (12.0);
    parent.addAndMakeVisible (knob);

    // Each SCOPED_TRACE stays active to the end of the test, so a failure lists every stage
    // reached so far, the latest last.
    SCOPED_TRACE ("idle");
    expectAlphas (dim, 71);

    knob.mouseEnter (syntheticMouseEvent (knob));
    SCOPED_TRACE ("hovered");
    expectAlphas (active, 179);

    // Leaving with the button held: the bubble goes at once, the knob stays bright until release.
    knob.mouseDown (syntheticMouseEvent (knob));
    // mouseDown comes before mouseExit, so the knob is held as the pointer leaves.
    knob.mouseExit (syntheticMouseEvent (knob));
    EXPECT_EQ (knob.getPopup().getParentComponent(), nullptr);
    SCOPED_TRACE ("held outside");
    expectAlphas (active, 179);

    // Releasing outside the knob returns it to the dim alphas.
    knob.mouseUp (syntheticMouseEvent (knob));
    SCOPED_TRACE ("released");
    expectAlphas (dim, 71);
}

TEST_F (CustomRotaryKnobTest, CentreMarkAlphasAtZero)
{
    auto image = paintKnob (knob);
    // At the centre value nothing is lit, so the mark is exposed on the track.
    EXPECT_NEAR (alphaAt (image, centreAngle, arcRadius + 0.2f * trackWidth), dim.mark, 3);

    knob.mouseEnter (syntheticMouseEvent (knob));
    image = paintKnob (knob);
    EXPECT_NEAR (alphaAt (image, centreAngle, arcRadius + 0.2f * trackWidth), active.mark, 3);
    knob.mouseExit (syntheticMouseEvent (knob));
}

TEST_F (CustomRotaryKnobTest, EmptyLabelDrawsNoText)
{
    knob.setLabel ({});
    // Zero means nothing at all is drawn in the middle box, not just no label.
    EXPECT_EQ (labelAlpha (paintKnob (knob)), 0);
}

TEST_F (CustomRotaryKnobTest, WideKnobTakesItsRadiusFromItsHeightAndStaysCentred)
{
    knob.setBounds (0, 0, 200, 100);
    // The value 24 is the maximum, so the pointer sits at endAngle.
    knob.setValue (24.0);

    juce::Image image (juce::Image::ARGB, 200, 100, true);
    {
        juce::Graphics g (image);
        knob.paint (g);
    }

    // Centre (100, 50), radius 50: the track reaches from x 50 to x 150 and no further.
    EXPECT_GT (image.getPixelAt (52, 50).getAlpha(), 0);
    // Pixel x 52 is 48 left of the centre, inside the track band of 36.40 to 50; x 48 and x 152
    // are 52 away, just outside it.
    EXPECT_EQ (image.getPixelAt (48, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (152, 50).getAlpha(), 0);

    const auto tip = juce::Point<float> (100.0f, 50.0f).getPointOnCircumference (pointerDistance, endAngle);
    // A plain cast truncates, which equals flooring here because the coordinates are positive.
    EXPECT_NEAR (image.getPixelAt ((int) tip.x, (int) tip.y).getAlpha(), dim.pointer, 3);
}
