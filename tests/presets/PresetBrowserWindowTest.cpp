#include "tests/common/TestPictures.h"
#include "tests/presets/BrowserFixture.h"

// The preset bar, its category menu and sub-menu as real desktop windows, driven by injected
// mouse and key events. The 20 ms hover poll and the 50 ms outside-click watch are stepped by the
// tests through their timer callbacks.

using PresetBrowserWindowTest = BrowserFixture;

TEST_F (PresetBrowserWindowTest, OpeningPlacesTheMenuBelowTheBarDimsTheHostAndExpandsTheCurrentCategory)
{
    openMenu();

    ASSERT_TRUE (menuShowing());
    ASSERT_TRUE (subMenuShowing());

    onMessageThread ([this]
    {
        const auto bar = selector->getScreenBounds();
        EXPECT_EQ (menu().getScreenBounds(), juce::Rectangle<int> (bar.getX(), bar.getBottom() + 5, 270, 50 + 38 * 5));

        // The sub-menu hangs 5 px right of the menu, its first item level with the open row.
        const auto row = menu().localAreaToGlobal (juce::Rectangle<int> (0, 36 + 38 * keysRow, 270, 38));
        EXPECT_EQ (subMenu().getScreenBounds(), juce::Rectangle<int> (row.getRight() + 5, row.getY() - 7, 270, 300));

        EXPECT_EQ (menu().openRow, keysRow);
        EXPECT_EQ (menu().selectedRow, keysRow);
        EXPECT_EQ (subMenu().selectedItem, 6);         // Keys 7
        EXPECT_TRUE (subMenu().items[6].isCurrent);

        // The sub-menu opened and took the focus first, then the menu took it back.
        EXPECT_TRUE (menu().hasKeyboardFocus (false));

        // One layer over the whole host, on top.
        auto* layer = dynamic_cast<DimmedOverlay2*> (window->getChildComponent (window->getNumChildComponents() - 1));
        ASSERT_NE (layer, nullptr);
        EXPECT_EQ (layer->getBounds(), window->getLocalBounds());
        EXPECT_FLOAT_EQ (layer->alpha, 0.6f);
    });

    // A finished browser over a dimmed editor: look at this picture.
    const auto area = windowArea.getUnion (onMessageThread ([this] { return subMenu().getScreenBounds(); }));
    const auto picture = onMessageThread ([area] { return TestWindow::screenshot (area); });
    const auto file = saveTestPicture (picture, "preset-browser-open");
    SCOPED_TRACE (file.getFullPathName().toStdString());

    // The host's 0xff2b2b2b under 0.6 black.
    EXPECT_EQ (picture.getPixelAt (100 - area.getX(), 440 - area.getY()), juce::Colour (0xff2b2b2b).overlaidWith (juce::Colour (0x99000000)));
}

TEST_F (PresetBrowserWindowTest, ClickingAnItemPicksItsPresetAndClosesEverything)
{
    openMenu();

    onMessageThread ([this]
    {
        BrowserInput::click (menu(), rowCentre (2));             // Bass
        ASSERT_EQ (menu().openRow, 2);
        BrowserInput::click (subMenu(), itemCentre (1));         // Growl
    });
    settle();

    EXPECT_EQ (picked, 2);
    EXPECT_FALSE (menuShowing());
    EXPECT_FALSE (subMenuShowing());
    EXPECT_EQ (otherWindowsShowing(), 0);
    EXPECT_EQ (onMessageThread ([this] { return window->getNumChildComponents(); }), 1);   // the layer is gone
}

TEST_F (PresetBrowserWindowTest, ClicksOnRowsOpenTheirSubMenuAndEmptyRowsDoNothing)
{
    openMenu();

    onMessageThread ([this]
    {
        BrowserInput::click (menu(), rowCentre (4));     // "Empty"
        EXPECT_EQ (menu().openRow, keysRow);
        EXPECT_EQ (subMenu().items.size(), 9u);

        BrowserInput::click (menu(), rowCentre (1));     // another row: the sub-menu moves beside it
        EXPECT_EQ (menu().openRow, 1);
        ASSERT_EQ (subMenu().items.size(), 1u);
        EXPECT_EQ (subMenu().getScreenY(), menu().localPointToGlobal (juce::Point<int> (0, 36 + 38)).y - 7);

        BrowserInput::click (menu(), rowCentre (1));     // the open row again: rebuilt in place
        EXPECT_EQ (menu().openRow, 1);
        EXPECT_TRUE (subMenu().isShowing());
    });

    // The header closes everything.
    onMessageThread ([this] { BrowserInput::click (menu(), { 100, 18 }); });
    EXPECT_FALSE (menuShowing());
    EXPECT_EQ (otherWindowsShowing(), 0);
    EXPECT_EQ (picked, std::nullopt);
}

