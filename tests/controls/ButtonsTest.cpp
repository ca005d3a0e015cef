/*
 * Tests the custom buttons, the meter and myLookAndFeelF by painting components into images,
 * sending them mouse events directly and reading pixels back. paint renders a whole component onto
 * a transparent canvas, strongestPixel takes the most opaque pixel as the colour of an icon's
 * solid parts, and sameColour compares colours with a small tolerance. mouseAt builds a mouse
 * event at a point in a component, which tests pass straight to mouseEnter, mouseExit or mouseUp
 * without any window. Most tests walk a table of cases under SCOPED_TRACE so a failure names its
 * case.
 */
#include "controls/HeartFavButton.h"
#include "controls/MeterComponent.h"
#include "controls/myLookAndFeelF.h"
#include "controls/NHLogoButton.h"
#include "controls/RedoIconButton.h"
#include "controls/Retrotogglebutton.h"
#include "controls/UndoIconButton.h"

#include <gtest/gtest.h>

namespace
{
    juce::Image paint (juce::Component& c)
    {
        juce::Image canvas (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        juce::Graphics g (canvas);
        // Passing false means the component's own alpha is applied, which the opacity checks below
        // depend on.
        c.paintEntireComponent (g, false);
        return canvas;
    }

    // The most opaque pixel: what an icon's or outline's solid parts look like.
    juce::Colour strongestPixel (const juce::Image& image)
    {
        // Starts transparent black, so a blank image gives alpha 0; only a strictly greater alpha
        // replaces it, so on ties the first pixel in row order wins.
        juce::Colour best;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() > best.getAlpha())
                    best = image.getPixelAt (x, y);

        return best;
    }

    // Colours read back from premultiplied pixels drift by a step or two.
    bool sameColour (juce::Colour a, juce::Colour b)
    {
        // Alpha is not compared, so a faint and a solid pixel of the same colour match; each
        // channel may differ by up to 3.
        return std::abs (a.getRed() - b.getRed()) <= 3
            && std::abs (a.getGreen() - b.getGreen()) <= 3
            && std::abs (a.getBlue() - b.getBlue()) <= 3;
    }

    juce::MouseEvent mouseAt (juce::Component& c, juce::Point<float> position)
    {
        const auto now = juce::Time::getCurrentTime();
        // No modifiers, zero pressure and tilt, the component as both event component and
        // originator, a press recorded at (10, 10) at the same instant, one click and no drag.
        return { juce::Desktop::getInstance().getMainMouseSource(), position, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, { 10.0f, 10.0f }, now, 1, false };
    }

    // Off state red above, on state blue below; an odd last row green.
    juce::Image twoStateImage (int width, int height)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        // Example: height 107 gives half 53, so red fills rows 0 to 52, blue rows 53 to 105 and
        // lime only row 106; with an even height the lime rectangle is zero rows high.
        const auto half = height / 2;
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, width, half);
        g.setColour (juce::Colours::blue);
        g.fillRect (0, half, width, half);
        g.setColour (juce::Colours::lime);
        g.fillRect (0, 2 * half, width, height - 2 * half);
        return image;
    }
}

TEST (Retrotogglebutton, ShowsTheUpperHalfWhenOffAndTheLowerHalfWhenOn)
{
    // Each case checks the pixel at the button's horizontal centre in one row. By these rows, a
    // state's half is drawn unscaled from the top-left: with height 107, on shows picture rows 53
    // to 105 in button rows 0 to 52, so row 53 stays empty and the lime row never shows.
    struct Case { const char* what; int imageHeight, buttonWidth, buttonHeight; bool on; int row; juce::Colour expected; };
    const auto none = juce::Colours::transparentBlack;

    const Case cases[] =
    {
        { "off, first row",                     106, 94, 53, false,  0, juce::Colours::red },
        { "off, last row of the upper half",    106, 94, 53, false, 52, juce::Colours::red },
        { "on, first row",                      106, 94, 53, true,   0, juce::Colours::blue },
        { "on, last row",                       106, 94, 53, true,  52, juce::Colours::blue },
        { "odd height: on stops before the extra row", 107, 94, 60, true, 53, none },
        { "taller button: the rest is left undrawn",  106, 94, 80, false, 60, none },
        { "smaller button: the top-left part",  106, 40, 20, true,  19, juce::Colours::blue },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        Retrotogglebutton button ("switch");
        button.toggleImage = twoStateImage (94, c.imageHeight);
        button.setSize (c.buttonWidth, c.buttonHeight);
        button.setToggleState (c.on, juce::dontSendNotification);

        EXPECT_EQ (paint (button).getPixelAt (c.buttonWidth / 2, c.row), c.expected);
    }

    Retrotogglebutton empty ("no picture");
    empty.setSize (40, 40);
    // With no picture set nothing at all is painted.
    EXPECT_EQ (strongestPixel (paint (empty)).getAlpha(), 0);
}

