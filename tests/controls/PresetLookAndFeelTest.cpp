/*
 * Tests PresetLookAndFeel without any window, mostly by drawing one popup-menu item into an
 * off-screen image through the fixture's draw helper and then measuring where pixels differ from
 * the background with extentOf. Item carries every argument drawPopupMenuItem takes; its defaults
 * are an active, unhighlighted, unticked 200 x 20 item with no text, icon or shortcut, and each
 * test changes only what it checks. Other tests ask the look directly for colours, the list
 * background, the combo-box font and the combo-box popup options.
 */
#include "controls/EmbeddedFont.h"
#include "controls/PresetLookAndFeel.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>

#include <optional>

namespace
{
    // The fill expected under a highlighted item; passed to extentOf as the background so that
    // only text drawn over the highlight is measured.
    const juce::Colour highlightFill (0xff3c3325);

    // The columns and rows in which anything was drawn over a background colour.
    struct Extent
    {
        // Starts inverted, with left and top at the largest int and right and bottom at -1, so the
        // first differing pixel sets all four bounds; the bounds are inclusive pixel coordinates.
        int left = std::numeric_limits<int>::max(), right = -1, top = std::numeric_limits<int>::max(), bottom = -1;

        // Right stays -1 only when no pixel differed, so it alone tells that nothing was drawn.
        bool isEmpty() const    { return right < 0; }
    };

    // Scans the area row by row and compares each pixel exactly, alpha included, so faint
    // antialiased edges count as drawn; a single differing pixel at (21, 5) gives left = right =
    // 21 and top = bottom = 5.
    Extent extentOf (const juce::Image& image, juce::Rectangle<int> area, juce::Colour background)
    {
        Extent e;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                if (image.getPixelAt (x, y) != background)
                {
                    e.left = juce::jmin (e.left, x);
                    e.right = juce::jmax (e.right, x);
                    e.top = juce::jmin (e.top, y);
                    e.bottom = juce::jmax (e.bottom, y);
                }
            }
        }

        return e;
    }

    struct Item
    {
        // The default item area, 200 x 20 at the origin, which the geometry tests below count
        // their offsets from.
        juce::Rectangle<int> area { 0, 0, 200, 20 };
        bool isSeparator = false, isActive = true, isHighlighted = false, isTicked = false, hasSubMenu = false;
        juce::String text, shortcut;
        const juce::Drawable* icon = nullptr;
    };

    class PresetLookAndFeelTest : public ::testing::Test
    {
    protected:
        juce::Image draw (const Item& item)
        {
            // Cleared to transparent black, so every pixel the look leaves alone has alpha 0; the
            // tests that use transparentBlack as the background rely on this.
            juce::Image image (juce::Image::ARGB, item.area.getWidth(), item.area.getHeight(), true);
            juce::Graphics g (image);
            // The last argument is the optional text-colour pointer; null leaves the colour to the
            // look.
            look.drawPopupMenuItem (g, item.area, item.isSeparator, item.isActive, item.isHighlighted, item.isTicked,
                                    item.hasSubMenu, item.text, item.shortcut, item.icon, nullptr);
            return image;
        }

        PresetLookAndFeel look;
    };

    // Sixty W's are wider than any item's text area, so the measured extent shows how far the look
    // lets text reach.
    const juce::String longText = juce::String::repeatedString ("W", 60);
}

TEST_F (PresetLookAndFeelTest, ColoursForTheBoxAndTheList)
{
    // The box itself has a fully transparent outline and background, unlike the list.
    EXPECT_EQ (look.findColour (juce::ComboBox::outlineColourId), juce::Colour (0x00000000));
    EXPECT_EQ (look.findColour (juce::ComboBox::backgroundColourId), juce::Colour (0x00000000));
    EXPECT_EQ (look.findColour (juce::PopupMenu::backgroundColourId), juce::Colour (0xff3e4042));

    // Everything else keeps the dark scheme.
    juce::LookAndFeel_V4 plain;
    // One unchanged colour id compared with a plain LookAndFeel_V4 shows the look keeps the
    // default scheme for ids it does not set.
    EXPECT_EQ (look.findColour (juce::PopupMenu::textColourId), plain.findColour (juce::PopupMenu::textColourId));

    juce::Image image (juce::Image::ARGB, 30, 20, true);
    {
        juce::Graphics g (image);
        // The background is painted with a colour of its own, not with
        // PopupMenu::backgroundColourId from above.
        look.drawPopupMenuBackground (g, 30, 20);
    }
    // Opposite corners are checked so that a rounded or inset fill would fail.
    EXPECT_EQ (image.getPixelAt (0, 0), juce::Colour (0xff706145));
    EXPECT_EQ (image.getPixelAt (29, 19), juce::Colour (0xff706145));
}

