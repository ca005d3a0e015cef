/*
 * Tests the button looks by painting them into off-screen images and checking chosen pixels, alpha
 * levels and fonts. Two helpers call a look's drawButtonBackground or drawButtonText on a fresh
 * transparent image. The large-button fixture gives every test a 120 by 60 button with the text
 * "A", which tests disable, recolour or toggle before painting. The other tests build their own
 * look and button, or walk tables of looks, colour ids and expected values, so a failing row names
 * itself through SCOPED_TRACE or the streamed id.
 */
#include "controls/ABButtonLookAndFeel.h"
#include "controls/BypassButtonLookAndFeel.h"
#include "controls/DarkAlertLookAndFeel.h"
#include "controls/InfoButtonLookAndFeel.h"
#include "controls/PresetNavButtonLookAndFeel.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{
    // Paints into a picture 4 px taller than the button, so a shadow below it shows too.
    juce::Image paintBackground (juce::LookAndFeel& look, juce::Button& button, bool isDown)
    {
        // The 4 extra rows start transparent, so any alpha found at row 60 or lower was put there
        // by the look.
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight() + 4, true);
        juce::Graphics g (image);
        // The red passed in is what ColourPassedInAndDisabledStateDoNotChangeTheFill relies on to
        // show the fill ignores the given colour; highlight is always false, so only the down
        // state varies between callers.
        look.drawButtonBackground (g, button, juce::Colours::red, false, isDown);
        return image;
    }

    juce::Image paintText (juce::LookAndFeel& look, juce::TextButton& button)
    {
        juce::Image image (juce::Image::ARGB, button.getWidth(), button.getHeight(), true);
        juce::Graphics g (image);
        // Neither highlighted nor down, so only the button's enabled state, toggle state and
        // colours can change the text.
        look.drawButtonText (g, button, false, false);
        return image;
    }

    class LargeButtonLookTest : public ::testing::Test
    {
    protected:
        LargeButtonLookTest()
        {
            // A 120 by 60 button puts the centre at (60, 30) and the first row below it at 60, the
            // pixels the tests below probe.
            button.setSize (120, 60);
            button.setButtonText ("A");
        }

        LargeButtonLookAndFeel look;
        juce::TextButton button;
    };
}

TEST_F (LargeButtonLookTest, NormalFillWithShadowBelow)
{
    const auto image = paintBackground (look, button, false);
    saveTestPicture (image, "large-button-normal", 2);

    // The middle of the slab, clear of the outline along the edges and of the shadow below.
    EXPECT_EQ (image.getPixelAt (60, 30), juce::Colour (0xff2a2a2a));

    // Black at 0.2 in the 2 px below the slab; nothing further down.
    EXPECT_EQ (image.getPixelAt (60, 60), juce::Colours::black.withAlpha (0.2f));
    EXPECT_EQ (image.getPixelAt (60, 61), juce::Colours::black.withAlpha (0.2f));
    EXPECT_EQ (image.getPixelAt (60, 62).getAlpha(), 0);

    // The faint outline runs along the edge.
    EXPECT_GT (image.getPixelAt (60, 0).getRed(), 0x2a);
}

TEST_F (LargeButtonLookTest, DownIsDarkerWithoutShadow)
{
    const auto image = paintBackground (look, button, true);

    // Pressed, the fill drops from 0x2a to 0x23 per channel, and row 60 stays empty because no
    // shadow is drawn.
    EXPECT_EQ (image.getPixelAt (60, 30), juce::Colour (0xff232323));
    EXPECT_EQ (image.getPixelAt (60, 60).getAlpha(), 0);
}

TEST_F (LargeButtonLookTest, ColourPassedInAndDisabledStateDoNotChangeTheFill)
{
    button.setEnabled (false);
    button.setColour (juce::TextButton::buttonColourId, juce::Colours::green);

    EXPECT_EQ (paintBackground (look, button, false).getPixelAt (60, 30), juce::Colour (0xff2a2a2a));
}

TEST_F (LargeButtonLookTest, DisabledTextAtHalfAlpha)
{
    // Enabled text reaches full alpha; disabled it is half of 255, which is 127.5, so either
    // rounding passes with the tolerance of 1.
    EXPECT_EQ (brightestAlpha (paintText (look, button)), 255);

    button.setEnabled (false);
    EXPECT_NEAR (brightestAlpha (paintText (look, button)), 128, 1);
}

TEST_F (LargeButtonLookTest, ToggledOnTextUsesTheOnColour)
{
    button.setColour (juce::TextButton::textColourOffId, juce::Colours::red);
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::blue);
    button.setToggleState (true, juce::dontSendNotification);

    // Off colour red, on colour blue: finding any red would mean the toggle state was ignored.
    bool anyBlue = false, anyRed = false;
    const auto image = paintText (look, button);

    for (int y = 0; y < image.getHeight(); ++y)
    {
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // A pixel counts only if it is drawn at all and that channel exceeds 200, so faint
            // edge pixels of mixed colour do not decide the result.
            anyBlue = anyBlue || (c.getAlpha() > 0 && c.getBlue() > 200);
            anyRed = anyRed || (c.getAlpha() > 0 && c.getRed() > 200);
        }
    }

    EXPECT_TRUE (anyBlue);
    EXPECT_FALSE (anyRed);
}

