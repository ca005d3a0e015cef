/*
 * Tests that the preset bar's buttons and menu act on the exact file loaded, even when two presets
 * share the name Init. The fixture writes preset files that each carry a distinct knob1 value and
 * loads one through the bar's selection callback. It then applies a state change that picks no
 * preset (reopening, undo, redo, an A/B switch or a host state round trip) before checking the
 * menu tick and the delete, favourite and next buttons. Further tests pick a User preset from the
 * menu while files are added or removed, and toggle a favourite from the sub-menu. UI work runs
 * inside onMessageThread, and flush lets posted steps finish.
 */
#include "tests/editor/EditorActionsFixture.h"

#include "presets/store/PresetLibrary.h"
#include "tests/common/WindowSystemEvents.h"

namespace
{
    // Built from UTF-8 bytes and passed to openAndAnswer together with "Delete" in the remove
    // case.
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

    /** The editor over a library with "Init" in two folders. The flat order is Default, Bass/Init,
        Keys/Init, Keys/Zed, each file with its own "knob1" so that a load shows which file it read.
    */
    class CurrentPresetTest : public EditorActionsTest
    {
    protected:
        // Each event is a way the plugin state can change after a load without a preset being
        // chosen.
        enum class Event { reopen, undo, redo, abSwitch, hostRestore };
        enum class Button { mark, remove, heart, next };

        juce::File file (const char* path)    { return folder.getChildFile (path); }

        // Gives each path its own knob1 value so a read shows which file was loaded; any path not
        // listed, such as User/C.rcp, gets 72.
        static float valueOf (const juce::String& relativePath)
        {
            return relativePath == "Default.rcp" ? 60.0f : relativePath == "Bass/Init.rcp" ? 61.0f
                 : relativePath == "Keys/Init.rcp" ? 62.0f : relativePath == "Keys/Zed.rcp" ? 63.0f
                 : relativePath == "User/A.rcp" ? 70.0f : relativePath == "User/B.rcp" ? 71.0f : 72.0f;
        }

        /** Writes a preset as another instance would: the state with a stored name and knob1. */
        void writePreset (const juce::String& relativePath)
        {
            const auto target = folder.getChildFile (relativePath);
            // Starts from the processor's current state so the file holds every parameter, then
            // overrides the name, the modified flag and knob1.
            auto tree = processor->getValueTreeState().copyState();
            tree.setProperty (StateProperties::currentPreset, target.getFileNameWithoutExtension(), nullptr);
            tree.setProperty (StateProperties::presetModified, false, nullptr);
            tree.getChildWithProperty ("id", "knob1").setProperty ("value", valueOf (relativePath), nullptr);
            ASSERT_TRUE (target.getParentDirectory().createDirectory().wasOk());
            ASSERT_TRUE (target.replaceWithText (tree.createXml()->toString(), false, false, "\r\n"));
        }

        /** The four presets, no favourites, and the file picked through the bar's menu callback,
            as the menu passes it on: by its number in the rows the bar shows.
        */
        void arrange (const juce::String& loaded)
        {
            onMessageThread ([&]
            {
                for (const auto* path : { "Default.rcp", "Bass/Init.rcp", "Keys/Init.rcp", "Keys/Zed.rcp" })
                    writePreset (path);

                // An empty favourites file is reloaded so that no favourite from an earlier run
                // affects the heart or the menu.
                folder.getChildFile ("Favorites.txt").replaceWithText ({});
                ASSERT_TRUE (store().favoritesManager->loadFavorites());

                auto& bar = access->presetBar();
                bar.refresh();
                const auto target = folder.getChildFile (loaded);
                auto index = -1;

                // itemFiles and itemIndices run in parallel; the matching entry gives the number
                // the menu would pass to onPresetSelected.
                for (const auto& row : bar.selector.categories)
                    for (size_t i = 0; i < row.itemFiles.size(); ++i)
                        if (row.itemFiles[i] == target)
                            index = row.itemIndices[i];

                ASSERT_GE (index, 0) << loaded;
                bar.selector.onPresetSelected (index);
                // Checking knob1 confirms that the index loaded the intended file and not the
                // other Init.
                ASSERT_EQ (plainValue ("knob1"), valueOf (loaded));
            });
        }

