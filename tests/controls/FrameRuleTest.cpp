/*
 * Checks that each film-strip drawer turns a value into the frame index the table expects,
 * covering rounding, clamping, NaN, empty ranges, missing images and strips whose height is not a
 * whole number of frames. codedStrip writes each frame's index into its red channel. draw builds
 * the drawer a Case names and paints it onto a 16 x 12 canvas, and frameShown reads the centre
 * pixel back as a frame index or one of two sentinels. Two further tests check that
 * CustomLookAndFeelKn draws at the component origin and that FilmStrip never shows leftover rows.
 */
#include "controls/CustomLookAndFeelBI.h"
#include "controls/CustomLookAndFeelKn.h"
#include "controls/CustomLookAndFeelREV.h"
#include "controls/FilmStrip.h"
#include "controls/FilmStripComponent.h"
#include "controls/FilmStripDisplay.h"
#include "controls/FilmStripLookAndFeel.h"
#include "tests/common/AssertionsFailTests.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{
    // A strip whose frame k is filled with red = k, green = 200, so the frame that was drawn can be
    // read back from any pixel; rows below the last whole frame are magenta.
    juce::Image codedStrip (int frames, int frameHeight, int leftoverRows = 0)
    {
        // The height is whole frames plus leftover rows; 5 frames of 0 rows plus 3 leftover gives
        // 3 rows, all magenta.
        juce::Image strip (juce::Image::ARGB, 4, juce::jmax (1, frames * frameHeight + leftoverRows), true);
        juce::Graphics g (strip);
        // Magenta goes first, so any row that no frame overwrites keeps green 0 and reads as
        // leftoverShown.
        g.fillAll (juce::Colours::magenta);

        for (int k = 0; k < frames; ++k)
        {
            // Red holds k as a uint8, which codes at most 256 frames; the largest strip used has
            // 130. Frame 0 is (0, 200, 0) and opaque, so it is not confused with nothing drawn.
            g.setColour (juce::Colour ((juce::uint8) k, 200, 0));
            g.fillRect (0, k * frameHeight, 4, frameHeight);
        }

        return strip;
    }

    // The sentinels are negative, so they can never clash with a frame index.
    constexpr int nothingDrawn = -1;
    constexpr int leftoverShown = -2;

    int frameShown (const juce::Image& canvas)
    {
        // Only the centre pixel, (8, 6) on the 16 x 12 canvas, is read.
        const auto c = canvas.getPixelAt (canvas.getWidth() / 2, canvas.getHeight() / 2);

        // The canvas starts transparent, so alpha 0 means nothing was painted there.
        if (c.getAlpha() == 0)
            return nothingDrawn;

        return c.getGreen() == 200 ? (int) c.getRed() : leftoverShown;
    }

    enum class Drawer { strip, rotaryLook, linearLook, display, levelStrip, bipolarKnob, reverseKnob, knob };

    const char* nameOf (Drawer d)
    {
        switch (d)
        {
            case Drawer::strip:       return "FilmStrip";
            case Drawer::rotaryLook:  return "FilmStripLookAndFeel, rotary";
            case Drawer::linearLook:  return "FilmStripLookAndFeel, linear";
            case Drawer::display:     return "FilmStripDisplay";
            case Drawer::levelStrip:  return "FilmStripComponent";
            case Drawer::bipolarKnob: return "CustomLookAndFeelBI";
            case Drawer::reverseKnob: return "CustomLookAndFeelREV";
            case Drawer::knob:        return "CustomLookAndFeelKn";
        }

        return "";
    }

    struct Case
    {
        const char* what;
        Drawer drawer;
        int frames;         // 0: no strip at all
        int frameHeight;
        int leftoverRows;
        double value;       // a proportion, a slider value, a display value or a level
        double min, max, skew;
        // The frame index the drawer should show, or nothingDrawn.
        int expected;
    };

    constexpr double inf = std::numeric_limits<double>::infinity();

    template <typename Look>
    void paintSlider (Look& look, juce::Slider::SliderStyle style, const Case& c, juce::Graphics& g, juce::Rectangle<int> area)
    {
        // JUCE asserts that a slider's range is not empty; the empty-range cases are, on purpose.
        std::optional<AssertionsFailTests::Expected> emptyRange;

        // An empty range means min at or above max, as in the 5..5 rows. The expectations are
        // engaged only then and last until the function returns, covering setRange through the
        // paint.
        if (c.min >= c.max)
            emptyRange.emplace (std::initializer_list<const char*> { "juce_NormalisableRange.h", "juce_Slider.cpp" });

        juce::Slider slider (style, juce::Slider::NoTextBox);
        // Interval 0 keeps the value continuous, so 0.001 is not snapped.
        slider.setRange (c.min, c.max, 0.0);
        // The 0.5 skew rows expect the drawers to ignore this: with the skew, 25 of 0..100 would
        // sit at proportion 0.25^0.5 = 0.5 and frame 30 of 60, yet frame 15, from the raw 0.25, is
        // expected.
        slider.setSkewFactor (c.skew);
        slider.setValue (c.value, juce::dontSendNotification);
        slider.setLookAndFeel (&look);
        slider.setBounds (area);
        slider.paintEntireComponent (g, false);
        // Detached before the slider and the look go out of scope.
        slider.setLookAndFeel (nullptr);
    }

    template <typename KnobLook>
    void paintKnob (const Case& c, const juce::Image& strip, juce::Graphics& g, juce::Rectangle<int> area)
    {
        KnobLook look;
        // Assigned after construction, so a null strip reaches the look in the undecodable-image
        // rows.
        look.knobImage = strip;
        paintSlider (look, juce::Slider::RotaryVerticalDrag, c, g, area);
    }

    int draw (const Case& c)
    {
        // With frames 0 a null Image is passed instead of a coded strip.
        const auto strip = c.frames == 0 ? juce::Image() : codedStrip (c.frames, c.frameHeight, c.leftoverRows);
        const juce::Rectangle<int> area (0, 0, 16, 12);
        juce::Image canvas (juce::Image::ARGB, area.getWidth(), area.getHeight(), true);
        juce::Graphics g (canvas);

        switch (c.drawer)
        {
            case Drawer::strip:
            {
                FilmStrip filmStrip;
                filmStrip.setImage (strip, c.frames);
                // For FilmStrip the value is a proportion; a NaN stays NaN through the cast, and
                // the table expects frame 0 for it.
                filmStrip.drawFrameAt ((float) c.value, g, area);
                break;
            }

            case Drawer::rotaryLook:
            case Drawer::linearLook:
            {
                FilmStripLookAndFeel look;
                // The frame count goes to the look's own FilmStrip, and the slider supplies the
                // value.
                look.filmStrip.setImage (strip, c.frames);
                paintSlider (look, c.drawer == Drawer::rotaryLook ? juce::Slider::RotaryVerticalDrag : juce::Slider::LinearHorizontal,
                             c, g, area);
                break;
            }

            case Drawer::display:
            {
                FilmStripDisplay display (strip, c.frames);
                // The range is min to max with interval 0 and skew 1, so 1.5 of 1..2 is proportion
                // 0.5, which is 9.5 of 19 steps, and the table expects frame 10.
                display.range = { (float) c.min, (float) c.max, 0.0f, 1.0f };

                if (! std::isnan (c.value))     // NaN here: a value never referred to a source
                    display.value = c.value;

                display.setBounds (area);
                display.paintEntireComponent (g, false);
                break;
            }

            case Drawer::levelStrip:
            {
                const auto level = (float) c.value;
                // The meter holds a pointer to level, which lives until the end of this block,
                // past the paint.
                FilmStripComponent meter (&level, 1.0f);

                // With no strip the image is never set, which is the "no strip draws nothing" row.
                if (c.frames > 0)
                    meter.setImage (strip, c.frames);

                meter.setBounds (area);
                meter.paintEntireComponent (g, false);
                break;
            }

            case Drawer::bipolarKnob: paintKnob<CustomLookAndFeelBI> (c, strip, g, area); break;
            case Drawer::reverseKnob: paintKnob<CustomLookAndFeelREV> (c, strip, g, area); break;
            case Drawer::knob:        paintKnob<CustomLookAndFeelKn> (c, strip, g, area); break;
        }

        return frameShown (canvas);
    }
}