TEST_F (LargeButtonLookTest, TextSitsTwoPixelsAboveTheMiddle)
{
    // Reference text drawn centred in the full 120 by 60 area with no offset; the look's pixel (x,
    // y) must equal the reference's (x, y + 2), which is the 2 px lift.
    juce::Image reference (juce::Image::ARGB, 120, 60, true);
    {
        juce::Graphics g (reference);
        // The look's own font for a 60 px button, so position is the only thing that can differ
        // from paintText.
        g.setFont (look.getTextButtonFont (button, 60));
        g.setColour (juce::Colours::white);
        g.drawText ("A", juce::Rectangle<float> (0.0f, 0.0f, 120.0f, 60.0f), juce::Justification::centred, false);
    }

    const auto image = paintText (look, button);

    EXPECT_EQ (image.getPixelAt (60, 20), reference.getPixelAt (60, 22));
    EXPECT_EQ (image.getPixelAt (55, 30), reference.getPixelAt (55, 32));
}

TEST (ButtonLookFonts, EachLookHasItsFixedFont)
{
    struct Case
    {
        // Each row has a factory that makes a fresh look, plus the height and boldness that look's
        // font must have.
        const char* name;
        std::function<std::unique_ptr<juce::LookAndFeel>()> make;
        float height;
        bool bold;
    };

    const Case cases[] {
        { "large",  [] { return std::make_unique<LargeButtonLookAndFeel>(); },     24.0f, false },
        { "preset", [] { return std::make_unique<PresetNavButtonLookAndFeel>(); }, 44.0f, false },
        { "ab",     [] { return std::make_unique<ABButtonLookAndFeel>(); },        44.0f, true },
        { "bypass", [] { return std::make_unique<BypassButtonLookAndFeel>(); },    26.0f, true },
    };

    juce::TextButton button;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto look = c.make();

        // Heights 10 and 80 must give the same font, which shows the size does not follow the
        // button.
        for (int height : { 10, 80 })
        {
            const auto font = look->getTextButtonFont (button, height);
            EXPECT_FLOAT_EQ (font.getHeight(), c.height);
            EXPECT_EQ (font.isBold(), c.bold);
        }
    }
}

TEST (BypassButtonLook, OutlineOnlyWhateverTheState)
{
    BypassButtonLookAndFeel look;
    juce::TextButton button ("BYPASS");
    button.setSize (100, 40);

    for (bool isDown : { false, true })
    {
        const auto image = paintBackground (look, button, isDown);

        // The centre of the 100 by 40 button stays transparent whether down or not: there is no
        // fill.
        EXPECT_EQ (image.getPixelAt (50, 20).getAlpha(), 0);
        // Rows 0 and 39 are the top and bottom edges, where the outline sits at alpha 128 with red
        // at least 0xfc; row 41, below the button, stays empty, so there is no shadow.
        for (int y : { 0, 39 })
        {
            EXPECT_EQ (image.getPixelAt (50, y).getAlpha(), 128);
            EXPECT_GE (image.getPixelAt (50, y).getRed(), 0xfc);
        }
        EXPECT_EQ (image.getPixelAt (50, 41).getAlpha(), 0);
    }
}

TEST (InfoButtonLook, CircleAndLetterAlphaFollowTheToggle)
{
    InfoButtonLookAndFeel look;
    juce::TextButton button;
    button.setSize (40, 40);

    const auto off = paintBackground (look, button, false);
    saveTestPicture (off, "info-button-off", 4);
    // Off, the most opaque pixel is near alpha 89; toggled on it rises to near 204.
    EXPECT_NEAR (brightestAlpha (off), 89, 1);

    button.setToggleState (true, juce::dontSendNotification);
    EXPECT_NEAR (brightestAlpha (paintBackground (look, button, false)), 204, 1);

    // The circle stands inside the bounds reduced by 2; the corners stay empty.
    EXPECT_EQ (off.getPixelAt (3, 3).getAlpha(), 0);
    // With the circle inside bounds reduced by 2, its left edge reaches column 2 at mid-height,
    // while (3, 3) lies in the corner outside it.
    EXPECT_GT (off.getPixelAt (2, 20).getAlpha(), 0);
}

TEST (DarkAlertLook, ColoursAndFonts)
{
    DarkAlertLookAndFeel look;

    // Pairs of colour id and expected ARGB; a failure prints the id in hex so the row can be
    // found.
    const std::pair<int, juce::uint32> colours[] {
        { juce::AlertWindow::backgroundColourId,      0xff1a1a1a },
        { juce::AlertWindow::textColourId,            0xffffffff },
        { juce::AlertWindow::outlineColourId,         0xff444444 },
        { juce::TextEditor::backgroundColourId,       0xff2a2a2a },
        { juce::TextEditor::textColourId,             0xffffffff },
        { juce::TextEditor::outlineColourId,          0xff555555 },
        { juce::TextEditor::focusedOutlineColourId,   0xff888888 },
        { juce::TextButton::buttonColourId,           0xff3a3a3a },
        { juce::TextButton::textColourOffId,          0xffffffff },
        { juce::TextButton::textColourOnId,           0xffffffff },
    };

    for (const auto& [id, argb] : colours)
        EXPECT_EQ (look.findColour (id), juce::Colour (argb)) << "colour id 0x" << std::hex << id;

    // Title font 17 and bold; message and general alert fonts 14 and not bold.
    EXPECT_FLOAT_EQ (look.getAlertWindowTitleFont().getHeight(), 17.0f);
    EXPECT_TRUE (look.getAlertWindowTitleFont().isBold());
    EXPECT_FLOAT_EQ (look.getAlertWindowMessageFont().getHeight(), 14.0f);
    EXPECT_FALSE (look.getAlertWindowMessageFont().isBold());
    EXPECT_FLOAT_EQ (look.getAlertWindowFont().getHeight(), 14.0f);
    EXPECT_FALSE (look.getAlertWindowFont().isBold());
}
