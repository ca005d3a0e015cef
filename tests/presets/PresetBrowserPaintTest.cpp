/*
 * Builds the preset browser's sub-menu, category menu, bar and dimming layer without windows,
 * paints each into an image with createComponentSnapshot, and checks sizes and chosen pixels
 * against worked numbers. The helpers make numbered items or categories, snapshot a component's
 * whole local area, and count pixels in an area that fall in a red-or-orange colour range.
 * Pictures are also saved through saveTestPicture.
 */
#include "presets/browser/DimmedOverlay2.h"
#include "presets/browser/ModernPresetMenu.h"
#include "presets/browser/ModernPresetSelector.h"
#include "presets/browser/PresetSubMenu.h"
#include "tests/common/TestPictures.h"

#include <gtest/gtest.h>

// Sizes and drawing of the browser's pop-ups, painted into images without windows.

namespace
{
    // Compared exactly with pixels of the current item's bar and circle, so the accent must be
    // painted unblended there.
    const juce::Colour accent (0xffff9944);

    // Items are named "Preset 1" upwards with index i; the remaining fields are left false or
    // empty, so tests switch on the current or favourite mark themselves.
    std::vector<PresetSubMenu::MenuItem> itemsOf (int count)
    {
        std::vector<PresetSubMenu::MenuItem> items;

        for (int i = 0; i < count; ++i)
            items.push_back ({ "Preset " + juce::String (i + 1), i, false, {}, false });

        return items;
    }

    // Each folder holds two items, "A" and "B", with indices 2i and 2i+1, so indices never repeat
    // across folders: three folders use 0 to 5.
    std::vector<PresetCategory> categoriesOf (int count)
    {
        std::vector<PresetCategory> categories;

        for (int i = 0; i < count; ++i)
            categories.push_back ({ "Folder " + juce::String (i + 1), { "A", "B" }, { 2 * i, 2 * i + 1 }, {} });

        return categories;
    }

    juce::Image snapshot (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds());
    }

    /** Pixels in an area that read as the favourite red or the accent orange, whatever they
        were blended over.
    */
    int pixelsLike (const juce::Image& image, juce::Rectangle<int> area, juce::Colour colour)
    {
        // The kind of colour is chosen from its green channel: the accent's green is 0x99 (153),
        // above 130, so it counts as orange; the heart's 0xffff6b6b has green 0x6b (107), so it
        // counts as red.
        const auto isOrange = colour.getGreen() > 130;
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = image.getPixelAt (x, y);
                // A pixel counts only if it is strongly red and well above its blue; the green
                // test then splits orange (green above 120, blue below 100) from red (green below
                // 125), which lets antialiased edges over dark backgrounds still count.
                const auto red = p.getRed() > 170 && p.getRed() - p.getBlue() > 80;
                count += red && (isOrange ? p.getGreen() > 120 && p.getBlue() < 100 : p.getGreen() < 125) ? 1 : 0;
            }
        }

        return count;
    }
}

TEST (PresetBrowserPaintTest, SubMenuSizeFollowsItsItems)
{
    struct Case { int items; int height; bool scrollBar; };

    // 8 items (270 pixels) fit; the ninth makes 302, so the 300-pixel window scrolls.
    for (const auto c : { Case { 0, 14, false }, Case { 1, 46, false }, Case { 8, 270, false },
                          Case { 9, 300, true }, Case { 40, 300, true } })
    {
        SCOPED_TRACE (c.items);
        PresetSubMenu menu;
        menu.setItems (itemsOf (c.items));

        EXPECT_EQ (menu.getWidth(), 270);
        EXPECT_EQ (menu.getHeight(), c.height);
        // Content height is 32 per item plus 14: 8 items give 270 and 9 give 302, past the 300
        // cap.
        EXPECT_EQ (menu.contentHeight, c.items * 32 + 14);
        EXPECT_EQ (menu.scrollBar.isVisible(), c.scrollBar);

        if (c.scrollBar)
        {
            // A 12-pixel bar on the right edge (258 + 12 = 270), inset 5 at top and bottom: 5 +
            // 290 + 5 = 300.
            EXPECT_EQ (menu.scrollBar.getBounds(), juce::Rectangle<int> (258, 5, 12, 290));
        }
    }
}

TEST (PresetBrowserPaintTest, MenuSizeFollowsItsCategories)
{
    struct Case { int rows; int height; bool scrollBar; };

    // With 8 rows the menu is capped at 350, but their 304 pixels still fit the 314-pixel list.
    for (const auto c : { Case { 0, 50, false }, Case { 1, 88, false }, Case { 7, 316, false },
                          Case { 8, 350, false }, Case { 9, 350, true } })
    {
        SCOPED_TRACE (c.rows);
        ModernPresetMenu menu;
        menu.setCategories (categoriesOf (c.rows), -1);

        // Heights are 50 plus 38 per row: 1 row gives 88, 7 rows 316; 8 rows would be 354 and are
        // capped at 350, whose list below the 36-pixel header is 314 tall; 9 rows need 342 and so
        // scroll.
        EXPECT_EQ (menu.getBounds(), juce::Rectangle<int> (0, 0, 270, c.height));
        EXPECT_EQ (menu.scrollBar.isVisible(), c.scrollBar);
    }
}

