#include "tests/presets/BrowserFixture.h"

#if JUCE_LINUX || JUCE_BSD

#include "tests/common/MessageThreadObject.h"
#include "tests/common/ServerSideInput.h"

// The preset menus inside a host's window, with the pointer, the buttons and the keys going
// through the X server as a user's hand sends them: the crossing events of windows appearing under
// a resting pointer, releases that land on a window a press closed, and a host that hides or
// destroys its window behind the editor's back.

namespace
{
    /** A button standing in for the editor's preset step button, counting its clicks. */
    struct CountingButton final : public juce::TextButton
    {
        CountingButton() : juce::TextButton (">") { onClick = [this] { ++clicks; }; }
        int clicks = 0;
    };
}

/** The bar's window held inside a window of another X client, as a host holds a plug-in's editor.
    The current preset is "Default" (row 1), so the list that opens by itself sits high, beside
    row 1, and the lists of the rows below it appear where it never was.
*/
class PresetMenusThroughServerTest : public BrowserFixture
{
protected:
    static constexpr int defaultRow = 1;
    static constexpr int bassRow = 2;

    void SetUp() override
    {
        BrowserFixture::SetUp();

        onMessageThread ([this]
        {
            ASSERT_TRUE (input.isAvailable()) << "no X server with the XTest extension";

            hostWindow = input.createHostWindow (windowArea);
            attachToHostWindow();
            stepButton = makeOnMessageThread<CountingButton>();
            window->addAndMakeVisible (*stepButton);
            stepButton->setBounds (400, 10, 60, 40);
            selector->currentIndex = 0;
            selector->text = "Default";
            input.moveTo (windowArea.getBottomRight() - juce::Point<int> (5, 5));
        });
        settle();
    }

    void TearDown() override
    {
        onMessageThread ([this]
        {
            selector->hideMenu();
            stepButton.reset();
            window->removeFromDesktop();

            if (hostWindow != nullptr)
                input.destroyWindow (hostWindow);
        });
        BrowserFixture::TearDown();
    }

    /** The window goes inside the host's: a window already on the desktop keeps its place when
        added again with the same style, so it is taken off first.
    */
    void attachToHostWindow()
    {
        window->removeFromDesktop();
        window->setTopLeftPosition (0, 0);
        window->addToDesktop (0, hostWindow);
    }

    /** Handles what the server has sent so far, then what that posted. */
    void handleInput()
    {
        onMessageThread ([] { dispatchWindowSystemEvents(); });
        settle();
    }

    void tapOn (juce::Component& c, juce::Point<int> local)
    {
        onMessageThread ([this, &c, local] { input.tap (c.localPointToGlobal (local)); });
        handleInput();
    }

    void pressKey (int keyCode)
    {
        onMessageThread ([this, keyCode] { input.key (keyCode); });
        handleInput();
    }

    void moveTo (juce::Point<int> screenPosition)
    {
        onMessageThread ([this, screenPosition] { input.moveTo (screenPosition); });
        handleInput();
    }

    void openMenuByTap()
    {
        tapOn (*selector, selector->getLocalBounds().getCentre());
        ASSERT_TRUE (menuShowing());
        ASSERT_TRUE (subMenuShowing());
    }

    /** The menus' windows are gone from the screen (taken off the desktop, which destroys them). */
    bool noMenuWindowLeft()
    {
        return onMessageThread ([this]
        {
            return selector->menu == nullptr || (! menu().isOnDesktop() && ! subMenu().isOnDesktop());
        });
    }

    /** Both menus open, with the bar's watch taken off the clock and stepped by the test: one
        tick has looked, with no button down.
    */
    void openMenusAndHoldTheWatch()
    {
        openMenuByTap();
        onMessageThread ([this]
        {
            selector->stopTimer();
            selector->timerCallback();
        });
    }

    bool bothMenusShowing()     { return menuShowing() && subMenuShowing(); }

    ServerSideInput input;
    void* hostWindow = nullptr;
    MessageThreadObject<CountingButton> stepButton;
};