TEST_F (PresetBrowserWindowTest, NoCategoriesGiveTheHeaderOnly)
{
    onMessageThread ([this] { selector->categories.clear(); });
    openMenu();

    onMessageThread ([this]
    {
        EXPECT_EQ (menu().getBounds().withZeroOrigin(), juce::Rectangle<int> (270, 50).withZeroOrigin());
        EXPECT_FALSE (subMenu().isShowing());

        // Keys are taken and change nothing on screen.
        const auto before = menu().createComponentSnapshot (menu().getLocalBounds());

        for (auto key : { juce::KeyPress::downKey, juce::KeyPress::upKey, juce::KeyPress::rightKey })
            EXPECT_TRUE (BrowserInput::key (key));

        const auto after = menu().createComponentSnapshot (menu().getLocalBounds());

        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 270; ++x)
                ASSERT_EQ (before.getPixelAt (x, y), after.getPixelAt (x, y)) << x << ", " << y;

        EXPECT_TRUE (menu().isShowing());

        BrowserInput::click (menu(), { 100, 40 });       // below the header: nothing but margin
    });

    EXPECT_FALSE (menuShowing());
}

TEST_F (PresetBrowserWindowTest, HeartClickTogglesTheFavouriteAndRebuildsTheList)
{
    openMenu();

    // Keys 2 is a favourite; the list starts at the top with the current preset (Keys 7) selected.
    const auto heartOf = [this] (int item)
    {
        const auto usable = subMenu().getWidth() - (subMenu().scrollBar.isVisible() ? 10 : 0);
        return juce::Point<int> (usable - 47, itemCentre (item).y);
    };

    struct Case { const char* what; int item; bool deleteFile; bool favouriteAfter; bool rebuilt; };
    const Case cases[] {
        { "a favourite's heart removes it",           1, false, false, true },
        { "clicked again, it is back",                1, false, true,  true },
        { "an item without a file ignores the click", 2, true,  false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto file = categories[keysRow].itemFiles[(size_t) c.item];

        // The pointer rests on the heart first, so no late move of it changes the hover.
        const auto onHeart = onMessageThread ([&] { return subMenu().localPointToGlobal (heartOf (c.item)); });
        onMessageThread ([onHeart] { juce::Desktop::setMousePosition (onHeart); juce::Desktop::getMousePosition(); });
        settle();

        onMessageThread ([&]
        {
            if (c.deleteFile)
                file.deleteFile();

            BrowserInput::click (subMenu(), heartOf (c.item));

            EXPECT_EQ (favorites->isFavorite (file), c.favouriteAfter);
            EXPECT_EQ (subMenu().items[(size_t) c.item].isFavorite, c.favouriteAfter);
            EXPECT_TRUE (subMenu().isShowing());
        });
        settle();

        // Rebuilt: back at the top, the current preset selected again.
        if (c.rebuilt)
        {
            EXPECT_EQ (onMessageThread ([this] { return subMenu().selectedItem; }), 6);
            EXPECT_EQ (onMessageThread ([this] { return subMenu().scrollOffset; }), 0);
        }

        EXPECT_EQ (picked, std::nullopt);
    }
}

TEST_F (PresetBrowserWindowTest, WheelAndKeysScrollSoTheSelectionStaysInView)
{
    // Twelve categories (too many for the 350-pixel menu), the first with twenty presets and the
    // current one at its sixteenth.
    onMessageThread ([this]
    {
        selector->categories.clear();
        selector->categories.push_back (category ("Big", "Big", numbered ("Big ", 20), 100));

        for (int i = 1; i < 12; ++i)
            selector->categories.push_back (category ("Folder " + juce::String (i), "F" + juce::String (i), { "P" }, 200 + i));

        selector->currentIndex = 115;
    });
    openMenu();

    onMessageThread ([this]
    {
        EXPECT_EQ (menu().getHeight(), 350);
        EXPECT_TRUE (menu().scrollBar.isVisible());
        EXPECT_EQ (subMenu().getHeight(), 300);
        EXPECT_TRUE (subMenu().scrollBar.isVisible());

        // The current preset was scrolled into view: its bottom on the window's bottom.
        EXPECT_EQ (subMenu().selectedItem, 15);
        EXPECT_EQ (subMenu().scrollOffset, 15 * 32 + 7 + 32 - 300);
    });

    // Every step of the keyboard leaves the selected row wholly in the list.
    for (int step = 0; step < 22; ++step)
    {
        const auto key = step < 11 ? juce::KeyPress::downKey : juce::KeyPress::upKey;
        onMessageThread ([key] { BrowserInput::key (key); });

        onMessageThread ([this, step]
        {
            SCOPED_TRACE (step);
            EXPECT_EQ (menu().selectedRow, step < 11 ? step + 1 : 21 - step);
            const auto top = menu().selectedRow * 38 - menu().scrollOffset;
            EXPECT_GE (top, 0);
            EXPECT_LE (top + 38, 314);
        });
    }

    onMessageThread ([this]
    {
        EXPECT_EQ (menu().scrollOffset, 0);

        // The wheel moves 50 pixels a step, within the list's ends.
        BrowserInput::wheel (menu(), rowCentre (1), -1.0f);
        EXPECT_EQ (menu().scrollOffset, 50);
        BrowserInput::wheel (menu(), rowCentre (1), -10.0f);
        EXPECT_EQ (menu().scrollOffset, 12 * 38 - 314);

        BrowserInput::wheel (subMenu(), { 100, 100 }, 1.0f);
        EXPECT_EQ (subMenu().scrollOffset, 15 * 32 + 7 + 32 - 300 - 50);
        BrowserInput::wheel (subMenu(), { 100, 100 }, -10.0f);
        EXPECT_EQ (subMenu().scrollOffset, 20 * 32 + 14 - 300);
    });
}

TEST_F (PresetBrowserWindowTest, HoverFollowsAStillMouseAfterTheListChanges)
{
    openMenu();

    // The pointer rests on the third item.
    const auto onThird = onMessageThread ([this] { return subMenu().localPointToGlobal (itemCentre (2)); });
    onMessageThread ([onThird] { juce::Desktop::setMousePosition (onThird); juce::Desktop::getMousePosition(); });
    settle();

    onMessageThread ([this]
    {
        // Refilled under the still mouse: the posted step finds the item under it.
        menu().showSubMenu (keysRow);
        EXPECT_EQ (subMenu().hoveredItem, -1);
    });
    settle();
    EXPECT_EQ (onMessageThread ([this] { return subMenu().hoveredItem; }), 2);

    onMessageThread ([this]
    {
        // The poll, stepped here, does the same while the focus is elsewhere, and stops after
        // sixteen ticks.
        subMenu().setItems (subMenu().items);
        ASSERT_FALSE (subMenu().hasKeyboardFocus (true));

        subMenu().timerCallback();
        EXPECT_EQ (subMenu().hoveredItem, 2);

        for (int tick = 1; tick < 15; ++tick)
            subMenu().timerCallback();

        EXPECT_TRUE (subMenu().isTimerRunning());
        subMenu().timerCallback();
        EXPECT_FALSE (subMenu().isTimerRunning());
        EXPECT_EQ (subMenu().hoverPollTicks, 16);
    });
}

TEST_F (PresetBrowserWindowTest, APressOnTheDimmedLayerClosesTheMenu)
{
    for (auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier })
    {
        openMenu();
        ASSERT_TRUE (menuShowing());

        // The layer deletes itself from inside its own mouseDown.
        onMessageThread ([this, button]
        {
            // Clear of the menu and the sub-menu, which lie over the host there.
            BrowserInput::moveTo (*window, { 100, 400 });
            BrowserInput::press (*window, { 100, 400 }, button);
            BrowserInput::release (*window, { 100, 400 });
        });
        settle();

        EXPECT_FALSE (menuShowing());
        EXPECT_EQ (otherWindowsShowing(), 0);
        EXPECT_EQ (onMessageThread ([this] { return window->getNumChildComponents(); }), 1);
    }
}

