#include "tests/presets/BrowserFixture.h"

// The keys in the preset bar's category menu and sub-menu as real desktop windows, and the
// pointer events that meet them: a still pointer, and the framework's moves where it already is.

using PresetBrowserWindowTest = BrowserFixture;

TEST_F (PresetBrowserWindowTest, KeyboardWalksTheMenuAndTheSubMenu)
{
    using K = juce::KeyPress;

    // The pointer rests on an item of a row's list: either put there before the keys, so that the
    // list appears under a still pointer, or moved onto the item by hand once the keys show it.
    struct PointerRest
    {
        int row, item;
        bool byHand;
    };

    struct Case
    {
        const char* what;
        std::vector<int> keys;
        std::optional<int> picked;
        bool menuOpen;
        std::optional<juce::Point<int>> hostAt = {};             // the host window's place on screen, if not the usual one
        std::optional<PointerRest> pointer = {};
    };

    // After opening, the focus is in the menu on the "Keys" row, whose sub-menu is open. Each case
    // opens a new bar's menu, whose window has not been on screen before.
    const std::vector<Case> cases {
        { "Escape in the menu closes",                       { K::escapeKey },                                   {}, false },
        { "Right on the open row does nothing",              { K::rightKey, K::returnKey },                      {}, true },
        { "Right on an empty category does nothing",         { K::downKey, K::rightKey, K::returnKey },          {}, true },
        { "Up, Right and Return pick the first item",        { K::upKey, K::rightKey, K::returnKey },            1,  false },
        { "Down in the sub-menu moves on",                   { K::upKey, K::rightKey, K::downKey, K::returnKey }, 2, false },
        { "Right in the sub-menu picks too",                 { K::upKey, K::rightKey, K::downKey, K::rightKey }, 2,  false },
        { "Up from the first item stays there",              { K::upKey, K::rightKey, K::upKey, K::upKey, K::returnKey }, 1, false },
        { "Left goes back; Escape in the sub-menu closes",   { K::upKey, K::rightKey, K::leftKey, K::rightKey, K::escapeKey }, {}, false },
        { "Return on the current preset picks it again",     { K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::returnKey }, 10, false },
        { "Right on the current preset does nothing",        { K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::rightKey }, {}, true },

        // The first window of a menu appears at the screen's top-left corner unless it is placed
        // before it is shown, under the pointer that clicked a bar near there.
        { "Host in the screen's corner: Up, Right and Return", { K::upKey, K::rightKey, K::returnKey },          1,  false, juce::Point<int> (0, 0) },
        { "Bar over the menu's rows: Up, Right and Return",  { K::upKey, K::rightKey, K::returnKey },            1,  false, juce::Point<int> (0, 50) },

        // A list shown somewhere else under a still pointer must not take the keys' item away.
        { "Pointer resting where Favorites' item shows; Left, Down, Right open Default",
          { K::upKey, K::upKey, K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::returnKey }, 0, false, {}, PointerRest { 0, 0, false } },
        { "Pointer moved onto Favorites' item; Left, Down, Right open Default",
          { K::upKey, K::upKey, K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::returnKey }, 0, false, {}, PointerRest { 0, 0, true } },
        { "Pointer resting where Bass' last item shows; Left, Down, Right open Keys",
          { K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::returnKey }, 10, false, {}, PointerRest { 2, 2, false } },
        { "Pointer moved onto Bass' last item; Left, Down, Right open Keys",
          { K::upKey, K::rightKey, K::leftKey, K::downKey, K::rightKey, K::returnKey }, 10, false, {}, PointerRest { 2, 2, true } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        picked.reset();

        if (c.hostAt.has_value())
            onMessageThread ([this, &c] { window->setTopLeftPosition (*c.hostAt); });

        openMenu();

        auto pointerToMove = c.pointer.has_value() && c.pointer->byHand;

        if (c.pointer.has_value() && ! c.pointer->byHand)
        {
            const auto restAt = onMessageThread ([this, &c] { return whereItemShows (c.pointer->row, c.pointer->item); });
            onMessageThread ([restAt] { juce::Desktop::setMousePosition (restAt); });
            settle();
        }

        for (auto key : c.keys)
        {
            onMessageThread ([key] { BrowserInput::key (key); });
            settle();

            if (pointerToMove && onMessageThread ([this, &c] { return subMenu().isShowing() && menu().openRow == c.pointer->row; }))
            {
                onMessageThread ([this, &c] { BrowserInput::moveTo (subMenu(), itemCentre (c.pointer->item)); });
                settle();
                pointerToMove = false;
            }
        }

        EXPECT_EQ (picked, c.picked);
        EXPECT_EQ (menuShowing(), c.menuOpen);

        // A fresh host and bar for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F (PresetBrowserWindowTest, LeftArrowHandsTheFocusBackAndKeepsTheRowUnderAStillMouse)
{
    openMenu();

    // The pointer rests on "Default"; the keys then walk up to "Favorites" and into its list.
    onMessageThread ([this] { BrowserInput::moveTo (menu(), rowCentre (1)); });

    for (auto key : { juce::KeyPress::upKey, juce::KeyPress::rightKey })
        onMessageThread ([key] { BrowserInput::key (key); });

    ASSERT_TRUE (onMessageThread ([this] { return subMenu().hasKeyboardFocus (false) && menu().openRow == 0; }));
    onMessageThread ([] { BrowserInput::key (juce::KeyPress::leftKey); });
    settle();

    // Hiding the sub-menu makes the framework send a move at the still pointer: it is swallowed,
    // so the keyboard's row stays selected.
    onMessageThread ([this]
    {
        EXPECT_FALSE (subMenu().isShowing());
        EXPECT_TRUE (menu().hasKeyboardFocus (false));
        EXPECT_EQ (menu().openRow, -1);
        EXPECT_EQ (menu().selectedRow, 0);
        EXPECT_EQ (menu().hoveredRow, -1);
    });

    // Real moves take over again.
    onMessageThread ([this]
    {
        BrowserInput::send (menu(), rowCentre (4), {});
        BrowserInput::send (menu(), rowCentre (4) + juce::Point<int> (0, 2), {});
        EXPECT_EQ (menu().selectedRow, -1);
        EXPECT_EQ (menu().hoveredRow, 4);
    });
}

TEST_F (PresetBrowserWindowTest, AMoveWhereThePointerAlreadyIsLeavesTheKeysChoice)
{
    using K = juce::KeyPress;

    struct Case
    {
        const char* what;
        bool inSubMenu;                 // the pointer rests on Bass' list, opened by the keys; else on the menu
        int restOn;                     // the row or item under the pointer
        std::vector<int> keysAfter;
        int picked;
    };

    // The pointer comes to rest on a row and Up chooses the one above it. Then the framework
    // moves the pointer where it already is, as it does whenever a window is shown or moved.
    const std::vector<Case> cases {
        { "Up from Default chooses Favorites in the menu", false, 1, { K::rightKey, K::returnKey }, 5 },
        { "Up from Round chooses Growl in Bass' list",     true,  2, { K::returnKey },              2 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        picked.reset();
        openMenu();

        const auto press = [] (int key)
        {
            onMessageThread ([key] { BrowserInput::key (key); });
            settle();
        };

        if (c.inSubMenu)
            for (auto key : { K::upKey, K::rightKey })
                press (key);

        onMessageThread ([this, &c]
        {
            if (c.inSubMenu)
                BrowserInput::moveTo (subMenu(), itemCentre (c.restOn));
            else
                BrowserInput::moveTo (menu(), rowCentre (c.restOn));
        });
        settle();
        press (K::upKey);

        const auto chosen = [this, &c] { return c.inSubMenu ? subMenu().selectedItem : menu().selectedRow; };
        ASSERT_EQ (onMessageThread (chosen), c.restOn - 1);

        onMessageThread ([] { juce::Desktop::getInstance().getMainMouseSource().triggerFakeMove(); });
        settle();
        EXPECT_EQ (onMessageThread (chosen), c.restOn - 1);

        for (auto key : c.keysAfter)
            press (key);

        EXPECT_EQ (picked, c.picked);

        // A fresh host and bar for the next case.
        TearDown();
        SetUp();
    }
}

TEST_F (PresetBrowserWindowTest, APickByKeyQueuedWhileTheListIsRebuiltStillPicksTheChosenPreset)
{
    openMenu();
    onMessageThread ([] { BrowserInput::key (juce::KeyPress::upKey); BrowserInput::key (juce::KeyPress::rightKey); });
    settle();

    onMessageThread ([this]
    {
        BrowserInput::key (juce::KeyPress::returnKey);      // Deep, index 1, picked once this call returns
        menu().showSubMenu (keysRow);
    });
    settle();

    EXPECT_EQ (picked, 1);
    EXPECT_FALSE (menuShowing());
}