TEST_F (PresetMenusThroughServerTest, ARestingPointerLeavesTheKeysChoice)
{
    using K = juce::KeyPress;

    // Where the pointer rests once the menu is open: on an item of a row's list, before that list
    // appears under it, or on a row of the menu.
    struct Rest
    {
        int row, item = -1;        // item -1: on the menu's row itself
    };

    struct Case
    {
        const char* what;
        Rest rest;
        std::vector<int> keys;
        int picked;
        std::optional<Rest> handMovesTo = {};       // after the keys, before Return
    };

    const std::vector<Case> cases {
        { "on Bass' last item: Down, Right, Down pick Growl",          { bassRow, 2 }, { K::downKey, K::rightKey, K::downKey }, 2 },
        { "on Bass' second item: Down, Right pick Deep",               { bassRow, 1 }, { K::downKey, K::rightKey }, 1 },
        { "on Keys' fifth item: Down, Down, Right, Down, Down pick Keys 3",
          { keysRow, 4 }, { K::downKey, K::downKey, K::rightKey, K::downKey, K::downKey }, 6 },
        { "on the Empty row: Up, Right pick Keys 1",                   { 4 }, { K::upKey, K::rightKey }, 4 },
        { "on Bass' last item, then the hand moves to Deep",           { bassRow, 2 }, { K::downKey, K::rightKey, K::downKey }, 1, Rest { bassRow, 0 } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        picked.reset();
        openMenuByTap();

        const auto pointAt = [this] (Rest r)
        {
            return onMessageThread ([this, r]
            {
                return r.item < 0 ? menu().localPointToGlobal (rowCentre (r.row)) : whereItemShows (r.row, r.item);
            });
        };

        moveTo (pointAt (c.rest));

        for (auto key : c.keys)
            pressKey (key);

        if (c.handMovesTo.has_value())
            moveTo (pointAt (*c.handMovesTo));

        pressKey (K::returnKey);

        EXPECT_EQ (picked, std::optional<int> (c.picked));
        EXPECT_TRUE (noMenuWindowLeft());

        onMessageThread ([this] { selector->hideMenu(); });
        moveTo (windowArea.getBottomRight() - juce::Point<int> (5, 5));
    }
}

TEST_F (PresetMenusThroughServerTest, TheClickAfterAQuickTapOnAPresetCounts)
{
    // A tap sends its release before the press is handled; the pick closes the window the press
    // went to, so the release arrives for a window that is gone.
    struct Case
    {
        const char* what;
        bool onBar;        // else on the step button
    };

    for (const auto& c : { Case { "the step button clicks", false }, Case { "the bar opens the menu", true } })
    {
        SCOPED_TRACE (c.what);
        picked.reset();
        openMenuByTap();

        const auto item = onMessageThread ([this] { return itemCentre (0); });
        tapOn (subMenu(), item);
        ASSERT_EQ (picked, std::optional<int> (0));
        ASSERT_TRUE (noMenuWindowLeft());

        const auto clicksBefore = onMessageThread ([this] { return stepButton->clicks; });

        if (c.onBar)
        {
            tapOn (*selector, selector->getLocalBounds().getCentre());
            EXPECT_TRUE (menuShowing());
        }
        else
        {
            tapOn (*stepButton, stepButton->getLocalBounds().getCentre());
            EXPECT_EQ (onMessageThread ([this] { return stepButton->clicks; }), clicksBefore + 1);
        }

        onMessageThread ([this] { selector->hideMenu(); });
    }
}

TEST_F (PresetMenusThroughServerTest, APressOutsideTheMenusClosesThemInAnyWindow)
{
    // Beside the editor, clear of the menus: a window of the host's own (its mixer) and one of
    // another program. Neither sends our windows anything of a press in it.
    const juce::Rectangle<int> mixerArea { 700, 60, 300, 300 }, otherArea { 700, 500, 300, 200 };
    ServerSideInput otherProgram;
    void* mixer = nullptr;
    void* otherWindow = nullptr;

    onMessageThread ([&]
    {
        mixer = input.createHostWindow (mixerArea);
        otherWindow = otherProgram.createHostWindow (otherArea);
    });

    // The sub-menu's strip below its last item, where a press does nothing.
    const auto inSubMenu = [this]
    {
        return onMessageThread ([this] { return subMenu().localPointToGlobal (juce::Point<int> (100, subMenu().getHeight() - 3)); });
    };

    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool closes;
    };

    const std::vector<Case> cases {
        { "a quick tap in the host's mixer",           [&] { onMessageThread ([&] { input.tap (mixerArea.getCentre()); }); handleInput(); }, true },
        { "a quick tap in another program's window",   [&] { onMessageThread ([&] { input.tap (otherArea.getCentre()); }); handleInput(); }, true },
        { "a press held in the host's mixer",          [&] { moveTo (mixerArea.getCentre()); onMessageThread ([&] { input.press(); }); handleInput(); }, true },
        { "a press in the sub-menu dragged into the host's mixer",
          [&]
          {
              moveTo (inSubMenu());
              onMessageThread ([&] { input.press(); });
              handleInput();
              moveTo (mixerArea.getCentre());
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        openMenusAndHoldTheWatch();

        c.act();
        onMessageThread ([this] { selector->timerCallback(); });
        EXPECT_EQ (bothMenusShowing(), ! c.closes);
        EXPECT_EQ (noMenuWindowLeft(), c.closes);

        // The button goes up where the pointer is; the menus stay as they were.
        onMessageThread ([this] { input.release(); });
        handleInput();
        onMessageThread ([this] { selector->timerCallback(); });
        EXPECT_EQ (bothMenusShowing(), ! c.closes);

        onMessageThread ([this] { selector->hideMenu(); });
        moveTo (windowArea.getBottomRight() - juce::Point<int> (5, 5));
    }

    onMessageThread ([&]
    {
        input.destroyWindow (mixer);
        otherProgram.destroyWindow (otherWindow);
    });
}

TEST_F (PresetMenusThroughServerTest, TheFocusLeavingOurWindowsClosesTheMenus)
{
    using K = juce::KeyPress;

    struct Case
    {
        const char* what;
        std::function<void()> act;
        bool closes;
    };

    const std::vector<Case> cases {
        { "the host's window takes the focus",   [this] { onMessageThread ([this] { input.focusWindow (hostWindow); }); handleInput(); }, true },
        { "the editor's window takes the focus",
          [this] { onMessageThread ([this] { input.focusWindow (window->getPeer()->getNativeHandle()); }); handleInput(); }, false },
        { "Right into Bass' list, Left back to the menu, Right into the list again",
          [this]
          {
              pressKey (K::downKey);

              for (auto key : { K::rightKey, K::leftKey, K::rightKey })
              {
                  pressKey (key);
                  onMessageThread ([this] { selector->timerCallback(); });
                  EXPECT_TRUE (menuShowing());
              }

              EXPECT_TRUE (onMessageThread ([this] { return subMenu().hasKeyboardFocus (true) && menu().openRow == bassRow; }));
          },
          false },
        { "the library moves the open list to another row under the focus (a first favourite adds a row)",
          [this]
          {
              pressKey (K::downKey);
              pressKey (K::rightKey);
              onMessageThread ([this] { selector->timerCallback(); });
              ASSERT_TRUE (onMessageThread ([this] { return subMenu().hasKeyboardFocus (true); }));

              onMessageThread ([this] { menu().showSubMenu (keysRow); });
              handleInput();
          },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        openMenusAndHoldTheWatch();
        ASSERT_TRUE (onMessageThread ([this] { return menu().hasKeyboardFocus (true); }));

        c.act();
        onMessageThread ([this] { selector->timerCallback(); });
        EXPECT_EQ (bothMenusShowing(), ! c.closes);
        EXPECT_EQ (noMenuWindowLeft(), c.closes);

        onMessageThread ([this] { selector->hideMenu(); });
    }
}

TEST_F (PresetMenusThroughServerTest, TheMenusCloseWhenTheEditorStopsShowing)
{
    struct Case
    {
        const char* what;
        std::function<void()> stopShowing;
    };

    const std::vector<Case> cases {
        { "the host hides its window",             [this] { input.unmapWindow (hostWindow); } },
        { "the host destroys its window",          [this] { input.destroyWindow (hostWindow); hostWindow = nullptr; } },
        { "the editor is taken out of its window", [this] { window->removeFromDesktop(); } },
        { "the editor is hidden",                  [this] { window->setVisible (false); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        // Each case starts with the editor in a host window on screen and no menu open.
        onMessageThread ([this]
        {
            selector->hideMenu();

            if (hostWindow == nullptr)
                hostWindow = input.createHostWindow (windowArea);

            input.mapWindow (hostWindow);
            window->setVisible (true);
            attachToHostWindow();
        });
        settle();
        openMenuByTap();

        onMessageThread ([&c] { c.stopShowing(); });
        handleInput();

        // The bar's watch, stepped here rather than waited for.
        onMessageThread ([this] { selector->timerCallback(); });

        EXPECT_TRUE (noMenuWindowLeft());
        EXPECT_FALSE (onMessageThread ([this] { return selector->isTimerRunning(); }));
    }
}

#endif