TEST_F (PresetBrowserWindowTest, WithoutAHostTheWatchClosesOnAFreshPressOutside)
{
    // No layer to catch presses: only the 50 ms watch, stepped here, sees them.
    onMessageThread ([this] { selector->hostComponent = nullptr; });
    const juce::Point<int> outside { 20, 400 };      // host window, clear of bar, menu and sub-menu

    const auto openAndHoldTheWatch = [this]
    {
        openMenu();
        onMessageThread ([this]
        {
            EXPECT_EQ (window->getNumChildComponents(), 1);
            selector->stopTimer();
            selector->timerCallback();      // a tick with no button down, as the running watch makes
        });
    };

    for (auto button : { juce::ModifierKeys::leftButtonModifier, juce::ModifierKeys::rightButtonModifier,
                         juce::ModifierKeys::middleButtonModifier })
    {
        SCOPED_TRACE (button);
        openAndHoldTheWatch();

        onMessageThread ([&]
        {
            BrowserInput::moveTo (*window, outside);
            BrowserInput::press (*window, outside, button);
            selector->timerCallback();
            EXPECT_FALSE (menu().isShowing());
            EXPECT_FALSE (subMenu().isShowing());
            BrowserInput::release (*window, outside);
            selector->timerCallback();
        });
    }

    // A press that begins in the menu and is dragged out does not close it; a fresh one outside does.
    openAndHoldTheWatch();

    onMessageThread ([&]
    {
        BrowserInput::moveTo (menu(), rowCentre (2));
        selector->timerCallback();
        BrowserInput::press (menu(), rowCentre (2));
        selector->timerCallback();

        const auto dragTo = window->localPointToGlobal (outside) - menu().getScreenPosition();
        juce::Desktop::setMousePosition (window->localPointToGlobal (outside));
        BrowserInput::send (menu(), dragTo, juce::ModifierKeys::leftButtonModifier);
        selector->timerCallback();
        EXPECT_TRUE (menu().isShowing());

        BrowserInput::release (menu(), dragTo);
        selector->timerCallback();
        EXPECT_TRUE (menu().isShowing());
        EXPECT_EQ (menu().openRow, 2);

        BrowserInput::press (*window, outside);
        selector->timerCallback();
        EXPECT_FALSE (menu().isShowing());
        BrowserInput::release (*window, outside);
    });
}