        void happen (Event event)
        {
            if (event == Event::reopen)
            {
                // Access is released before the editor, and then the editor is opened again.
                onMessageThread ([this] { access.reset(); editor.reset(); });
                openEditor();
                return;
            }

            onMessageThread ([this, event]
            {
                const auto nudgeAKnob = [this]
                {
                    // Dragging knob 9 up 40 pixels makes an undoable change; undo then reverts it,
                    // and redo applies it again.
                    auto& knob = access->knob (9);
                    drag (centreOf (knob), centreOf (knob) + juce::Point<float> (0.0f, -40.0f));
                };

                switch (event)
                {
                    case Event::undo:
                        nudgeAKnob();
                        click (centreOf (access->undoButton()));
                        break;

                    case Event::redo:
                        nudgeAKnob();
                        click (centreOf (access->undoButton()));
                        click (centreOf (access->redoButton()));
                        break;

                    case Event::abSwitch:
                        click (centreOf (access->abButton ('B')));
                        click (centreOf (access->abButton ('A')));
                        break;

                    case Event::hostRestore:
                    {
                        // Round-trips the state the way a host saving and restoring a project
                        // would.
                        juce::MemoryBlock project;
                        processor->getStateInformation (project);
                        processor->setStateInformation (project.getData(), (int) project.getSize());
                        break;
                    }

                    case Event::reopen:
                        break;
                }

                // Runs the bar's timer at once so it picks up the change without waiting for its
                // interval.
                access->presetBar().timerCallback();
            });
        }

        /** Clicks the bar, hands the window system's events for the menu's appearing to the
            windows at once, and lets the posted steps run.
        */
        void openMenu()
        {
            onMessageThread ([this]
            {
                auto& selector = access->presetBar().selector;
                BrowserInput::click (selector, selector.getLocalBounds().getCentre());
                // Dispatches the events while still in the message-thread step; flush then runs,
                // outside it, the steps the click posted.
                dispatchWindowSystemEvents();
            });
            flush();
        }

        /** Opens the menu by clicking the bar and gives the file of the item it ticks. */
        juce::File markedInMenu()
        {
            openMenu();

            return onMessageThread ([this]
            {
                auto& selector = access->presetBar().selector;
                juce::File marked;

                // Leaves an empty File when no menu opened or no item is ticked, which then fails
                // the mark check.
                if (selector.menu != nullptr)
                    for (const auto& item : selector.menu->subMenu->items)
                        if (item.isCurrent)
                            marked = item.file;

                // Closes the menu again so the next step starts with none open.
                selector.hideMenu();
                return marked;
            });
        }

        void press (Button button, const juce::String& expected, const juce::String& expectedNext)
        {
            const auto target = folder.getChildFile (expected);

            switch (button)
            {
                case Button::mark:
                    EXPECT_EQ (markedInMenu().getRelativePathFrom (folder), expected);
                    break;

                case Button::remove:
                {
                    // A snapshot of the folder minus the expected file, so the check proves that
                    // only that file was removed.
                    auto kept = onMessageThread ([this] { return contentsOf (folder); });
                    kept.erase (expected);
                    openAndAnswer (minus, "Delete");
                    onMessageThread ([&]
                    {
                        EXPECT_FALSE (target.exists());
                        EXPECT_EQ (contentsOf (folder), kept) << "every other file as it was";
                    });
                    break;
                }

                case Button::heart:
                    onMessageThread ([&]
                    {
                        clickButton (access->heartButton());
                        // The only entry must be the loaded relative path, for example
                        // Keys/Init.rcp, proving the heart marked that file and not the other
                        // Init.
                        EXPECT_EQ (store().favoritesManager->getEntries().joinIntoString ("|"), expected);
                        EXPECT_TRUE (access->heartButton().getFavorite());
                    });
                    break;

                case Button::next:
                    onMessageThread ([&]
                    {
                        clickButton (access->presetButton (">"));
                        // Next follows the flat order, so Keys/Init goes to Keys/Zed and Bass/Init
                        // goes to Keys/Init.
                        EXPECT_EQ (plainValue ("knob1"), valueOf (expectedNext));
                    });
                    break;
            }
        }
    };
}

TEST_F (CurrentPresetTest, AfterEveryStateChangeTheButtonsActOnTheFileTheMenuTicks)
{
    struct Case { const char* loaded; const char* next; };

    // Bass/Init is the first file of the name in the flat order, Keys/Init the last.
    const Case loads[] = { { "Keys/Init.rcp", "Keys/Zed.rcp" }, { "Bass/Init.rcp", "Keys/Init.rcp" } };
    const Event events[] = { Event::reopen, Event::undo, Event::redo, Event::abSwitch, Event::hostRestore };

    // Two loads times five events times four buttons gives 40 runs. arrange rewrites every file
    // each time, so a delete in one run does not carry into the next.
    for (const auto& load : loads)
    {
        for (const auto event : events)
        {
            for (const auto button : { Button::mark, Button::remove, Button::heart, Button::next })
            {
                SCOPED_TRACE (juce::String (load.loaded) + ", event " + juce::String ((int) event)
                              + ", button " + juce::String ((int) button));
                arrange (load.loaded);
                happen (event);
                // Both files are named Init, so the name alone cannot tell the buttons which file
                // is meant.
                ASSERT_EQ (currentName(), "Init");
                press (button, load.loaded, load.next);
            }
        }
    }
}