TEST (IconButtons, ArrowsAreWhiteWhenEnabledAndGreyWhenDisabled)
{
    struct Case { const char* what; bool undo, enabled, hovered; juce::Colour colour; float opacity; };

    const Case cases[] =
    {
        { "undo enabled",               true,  true,  false, juce::Colours::white,   0.7f },
        { "undo enabled under mouse",   true,  true,  true,  juce::Colours::white,   1.0f },
        { "undo disabled",              true,  false, false, juce::Colour (0xff666666), 0.7f },
        { "undo disabled under mouse",  true,  false, true,  juce::Colour (0xff666666), 0.7f },
        { "redo enabled",               false, true,  false, juce::Colours::white,   0.7f },
        { "redo disabled under mouse",  false, false, true,  juce::Colour (0xff666666), 0.7f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        UndoIconButton undo;
        RedoIconButton redo;
        // Both buttons are built each round and only one is used; the cast gives the two branches
        // one common type.
        juce::Component& button = c.undo ? static_cast<juce::Component&> (undo) : redo;
        button.setSize (60, 60);
        button.setEnabled (c.enabled);

        // By the table, hover lifts the arrow from 0.7 to full opacity only when the button is
        // enabled.
        if (c.hovered)
            button.mouseEnter (mouseAt (button, { 30.0f, 30.0f }));

        const auto solid = strongestPixel (paint (button));
        EXPECT_TRUE (sameColour (solid, c.colour)) << solid.toDisplayString (true);
        EXPECT_NEAR (solid.getFloatAlpha(), c.opacity, 0.01f);
    }
}

TEST (IconButtons, UndoAndRedoArrowsPointOppositeWays)
{
    UndoIconButton undo;
    RedoIconButton redo;
    undo.setSize (60, 60);
    redo.setSize (60, 60);
    const auto undoPicture = paint (undo), redoPicture = paint (redo);

    // Each is the other's mirror image about the vertical centre line.
    int differences = 0;

    // Undo's pixel (x, y) is compared with redo's (59 - x, y), the mirrored column; a pixel
    // differs when the alphas part by more than 40, and fewer than 30 of the 3600 may.
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            differences += std::abs (undoPicture.getPixelAt (x, y).getAlpha() - redoPicture.getPixelAt (59 - x, y).getAlpha()) > 40;

    EXPECT_LT (differences, 30);
    // Below the crossing of the tails, only the undo head reaches.
    EXPECT_GT (undoPicture.getPixelAt (26, 34).getAlpha(), 170);
    EXPECT_EQ (redoPicture.getPixelAt (26, 34).getAlpha(), 0);
}

TEST (IconButtons, AClickIsAReleaseInsideAnEnabledButton)
{
    // The values index the buttons array below, so their order must stay undo, redo, heart, logo.
    enum class Kind { undo, redo, heart, logo };
    struct Case { const char* what; Kind kind; bool enabled; juce::Point<float> release; int clicks; };

    // Edges show the bounds are half-open: on a 60 px button a release at x 0 or at 59.5 counts,
    // at x 60 or y 60 it does not. The heart and the logo click even when disabled; undo and redo
    // do not.
    const Case cases[] =
    {
        { "undo: up inside",                  Kind::undo,  true,  { 30.0f, 30.0f }, 1 },
        { "undo: up on the left edge",        Kind::undo,  true,  { 0.0f, 30.0f },  1 },
        { "undo: up on the right edge",       Kind::undo,  true,  { 60.0f, 30.0f }, 0 },
        { "undo: up below",                   Kind::undo,  true,  { 30.0f, 60.0f }, 0 },
        { "undo: up outside",                 Kind::undo,  true,  { 90.0f, -5.0f }, 0 },
        { "undo: disabled",                   Kind::undo,  false, { 30.0f, 30.0f }, 0 },
        { "redo: up inside",                  Kind::redo,  true,  { 59.5f, 59.5f }, 1 },
        { "redo: disabled",                   Kind::redo,  false, { 30.0f, 30.0f }, 0 },
        { "heart: up inside",                 Kind::heart, true,  { 30.0f, 30.0f }, 1 },
        { "heart: up outside",                Kind::heart, true,  { 30.0f, 61.0f }, 0 },
        { "heart: clicks even when disabled", Kind::heart, false, { 30.0f, 30.0f }, 1 },
        { "logo: up inside",                  Kind::logo,  true,  { 1.0f, 1.0f },   1 },
        { "logo: clicks even when disabled",  Kind::logo,  false, { 30.0f, 30.0f }, 1 },
        { "logo: up outside",                 Kind::logo,  true,  { -1.0f, 1.0f },  0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        UndoIconButton undo;
        RedoIconButton redo;
        HeartFavButton heart;
        NHLogoButton logo;
        int clicks = 0;
        // One counter shared by all four handlers; only the chosen button gets an event, so it
        // counts that button's clicks alone.
        undo.onClick = redo.onClick = heart.onClick = logo.onClick = [&clicks] { ++clicks; };

        juce::Component* buttons[] = { &undo, &redo, &heart, &logo };
        auto& button = *buttons[(int) c.kind];
        button.setSize (60, 60);
        button.setEnabled (c.enabled);
        // Only mouseUp is sent, with no mouseDown, so the release point and enabled state alone
        // decide the click.
        button.mouseUp (mouseAt (button, c.release));

        EXPECT_EQ (clicks, c.clicks);
    }

    // Without a handler a click does nothing at all.
    UndoIconButton unhandled;
    unhandled.setSize (60, 60);
    // Passes if this call returns; there is nothing else to check.
    unhandled.mouseUp (mouseAt (unhandled, { 30.0f, 30.0f }));
}

TEST (HeartFavButton, FilledWhenFavouriteOutlinedOtherwise)
{
    HeartFavButton heart;
    heart.setSize (20, 20);

    // Outline: the middle of the heart stays empty, the line is faint white.
    auto picture = paint (heart);
    // At 20 by 20, (10, 11) lies inside the heart; the outline is white at no more than 0.31
    // alpha, and hovering raises it to about 0.6.
    EXPECT_EQ (picture.getPixelAt (10, 11).getAlpha(), 0);
    EXPECT_TRUE (sameColour (strongestPixel (picture), juce::Colours::white));
    EXPECT_LE (strongestPixel (picture).getFloatAlpha(), 0.31f);

    heart.mouseEnter (mouseAt (heart, { 10.0f, 10.0f }));
    EXPECT_NEAR (strongestPixel (paint (heart)).getFloatAlpha(), 0.6f, 0.02f);
    // Leaving again so the favourite fill is first checked without hover.
    heart.mouseExit (mouseAt (heart, { 30.0f, 10.0f }));

    heart.setFavorite (true);
    picture = paint (heart);
    const auto middle = picture.getPixelAt (10, 11);
    EXPECT_TRUE (sameColour (middle, juce::Colour (0xffff6b6b))) << middle.toDisplayString (true);
    // Favourite fill is 0xffff6b6b at about 0.85 alpha, rising to full alpha under the mouse.
    EXPECT_NEAR (middle.getFloatAlpha(), 0.85f, 0.01f);
    EXPECT_EQ (picture.getPixelAt (10, 16).getAlpha(), 0);    // below the tip at 14.9

    heart.mouseEnter (mouseAt (heart, { 10.0f, 10.0f }));
    EXPECT_NEAR (paint (heart).getPixelAt (10, 11).getFloatAlpha(), 1.0f, 0.01f);

    heart.setFavorite (false);
    // Still hovered but no longer a favourite, the middle is empty again: hover alone does not
    // fill.
    EXPECT_EQ (paint (heart).getPixelAt (10, 11).getAlpha(), 0);

    // Too narrow for a heart: it collapses to a line and nothing fails.
    heart.setSize (5, 20);
    // Only painting is exercised here; a 5 px width must not fail.
    paint (heart);
}

TEST (NHLogoButton, ShowsTheLogoDimmedUntilTheMouseIsOver)
{
    NHLogoButton logo;
    logo.setSize (70, 60);
    const auto dimmed = strongestPixel (paint (logo)).getFloatAlpha();
    logo.mouseEnter (mouseAt (logo, { 10.0f, 10.0f }));
    const auto bright = strongestPixel (paint (logo)).getFloatAlpha();

    EXPECT_NEAR (bright, 1.0f, 0.02f);
    // Dimmed the logo sits near 0.7 alpha, under the mouse near 1.
    EXPECT_NEAR (dimmed, 0.7f, 0.02f);
}

TEST (myLookAndFeelF, CutsItsTwoStatesFromTheSettingsImage)
{
    myLookAndFeelF look;

    // The two states' pictures are 84 square and 84 by 96.
    EXPECT_EQ (look.onImage.getBounds(), juce::Rectangle<int> (0, 0, 84, 84));
    EXPECT_EQ (look.offImage.getBounds(), juce::Rectangle<int> (0, 0, 84, 96));

    juce::TextButton button;
    button.setLookAndFeel (&look);
    button.setSize (168, 84);

    for (auto on : { false, true })
    {
        button.setToggleState (on, juce::dontSendNotification);
        juce::Image canvas (juce::Image::ARGB, 168, 84, true);
        juce::Graphics g (canvas);
        // (84, 42) is the centre of the 168 by 84 canvas; a visible pixel there in each state
        // shows that state's picture was drawn across it.
        look.drawButtonBackground (g, button, {}, false, false);

        // Scaled to cover the whole width, its centre shows the state's picture.
        EXPECT_GT (canvas.getPixelAt (84, 42).getAlpha(), 0) << "on " << on;
    }

    // Detached at the end so the button holds no pointer to the look.
    button.setLookAndFeel (nullptr);
}

TEST (MeterComponent, ClipLampsLightOnlyAboveFullScale)
{
    const float levelsA[] = { 1.0f, 1.0f };
    const float levelsB[] = { 0.2f, 1.0001f };
    // A peaks exactly at 1.0 and B just above it; after one timerCallback only B's lamp lights, so
    // full scale itself does not count as a clip.
    MeterComponent meter (levelsA, levelsB);
    meter.timerCallback();

    EXPECT_FALSE (meter.getClipLampA().isVisible());
    EXPECT_TRUE (meter.getClipLampB().isVisible());

    // Its strips have no pictures yet and do not redraw themselves.
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE (meter.getStrip (i).isTimerRunning());
}