TEST_F (PresetBrowserWindowTest, DestroyingTheBarOrItsHostInAnyStateLeavesNothingBehind)
{
    using K = juce::KeyPress;

    struct Case
    {
        const char* what;
        std::function<void()> before;      // run and settled first
        std::function<void()> sameCall;    // run on the message thread in the call that destroys
        bool hostFirst;
    };

    const auto open = [this] { openMenu(); };
    const auto clickBar = [this] { BrowserInput::click (*window, window->centreOf (*selector)); };

    const std::vector<Case> cases {
        { "menu and sub-menu open",                  open, {}, false },
        { "host closed first, then the bar",         open, {}, true },
        { "opening steps still queued",              {}, clickBar, false },
        { "opening steps queued, host closed first", {}, clickBar, true },
        { "a pick by key still queued",
          [this] { openMenu(); onMessageThread ([] { BrowserInput::key (K::upKey); BrowserInput::key (K::rightKey); }); settle(); },
          [] { BrowserInput::key (K::returnKey); }, false },
        { "a placing step queued on a closed menu",
          [this] { openMenu(); onMessageThread ([this] { selector->hideMenu(); }); },
          [this] { menu().showSubMenu (2); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        picked.reset();

        if (c.before)
            c.before();

        onMessageThread ([&]
        {
            if (c.sameCall)
                c.sameCall();

            if (c.hostFirst)
            {
                selector->getParentComponent()->removeChildComponent (selector.get());
                window.reset();
            }

            selector.reset();
        });
        settle();

        EXPECT_EQ (otherWindowsShowing(), 0);
        EXPECT_EQ (picked, std::nullopt);

        if (window != nullptr)
        {
            EXPECT_EQ (onMessageThread ([this] { return window->getNumChildComponents(); }), 0);
        }

        // A fresh host and bar for the next case.
        TearDown();
        SetUp();
    }
}