TEST_F (PresetLookAndFeelTest, HighlightedItemGeometry)
{
    Item item;
    item.isHighlighted = true;
    item.text = longText;
    const auto image = draw (item);
    saveTestPicture (image, "menu-item-highlighted", 4);

    // The highlight fills (1, 1, 198, 18).
    EXPECT_EQ (image.getPixelAt (1, 1), highlightFill);
    EXPECT_EQ (image.getPixelAt (198, 18), highlightFill);
    // One transparent pixel is left around the highlight on the left, right and bottom.
    EXPECT_EQ (image.getPixelAt (0, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (199, 10).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (100, 19).getAlpha(), 0);

    // The text is fitted into (21, 1, 170, 18): the icon column (6, 1, 15, 18) stays empty.
    const auto text = extentOf (image, { 1, 1, 198, 18 }, highlightFill);
    // Guards the bound checks below, which mean nothing on an empty extent.
    ASSERT_FALSE (text.isEmpty());
    // Two pixels of slack at the left allow for the glyph's side bearing; the right bound must
    // stay inside the area ending at x 190 yet reach at least 184, so the long text fills the area
    // instead of being cut short.
    EXPECT_GE (text.left, 21);
    EXPECT_LE (text.left, 23);
    EXPECT_LE (text.right, 190);
    EXPECT_GE (text.right, 184);
}

TEST_F (PresetLookAndFeelTest, NarrowItemHasSmallerMargins)
{
    Item item;
    item.area = { 0, 0, 60, 20 };
    item.isHighlighted = true;
    item.text = longText;
    // A 60 px item, with the extent taken over the highlight's inner area.
    const auto text = extentOf (draw (item), { 1, 1, 58, 18 }, highlightFill);

    // k = 60 / 20 = 3: the text starts after 1 + 3 + 15 and ends before 59 - 3 - 3.
    EXPECT_GE (text.left, 19);
    // Worked numbers: the text starts at 1 + 3 + 15 = 19 (two pixels of slack), and ends before 59
    // - 3 - 3 = 53, so its last column is at most 52.
    EXPECT_LE (text.left, 21);
    EXPECT_LE (text.right, 52);
}

TEST_F (PresetLookAndFeelTest, InactiveItemIsWhiteAndNeverHighlighted)
{
    Item item;
    item.isActive = false;
    item.isHighlighted = true;
    item.text = "4x";
    const auto image = draw (item);

    // An inactive item gets no highlight even when asked for one, so the inner corner stays
    // transparent.
    EXPECT_EQ (image.getPixelAt (1, 1).getAlpha(), 0);

    const auto text = extentOf (image, item.area, juce::Colours::transparentBlack);
    ASSERT_FALSE (text.isEmpty());

    // Only fully opaque pixels count, and each scores the smallest of its three channels, so only
    // pure white can reach 255.
    int brightest = 0;
    for (int y = text.top; y <= text.bottom; ++y)
        for (int x = text.left; x <= text.right; ++x)
            if (const auto c = image.getPixelAt (x, y); c.getAlpha() == 255)
                brightest = juce::jmax (brightest, (int) juce::jmin (c.getRed(), c.getGreen(), c.getBlue()));

    EXPECT_EQ (brightest, 255);
}

TEST_F (PresetLookAndFeelTest, SeparatorRowsForItemHeights)
{
    // Each height comes with the row its separator line is expected on; this is not simply half
    // the height, since 6 gives row 2 while 8 and 9 both give 4.
    for (auto [height, row] : { std::pair (8, 4), std::pair (6, 2), std::pair (9, 4) })
    {
        Item item;
        item.area = { 0, 0, 100, height };
        item.isSeparator = true;
        const auto image = draw (item);
        // Labels any failure with the item height that caused it.
        SCOPED_TRACE ("height " + std::to_string (height));

        // One row, 5 px in from either side, in the menu's text colour at 0.3.
        const auto line = extentOf (image, item.area, juce::Colours::transparentBlack);
        EXPECT_EQ (line.top, row);
        EXPECT_EQ (line.bottom, row);
        // Columns 5 to 94 of the 100 px item, five pixels in from each side.
        EXPECT_EQ (line.left, 5);
        EXPECT_EQ (line.right, 94);
        // The exact colour at the middle of the line: the menu text colour at 0.3 alpha.
        EXPECT_EQ (image.getPixelAt (50, row), look.findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
    }
}

TEST_F (PresetLookAndFeelTest, TickFitsIntoTheMiddleOfTheIconColumn)
{
    Item item;
    item.isTicked = true;
    const auto image = draw (item);
    saveTestPicture (image, "menu-item-ticked", 4);

    // The icon column is x 6 to 21; its middle 9 px are x 9 to 18.
    const auto tick = extentOf (image, item.area, juce::Colours::transparentBlack);
    ASSERT_FALSE (tick.isEmpty());
    // The tick must stay within the middle 9 px of the icon column and be at least 6 px wide, so a
    // dot or a stray mark fails.
    EXPECT_GE (tick.left, 9);
    EXPECT_LE (tick.right, 17);
    EXPECT_GE (tick.right - tick.left, 6);
}

TEST_F (PresetLookAndFeelTest, IconTakesTheColumnAndPushesTheText)
{
    // A 30 x 30 red square, larger than the icon column, so shrinking it can be seen.
    juce::DrawableRectangle icon;
    icon.setRectangle (juce::Parallelogram<float> (juce::Rectangle<float> (0.0f, 0.0f, 30.0f, 30.0f)));
    icon.setFill (juce::Colours::red);

    Item item;
    item.icon = &icon;
    // The tick is requested as well, to check the icon is drawn in its place.
    item.isTicked = true;   // an icon wins over the tick
    item.text = longText;
    const auto image = draw (item);

    // Shrunk to 15 x 15 and centred in the column (6, 1, 15, 18).
    EXPECT_EQ (image.getPixelAt (13, 9), juce::Colours::red);
    // Centred in the 18 px column starting at y 1, the 15 px square starts at about y 2.5, so row
    // 1 must not be red.
    EXPECT_NE (image.getPixelAt (13, 1), juce::Colours::red);

    // The text moves 6 px further right, to x 27.
    const auto text = extentOf (image, { 22, 1, 176, 18 }, juce::Colours::transparentBlack);
    // The search starts at x 22, right of the icon, and the text must begin at 27, which is 21 +
    // 6, with two pixels of slack.
    EXPECT_GE (text.left, 27);
    EXPECT_LE (text.left, 29);
}

TEST_F (PresetLookAndFeelTest, SubMenuArrowAtTheRightEnd)
{
    Item item;
    item.hasSubMenu = true;
    const auto image = draw (item);

    // The arrow's strip is 0.6 x the ascent of the default menu font wide, at the right of the
    // text area (which ends at x 194).
    const auto arrowH = 0.6f * look.getPopupMenuFont().getAscent();
    // Truncated to whole pixels; with an ascent of 12, for example, arrowH is 7.2 and the strip
    // starts at 187.
    const auto stripLeft = 194 - (int) arrowH;
    const auto arrow = extentOf (image, item.area, juce::Colours::transparentBlack);

    ASSERT_FALSE (arrow.isEmpty());
    EXPECT_GE (arrow.left, stripLeft - 2);
    // The arrow itself is 0.6 of arrowH wide, rounded up, with two pixels of slack on either side.
    EXPECT_LE (arrow.right, stripLeft + (int) std::ceil (0.6f * arrowH) + 2);
    // The arrow is vertically centred on row 10 of the 20 px item.
    EXPECT_NEAR ((arrow.top + arrow.bottom) / 2, 10, 1);
}

TEST_F (PresetLookAndFeelTest, ShortcutTextIsDrawnSmallAtTheLeft)
{
    Item item;
    item.shortcut = "Ctrl+S";
    const auto image = draw (item);

    // No text is set, so everything drawn belongs to the shortcut.
    const auto shortcut = extentOf (image, item.area, juce::Colours::transparentBlack);
    ASSERT_FALSE (shortcut.isEmpty());
    EXPECT_GE (shortcut.left, 21);
    EXPECT_LE (shortcut.left, 23);
    // The shortcut is at most 12 rows tall, since the bounds are inclusive.
    EXPECT_LE (shortcut.bottom - shortcut.top, 11);
}

TEST_F (PresetLookAndFeelTest, ComboBoxTextIsThePanelFontAt30)
{
    juce::ComboBox box;
    // The box is 20 px tall, yet the font must still be 30 high.
    box.setSize (120, 20);
    const auto font = look.getComboBoxFont (box);

    EXPECT_FLOAT_EQ (font.getHeight(), 30.0f);
    // Compared by typeface name, and checked to differ from the default font too, so an embedded
    // face that failed to load and fell back would not pass.
    EXPECT_EQ (font.getTypefacePtr()->getName(), EmbeddedFont::makeTypeface()->getName());
    EXPECT_NE (font.getTypefacePtr()->getName(), juce::Font (juce::FontOptions (30.0f)).getTypefacePtr()->getName());
}

TEST_F (PresetLookAndFeelTest, ComboBoxMenuOptions)
{
    // Without a parent the box's bounds are its screen bounds.
    juce::ComboBox box;
    juce::Label label;
    // Without a parent, these bounds are also the box's screen bounds.
    box.setBounds (300, 200, 120, 24);

    const auto options = look.getOptionsForComboBoxPopupMenu (box, label);

    // The target area starts 50 px right of the box (300 becomes 350), with the box's y and its
    // height of 24, and is 500 wide.
    EXPECT_EQ (options.getTargetScreenArea(), juce::Rectangle<int> (350, 200, 500, 24));
    EXPECT_EQ (options.getMinimumWidth(), 800);

    // Everything else is the framework's default.
    const juce::PopupMenu::Options defaults;
    // No target component is set, so the menu is placed by the screen area alone.
    EXPECT_EQ (options.getTargetComponent(), nullptr);
    EXPECT_EQ (options.getItemThatMustBeVisible(), defaults.getItemThatMustBeVisible());
    EXPECT_EQ (options.getInitiallySelectedItemId(), defaults.getInitiallySelectedItemId());
    EXPECT_EQ (options.getStandardItemHeight(), defaults.getStandardItemHeight());
    EXPECT_EQ (options.getMinimumNumColumns(), defaults.getMinimumNumColumns());
    EXPECT_EQ (options.getMaximumNumColumns(), defaults.getMaximumNumColumns());
}