TEST (PresetBrowserPaintTest, SubMenuMarksTheCurrentPresetAndFavourites)
{
    PresetSubMenu menu;
    auto items = itemsOf (3);
    items[1].isCurrent = true;
    items[2].isFavorite = true;
    menu.setItems (items);

    const auto image = snapshot (menu);
    saveTestPicture (image, "preset-sub-menu", 3);

    // Items start 7 pixels down and are 32 tall: item 1 spans 39 to 71, and its middle is 55.
    const auto top = [] (int item) { return 7 + item * 32; };

    // The current item: orange bar on the left, orange circle with the dark check at x 244 to 260.
    EXPECT_EQ (image.getPixelAt (1, top (1) + 16), accent);
    // x 252 is the middle of the circle's 244 to 260 span.
    EXPECT_EQ (image.getPixelAt (252, top (1) + 10), accent);
    EXPECT_NE (image.getPixelAt (1, top (0) + 16), accent);
    // No orange at the right end of a non-current item, so the circle is drawn for the current
    // item only.
    EXPECT_EQ (pixelsLike (image, { 240, top (0), 25, 32 }, accent), 0);

    // Only the favourite's heart (in x 215 to 231) is filled red.
    const juce::Colour red (0xffff6b6b);
    // More than 25 red pixels in a 16 by 16 area shows a filled heart; an outline alone is assumed
    // to give fewer.
    EXPECT_GT (pixelsLike (image, { 215, top (2) + 8, 16, 16 }, red), 25);
    EXPECT_EQ (pixelsLike (image, { 215, top (0) + 8, 16, 16 }, red), 0);
    EXPECT_EQ (pixelsLike (image, { 215, top (1) + 8, 16, 16 }, red), 0);
}

TEST (PresetBrowserPaintTest, MenuHeaderAndOpenRow)
{
    ModernPresetMenu menu;
    auto categories = categoriesOf (3);
    categories[0].name = "Favorites";
    menu.setCategories (categories, -1);
    menu.openRow = 1;

    const auto image = snapshot (menu);
    saveTestPicture (image, "preset-menu", 3);

    EXPECT_EQ (image.getPixelAt (250, 10), juce::Colour (0xff151515));                    // header band
    // Row 1 starts at 36 + 38 = 74; its middle is 19 lower, at y 93.
    EXPECT_EQ (image.getPixelAt (1, 36 + 38 + 19), accent);                               // open row's bar
    // The heart for "Favorites" lies at x 17 to 33 within row 0 (y 36 to 74); row 1 must have
    // none.
    EXPECT_GT (pixelsLike (image, { 17, 36, 16, 38 }, juce::Colour (0xffff6b6b)), 25);    // heart for "Favorites"
    EXPECT_EQ (pixelsLike (image, { 17, 36 + 38, 16, 38 }, juce::Colour (0xffff6b6b)), 0);
}

TEST (PresetBrowserPaintTest, BarCutsALongNameBeforeTheChevron)
{
    ModernPresetSelector bar;
    bar.setBounds (0, 0, 300, 40);
    const juce::Colour background (0xff1e1e1e);

    struct Case { const char* name; bool reachesTheEnd; };

    for (const auto c : { Case { "Init", false }, Case { "A preset with a name far too long for the bar to show", true } })
    {
        SCOPED_TRACE (c.name);
        bar.text = c.name;
        const auto image = snapshot (bar);
        saveTestPicture (image, c.reachesTheEnd ? "preset-bar-long" : "preset-bar-short", 2);

        // Any column in [fromX, toX) that differs from the background anywhere in the bar's
        // 40-pixel height counts as drawn.
        const auto anyDrawn = [&] (int fromX, int toX)
        {
            for (int x = fromX; x < toX; ++x)
                for (int y = 0; y < 40; ++y)
                    if (image.getPixelAt (x, y) != background)
                        return true;

            return false;
        };

        // The name ends 35 pixels before the right edge; the chevron's box starts at 270 (its
        // stroke's antialiased corner reaches into column 269).
        EXPECT_FALSE (anyDrawn (265, 269));
        // Only the long name reaches x 245 to 265, the last 20 pixels before its end at 300 - 35 =
        // 265.
        EXPECT_EQ (anyDrawn (245, 265), c.reachesTheEnd);
        EXPECT_TRUE (anyDrawn (270, 290));
        // Columns 292 to 299, right of the chevron, stay background.
        EXPECT_FALSE (anyDrawn (292, 300));
    }
}

TEST (PresetBrowserPaintTest, LayerIsBlackAtSixtyPercent)
{
    DimmedOverlay2 layer;
    layer.setBounds (0, 0, 20, 20);
    // Alpha 0x99 is 153 of 255, which is 0.6.
    EXPECT_EQ (snapshot (layer).getPixelAt (10, 10), juce::Colour (0x99000000));
}
