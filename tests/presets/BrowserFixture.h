#pragma once

#include "presets/browser/ModernPresetSelector.h"
#include "presets/store/FavoritesManager.h"
#include "tests/common/MessageThread.h"
#include "tests/common/MessageThreadObject.h"
#include "tests/common/WindowSystemEvents.h"
#include "tests/controls/TestWindow.h"
#include "tests/presets/BrowserInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

/** A host window holding a preset bar, with a small preset library on disk under the test HOME:

        row 0  "Favorites"  Keys 2                 (global index 5)
        row 1  "Default"    Default                (0)
        row 2  "Bass"       Deep, Growl, Round     (1 to 3)
        row 3  "Keys"       Keys 1 to Keys 9       (4 to 12; the current preset is Keys 7, index 10)
        row 4  "Empty"      nothing

    The heart handler does what the library does: toggles the favourite and refills the open row.
    Everything is made and destroyed on the message thread.
*/
class BrowserFixture : public ::testing::Test
{
protected:
    static constexpr int currentPreset = 10;
    static constexpr int keysRow = 3;
    static inline const juce::Rectangle<int> windowArea { 40, 40, 560, 420 };

    void SetUp() override
    {
        onMessageThread ([this]
        {
            folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("browser-presets");
            folder.deleteRecursively();
            folder.createDirectory();
            favorites = std::make_unique<FavoritesManager> (folder);

            categories = { category ("Favorites", "Keys", { "Keys 2" }, 5),
                           category ("Default", {}, { "Default" }, 0),
                           category ("Bass", "Bass", { "Deep", "Growl", "Round" }, 1),
                           category ("Keys", "Keys", numbered ("Keys ", 9), 4),
                           PresetCategory { "Empty", {}, {}, {} } };
            favorites->addFavorite (categories[0].itemFiles[0]);

            window = makeOnMessageThread<TestWindow> (windowArea);
            selector = makeOnMessageThread<ModernPresetSelector>();
            window->addAndMakeVisible (*selector);
            selector->setBounds (10, 10, 300, 40);
            selector->text = "Keys 7";
            selector->categories = categories;
            selector->currentIndex = currentPreset;
            selector->hostComponent = window.get();
            selector->onPresetSelected = [this] (int index) { picked = index; };
            selector->onMenuCreated = [this]
            {
                auto* menu = selector->menu.get();
                menu->favoritesManager = favorites.get();
                menu->subMenu->onHeartClicked = [this, menu] (const juce::File& file)
                {
                    favorites->toggleFavorite (file);
                    menu->showSubMenu (menu->openRow);
                };
            };
        });
    }

    void TearDown() override
    {
        onMessageThread ([this]
        {
            juce::ModifierKeys::currentModifiers = {};
            TestWindow::parkPointer();
            selector.reset();
            window.reset();
            favorites.reset();
            folder.deleteRecursively();
        });
        settle();
    }

    PresetCategory category (const juce::String& name, const juce::String& subFolder,
                             const juce::StringArray& items, int firstIndex)
    {
        PresetCategory c { name, items, {}, {} };
        const auto dir = subFolder.isEmpty() ? folder : folder.getChildFile (subFolder);
        dir.createDirectory();

        for (int i = 0; i < items.size(); ++i)
        {
            const auto file = dir.getChildFile (items[i] + ".rcp");
            file.replaceWithText ("<Vantorv3/>");
            c.itemIndices.push_back (firstIndex + i);
            c.itemFiles.push_back (file);
        }

        return c;
    }

    static juce::StringArray numbered (const juce::String& prefix, int count)
    {
        juce::StringArray names;

        for (int i = 1; i <= count; ++i)
            names.add (prefix + juce::String (i));

        return names;
    }

    /** Lets the steps posted so far run (they queue ahead of this call), with the window
        system's events at fixed points: each round has the X server handle what it was sent and
        handles the events that came of it, then what those posted runs before the next round.
    */
    static void settle()
    {
        onMessageThread ([] { dispatchWindowSystemEvents(); });
        onMessageThread ([] { dispatchWindowSystemEvents(); });
    }

    /** A press and release in the middle of the bar, the window system's events for the menu's
        appearing, then the posted steps; the pointer is then parked clear of every window, so
        only the tests' own moves reach the pop-ups.
    */
    void openMenu()
    {
        onMessageThread ([this]
        {
            BrowserInput::click (*window, window->centreOf (*selector));
            dispatchWindowSystemEvents();
        });
        settle();
        onMessageThread ([] { TestWindow::parkPointer(); juce::Desktop::getMousePosition(); });
        settle();
    }

    ModernPresetMenu& menu()      { return *selector->menu; }
    PresetSubMenu& subMenu()      { return *selector->menu->subMenu; }

    bool menuShowing()            { return onMessageThread ([this] { return selector->menu != nullptr && menu().isShowing(); }); }
    bool subMenuShowing()         { return onMessageThread ([this] { return selector->menu != nullptr && subMenu().isShowing(); }); }

    /** The point in the middle of a menu row, in the menu's pixels. */
    juce::Point<int> rowCentre (int row)
    {
        return { 100, menu().headerHeight + row * menu().rowHeight - menu().scrollOffset + menu().rowHeight / 2 };
    }

    /** The point on an item's name, in the sub-menu's pixels. */
    juce::Point<int> itemCentre (int item)
    {
        return { 100, subMenu().topMargin + item * subMenu().rowHeight - subMenu().scrollOffset + subMenu().rowHeight / 2 };
    }

    /** The point on screen on an item of a row's sub-menu, where the list shows when that row
        opens (the menu is on screen).
    */
    juce::Point<int> whereItemShows (int row, int item)
    {
        const auto rowTop = menu().localPointToGlobal (juce::Point<int> (menu().getWidth(), rowCentre (row).y - menu().rowHeight / 2));
        return rowTop + juce::Point<int> (5, -menu().listMargin)
                      + juce::Point<int> (100, subMenu().topMargin + item * subMenu().rowHeight + subMenu().rowHeight / 2);
    }

    /** Desktop windows other than the host window that are on screen. */
    int otherWindowsShowing()
    {
        return onMessageThread ([this]
        {
            auto& desktop = juce::Desktop::getInstance();
            int count = 0;

            for (int i = 0; i < desktop.getNumComponents(); ++i)
                if (auto* c = desktop.getComponent (i); c != window.get() && c->isShowing())
                    ++count;

            return count;
        });
    }

    juce::File folder;
    std::unique_ptr<FavoritesManager> favorites;
    std::vector<PresetCategory> categories;
    MessageThreadObject<TestWindow> window;
    MessageThreadObject<ModernPresetSelector> selector;
    std::optional<int> picked;
};