TEST_F (CurrentPresetTest, AMenuPickLoadsTheFileItsRowShowsWhateverAnotherInstanceChanged)
{
    struct Case { const char* what; bool beforeOpening; bool add; const char* userRow; };

    const Case cases[] =
    {
        { "A added before the menu opens",   true,  true,  "A, B, C" },
        { "B removed before the menu opens", true,  false, "C" },
        { "A added while the menu is open",   false, true,  "B, C" },
        { "B removed while the menu is open", false, false, "B, C" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);

        onMessageThread ([&]
        {
            // Each case starts from a User folder holding only B and C, with Default loaded so
            // nothing in User is current.
            folder.getChildFile ("User").deleteRecursively();
            writePreset ("User/B.rcp");
            writePreset ("User/C.rcp");
            ASSERT_TRUE (store().loadPresetFromFile (folder.getChildFile ("Default.rcp")));
            access->presetBar().timerCallback();
        });

        const auto change = [&]
        {
            onMessageThread ([&]
            {
                if (c.add)
                    writePreset ("User/A.rcp");
                else
                    ASSERT_TRUE (folder.getChildFile ("User/B.rcp").deleteFile());
            });
        };

        if (c.beforeOpening)
            change();

        openMenu();

        if (! c.beforeOpening)
            change();

        onMessageThread ([&]
        {
            auto& selector = access->presetBar().selector;
            ASSERT_NE (selector.menu, nullptr);
            auto& menu = *selector.menu;
            ASSERT_TRUE (menu.isShowing());
            ASSERT_EQ (menu.categories.size(), 2u);
            ASSERT_EQ (menu.categories[1].name, "User");

            // Clicks the middle of the second category row, User, below the header and adjusted
            // for scrolling.
            BrowserInput::click (menu, { 100, menu.headerHeight + menu.rowHeight + menu.rowHeight / 2 - menu.scrollOffset });
            ASSERT_EQ (menu.openRow, 1);

            auto& list = *menu.subMenu;
            juce::StringArray names;
            auto itemC = -1;

            for (size_t i = 0; i < list.items.size(); ++i)
            {
                names.add (list.items[i].name);

                if (list.items[i].name == "C")
                    itemC = (int) i;
            }

            EXPECT_EQ (names.joinIntoString (", "), c.userRow);
            ASSERT_GE (itemC, 0);
            // Clicks the row showing C. Even when the list no longer matches the folder, the pick
            // must load User/C.rcp, whose knob1 is 72.
            BrowserInput::click (list, { 100, list.topMargin + itemC * list.rowHeight + list.rowHeight / 2 - list.scrollOffset });
        });
        flush();

        onMessageThread ([&]
        {
            EXPECT_EQ (currentName(), "C");
            EXPECT_EQ (plainValue ("knob1"), valueOf ("User/C.rcp"));
            EXPECT_EQ (access->presetBar().getCurrentPresetFile(), folder.getChildFile ("User/C.rcp"));
            // A pick closes the menu.
            EXPECT_FALSE (access->presetBar().selector.menu->isShowing());
        });
    }
}

TEST_F (CurrentPresetTest, AHeartClickedInTheSubMenuShowsOnTheEditorsHeartAndTheBarAtOnce)
{
    arrange ("Keys/Init.rcp");

    onMessageThread ([this]
    {
        auto& bar = access->presetBar();
        BrowserInput::click (bar.selector, bar.selector.getLocalBounds().getCentre());
    });
    flush();

    // The first pass marks Keys/Init as a favourite and the second unmarks it; the state carries
    // over between passes.
    for (const auto favourite : { true, false })
    {
        onMessageThread ([&]
        {
            auto& bar = access->presetBar();
            auto& list = *bar.selector.menu->subMenu;
            ASSERT_TRUE (list.isShowing());
            ASSERT_EQ (list.items.size(), 2u);
            ASSERT_EQ (list.items[0].file, file ("Keys/Init.rcp"));

            // The heart's box of the first item, as the sub-menu draws it.
            const auto u = list.getWidth() - (list.scrollBar.isVisible() ? 10 : 0);
            BrowserInput::click (list, { u - 47, list.topMargin + list.rowHeight / 2 - list.scrollOffset });

            EXPECT_EQ (store().favoritesManager->isFavorite (file ("Keys/Init.rcp")), favourite);
            EXPECT_EQ (access->heartButton().getFavorite(), favourite);
            // A Favorites category leads the bar's rows only while there is a favourite.
            EXPECT_EQ (bar.selector.categories.front().name == "Favorites", favourite);
        });
    }
}
