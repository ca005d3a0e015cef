/*
 * Tests CustomLookAndFeelTT without a window, through getTooltipBounds for short, long and very
 * long tips and through drawTooltip's pixels in a 160 x 40 image. widthAt20 measures text at a
 * font height of 20, and the 255 px threshold decides whether a tip is short or long.
 */
#include "controls/CustomLookAndFeelTT.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>

namespace
{
    int widthAt20 (const juce::String& text)
    {
        // The text's width in whole pixels at a default font height of 20, used to compute the box
        // width a short tip should get.
        return juce::GlyphArrangement::getStringWidthInt (juce::FontOptions (20.0f), text);
    }
}

TEST (TooltipLook, ShortTipGetsOneLineBoxBelowLeftOfTheMouse)
{
    CustomLookAndFeelTT look;
    const juce::String tip ("Input gain");
    // Makes sure the tip really is short, so this test covers the one-line case.
    ASSERT_LT (widthAt20 (tip), 255);

    const auto bounds = look.getTooltipBounds (tip, { 400, 300 }, { 0, 0, 10, 10 });

    // The box sits 50 px left of and 50 px below the mouse, (400, 300) giving (350, 350), and is
    // the text width plus 20 wide and 40 tall.
    EXPECT_EQ (bounds, juce::Rectangle<int> (350, 350, widthAt20 (tip) + 20, 40));
}

TEST (TooltipLook, LongTipGetsAWideTallBox)
{
    CustomLookAndFeelTT look;
    const juce::String tip ("Drive amount: how hard the tube stage is pushed before or after the equaliser");
    ASSERT_GE (widthAt20 (tip), 255);

    const auto bounds = look.getTooltipBounds (tip, { 400, 300 }, {});

    EXPECT_EQ (bounds.getPosition(), juce::Point<int> (350, 350));
    // A long tip gets a fixed width of 275, whatever its length, and grows in height instead.
    EXPECT_EQ (bounds.getWidth(), 275);
    EXPECT_GT (bounds.getHeight(), 40);
    EXPECT_LE (bounds.getHeight(), 200);
}

TEST (TooltipLook, VeryLongTipStopsAt200)
{
    CustomLookAndFeelTT look;
    const auto tip = juce::String::repeatedString ("A long tooltip text. ", 60);

    // Sixty repeats make the text tall enough to reach the 200 px height limit.
    EXPECT_EQ (look.getTooltipBounds (tip, {}, {}).getHeight(), 200);
}

TEST (TooltipLook, DarkBoxFaintOutlineWhiteText)
{
    CustomLookAndFeelTT look;
    juce::Image image (juce::Image::ARGB, 160, 40, true);
    {
        juce::Graphics g (image);
        look.drawTooltip (g, "Input gain", 160, 40);
    }
    saveTestPicture (image, "tooltip", 3);

    // The background is black at 0.9 alpha.
    EXPECT_EQ (image.getPixelAt (150, 20), juce::Colours::black.withAlpha (0.9f));

    // The outline (white at 0.3, half of its width inside) runs along the edge.
    EXPECT_GT (image.getPixelAt (80, 0).getRed(), 0x20);
    EXPECT_GT (image.getPixelAt (0, 20).getRed(), 0x20);

    // The text starts at x 5 and is white.
    int firstTextColumn = -1;
    // Columns are scanned from the left, skipping the outline at x 0 and 1 and using only rows 4
    // to 35, to find the first column with a near-white text pixel.
    for (int x = 2; x < 160 && firstTextColumn < 0; ++x)
        for (int y = 4; y < 36; ++y)
            if (image.getPixelAt (x, y).getRed() > 0xc0)
                firstTextColumn = x;

    EXPECT_GE (firstTextColumn, 5);
    EXPECT_LE (firstTextColumn, 8);
}