TEST (FrameRule, EveryFilmStripDrawerPicksTheRightFrame)
{
    const auto none = nothingDrawn;
    // For display rows NaN leaves the value unset; elsewhere it is a plain input.
    const auto nan = std::numeric_limits<double>::quiet_NaN();
    using D = Drawer;

    // For FilmStrip, both looks, the display and the level strip, the rows expect the proportion
    // times (frames - 1) rounded half to even: 0.5 of 60 gives 29.5 and frame 30, 0.125 of 5 gives
    // 0.5 and frame 0. Out-of-range values and infinities clamp to the ends. The bipolar knob
    // expects 64 at the minimum, 0 at the centre and 128 at the maximum of 130 frames. The other
    // two knobs expect 58 at the maximum of 60, with 0.25 (14.5 of 58) shown as 15 and 0.001 as 1.
    const Case cases[] =
    {
        // what                                drawer          frames rows extra value    min  max  skew  frame
        { "minimum",                           D::strip,           60, 3, 0,  0.0,     0,   1,   1,      0 },
        { "maximum",                           D::strip,           60, 3, 0,  1.0,     0,   1,   1,     59 },
        { "half rounds 29.5 to 30",            D::strip,           60, 3, 0,  0.5,     0,   1,   1,     30 },
        { "quarter: 14.75 to 15",              D::strip,           60, 3, 0,  0.25,    0,   1,   1,     15 },
        { "0.5 goes to even 0",                D::strip,            5, 3, 0,  0.125,   0,   1,   1,      0 },
        { "1.5 goes to even 2",                D::strip,            5, 3, 0,  0.375,   0,   1,   1,      2 },
        { "2.5 goes to even 2",                D::strip,            5, 3, 0,  0.625,   0,   1,   1,      2 },
        { "below range clamps",                D::strip,           60, 3, 0, -0.5,     0,   1,   1,      0 },
        { "above range clamps",                D::strip,           60, 3, 0,  1.7,     0,   1,   1,     59 },
        { "far above range clamps",            D::strip,           60, 3, 0,  1.0e12,  0,   1,   1,     59 },
        { "infinity clamps",                   D::strip,           60, 3, 0,  inf,     0,   1,   1,     59 },
        { "minus infinity clamps",             D::strip,           60, 3, 0, -inf,     0,   1,   1,      0 },
        { "NaN shows the first frame",         D::strip,           60, 3, 0,  nan,     0,   1,   1,      0 },
        { "no strip draws nothing",            D::strip,            0, 3, 0,  0.5,     0,   1,   1,   none },
        { "truncated frames, last",            D::strip,            5, 10, 3, 1.0,     0,   1,   1,      4 },
        { "strip lower than its frames",       D::strip,            5, 0, 3,  1.0,     0,   1,   1,   none },

        { "minimum",                           D::rotaryLook,      60, 3, 0,  0.0,     0,   1,   1,      0 },
        { "maximum",                           D::rotaryLook,      60, 3, 0,  1.0,     0,   1,   1,     59 },
        { "half rounds 29.5 to 30",            D::rotaryLook,      60, 3, 0,  0.5,     0,   1,   1,     30 },
        { "quarter: 14.75 to 15",              D::rotaryLook,      60, 3, 0,  0.25,    0,   1,   1,     15 },
        { "1.5 goes to even 2",                D::rotaryLook,       5, 3, 0,  0.375,   0,   1,   1,      2 },
        { "skew ignored: 25 of 0..100",        D::rotaryLook,      60, 3, 0,  25.0,    0, 100, 0.5,     15 },
        { "no strip draws nothing",            D::rotaryLook,       0, 3, 0,  0.5,     0,   1,   1,   none },
        { "truncated frames, last",            D::rotaryLook,       5, 10, 3, 1.0,     0,   1,   1,      4 },
        { "empty range shows the first",       D::rotaryLook,      60, 3, 0,  5.0,     5,   5,   1,      0 },
        { "half rounds 29.5 to 30",            D::linearLook,      60, 3, 0,  0.5,     0,   1,   1,     30 },
        { "skew ignored: 25 of 0..100",        D::linearLook,      60, 3, 0,  25.0,    0, 100, 0.5,     15 },
        { "no strip draws nothing",            D::linearLook,       0, 3, 0,  0.5,     0,   1,   1,   none },

        { "drive 1.0 of 1..2",                 D::display,         20, 3, 0,  1.0,     1,   2,   1,      0 },
        { "drive 2.0 of 1..2",                 D::display,         20, 3, 0,  2.0,     1,   2,   1,     19 },
        { "drive 1.5: 9.5 goes to even 10",    D::display,         20, 3, 0,  1.5,     1,   2,   1,     10 },
        { "quarter: 14.75 to 15",              D::display,         60, 3, 0,  0.25,    0,   1,   1,     15 },
        { "unset value reads 0, clamps",       D::display,         20, 3, 0,  nan,     1,   2,   1,      0 },
        { "above range clamps",                D::display,         20, 3, 0,  3.0,     1,   2,   1,     19 },
        { "below range clamps",                D::display,         20, 3, 0,  0.0,     1,   2,   1,      0 },
        { "truncated frames, last",            D::display,          5, 10, 3, 1.0,     0,   1,   1,      4 },
        { "no strip draws nothing",            D::display,          0, 3, 0,  0.5,     0,   1,   1,   none },

        { "half rounds 29.5 to 30",            D::levelStrip,      60, 3, 0,  0.5,     0,   1,   1,     30 },
        { "2.0 shows the last frame",          D::levelStrip,      60, 3, 0,  2.0,     0,   1,   1,     59 },
        { "-0.5 shows the first frame",        D::levelStrip,      60, 3, 0, -0.5,     0,   1,   1,      0 },
        { "runaway level shows the last",      D::levelStrip,      60, 3, 0,  inf,     0,   1,   1,     59 },
        { "no strip draws nothing",            D::levelStrip,       0, 3, 0,  0.5,     0,   1,   1,   none },

        { "minimum",                           D::bipolarKnob,    130, 2, 0,  0.0,     0,   1,   1,     64 },
        { "centre",                            D::bipolarKnob,    130, 2, 0,  0.5,     0,   1,   1,      0 },
        { "maximum",                           D::bipolarKnob,    130, 2, 0,  1.0,     0,   1,   1,    128 },
        { "just above the minimum",            D::bipolarKnob,    130, 2, 0,  0.001,   0,   1,   1,     63 },
        { "just above the centre",             D::bipolarKnob,    130, 2, 0,  0.501,   0,   1,   1,     65 },
        { "quarter",                           D::bipolarKnob,    130, 2, 0,  0.25,    0,   1,   1,     32 },
        { "three quarters",                    D::bipolarKnob,    130, 2, 0,  0.75,    0,   1,   1,     96 },
        { "skew ignored: 25 of 0..100",        D::bipolarKnob,    130, 2, 0,  25.0,    0, 100, 0.5,     32 },
        { "empty range shows the minimum",     D::bipolarKnob,    130, 2, 0,  5.0,     5,   5,   1,     64 },
        { "undecodable image draws nothing",   D::bipolarKnob,      0, 2, 0,  0.5,     0,   1,   1,   none },

        { "minimum",                           D::reverseKnob,     60, 2, 0,  0.0,     0,   1,   1,      0 },
        { "centre",                            D::reverseKnob,     60, 2, 0,  0.5,     0,   1,   1,     29 },
        { "maximum",                           D::reverseKnob,     60, 2, 0,  1.0,     0,   1,   1,     58 },
        { "just above the minimum",            D::reverseKnob,     60, 2, 0,  0.001,   0,   1,   1,      1 },
        { "quarter",                           D::reverseKnob,     60, 2, 0,  0.25,    0,   1,   1,     15 },
        { "three quarters",                    D::reverseKnob,     60, 2, 0,  0.75,    0,   1,   1,     44 },
        { "skew ignored: 25 of 0..100",        D::reverseKnob,     60, 2, 0,  25.0,    0, 100, 0.5,     15 },
        { "empty range shows the minimum",     D::reverseKnob,     60, 2, 0,  5.0,     5,   5,   1,      0 },

        { "minimum",                           D::knob,            60, 2, 0,  0.0,     0,   1,   1,      0 },
        { "centre",                            D::knob,            60, 2, 0,  0.5,     0,   1,   1,     29 },
        { "maximum",                           D::knob,            60, 2, 0,  1.0,     0,   1,   1,     58 },
        { "just above the minimum",            D::knob,            60, 2, 0,  0.001,   0,   1,   1,      1 },
        { "three quarters",                    D::knob,            60, 2, 0,  0.75,    0,   1,   1,     44 },
        { "skew ignored: 25 of 0..100",        D::knob,            60, 2, 0,  25.0,    0, 100, 0.5,     15 },
        { "undecodable image draws nothing",   D::knob,             0, 2, 0,  0.5,     0,   1,   1,   none },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (nameOf (c.drawer)) + ": " + c.what);
        // Each row is checked on its own, so one mismatch does not stop the rest.
        EXPECT_EQ (draw (c), c.expected);
    }
}

TEST (FrameRule, KnobLooksDrawFromTheComponentOriginWhateverTheSliderLayout)
{
    // The look is called directly, with no component layout, so that an area away from the origin
    // can be passed.
    CustomLookAndFeelKn look;
    look.knobImage = codedStrip (60, 2);
    juce::Slider slider (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    slider.setRange (0.0, 1.0, 0.0);
    slider.setValue (1.0, juce::dontSendNotification);

    juce::Image canvas (juce::Image::ARGB, 20, 20, true);
    juce::Graphics g (canvas);
    // The area is (10, 10, 8, 8) and the slider position is 0, yet the slider's value 1.0 is the
    // maximum. The expected red 58 shows the frame follows the slider's value, and pixels (0, 0)
    // to (7, 7) show it is drawn at the origin at the given size.
    look.drawRotarySlider (g, 10, 10, 8, 8, 0.0f, 0.0f, 1.0f, slider);

    EXPECT_EQ (canvas.getPixelAt (0, 0).getRed(), 58);
    EXPECT_EQ (canvas.getPixelAt (7, 7).getRed(), 58);
    // Pixel (9, 9) lies between the drawn 8 x 8 block and the requested area, so it stays
    // transparent.
    EXPECT_EQ (canvas.getPixelAt (9, 9).getAlpha(), 0);
}

TEST (FrameRule, FilmStripLeavesLeftoverRowsUnshownAtEveryFrame)
{
    FilmStrip strip;
    // Five 10-row frames over 53 rows, with the last 3 rows magenta.
    strip.setImage (codedStrip (5, 10, 3), 5);

    for (int frame = 0; frame < 5; ++frame)
    {
        juce::Image canvas (juce::Image::ARGB, 4, 10, true);
        juce::Graphics g (canvas);
        // Draws by frame index directly, onto a canvas exactly one frame in size.
        strip.drawFrame (frame, g, canvas.getBounds());

        // Same size as a frame: every row must belong to the frame itself.
        for (int y = 0; y < 10; ++y)
            EXPECT_EQ (canvas.getPixelAt (2, y), juce::Colour ((juce::uint8) frame, 200, 0)) << "frame " << frame << " row " << y;
    }
}
