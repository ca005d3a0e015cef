/*
 * Tests PresetLibrary against real preset files in a fixture folder: the category rows it builds,
 * the flat file order from collectPresetFiles, loading by index, stepping next and previous,
 * favourites, deleting and saving under a name. Most checks use a distinct "knob1" value written
 * into each file, so a load proves which file was read rather than which name was set. The rows
 * and the flat order must name the same file for each index, and every button must act on the file
 * actually loaded, even when names repeat or are overwritten. TwoInitsTest builds a folder with
 * two "Init" presets and replays events that replace the library, restore state or swap the
 * processor before each button.
 */
#include "tests/presets/LibraryTestSupport.h"

using namespace LibraryTestSupport;

namespace
{
    using PresetLibraryTest = LibraryFixture;

    // Writes the current preset's name without loading anything and with no undo manager, so a
    // test can set a name that matches no file, or none.
    void setCurrentName (juce::ValueTree& state, const juce::String& name)
    {
        state.setProperty (StateProperties::currentPreset, name, nullptr);
    }
}

TEST_F (PresetLibraryTest, RowsAndFlatOrderNameTheSameFileForEveryIndex)
{
    makePreset ("Lead.rcp");
    makePreset ("User/Mine.rcp");
    makePreset ("User.old/Older.rcp");
    makePreset ("Drums/Kick.rcp");
    makePreset ("Drums/Kits/Snare.rcp");
    // An empty folder and a folder holding no preset files; the expected rows show that neither
    // gives a row.
    folder.getChildFile ("Empty").createDirectory();
    folder.getChildFile ("Text only/readme.txt").create();

    std::vector<juce::File> flat;
    // The flat list of files, as the reference for every index the rows hold.
    PresetLibrary::collectPresetFiles (folder, ".rcp", flat);
    const auto categories = library.buildCategories();

    EXPECT_EQ (rowsOf (categories), "Default: Default / Lead: Lead / User: Mine / Drums: Kick, Snare / User: Older");
    // Index 0 is Default, the first entry of the flat order.
    EXPECT_EQ (categories.currentIndex, 0);

    for (const auto& row : categories.rows)
    {
        // The names, indices and files of a row are parallel arrays and must be the same length.
        ASSERT_EQ (row.itemIndices.size(), (size_t) row.itemNames.size());
        ASSERT_EQ (row.itemFiles.size(), (size_t) row.itemNames.size());

        for (size_t i = 0; i < row.itemFiles.size(); ++i)
        {
            // Each index must lie inside the flat list and name the same file as the row.
            ASSERT_TRUE (juce::isPositiveAndBelow (row.itemIndices[i], (int) flat.size()));
            EXPECT_EQ (flat[(size_t) row.itemIndices[i]], row.itemFiles[i]) << row.name;
        }
    }

    // A menu choice by number loads the file the row showed, deep folders included.
    const auto snare = folder.getChildFile ("Drums/Kits/Snare.rcp");
    // Rewrites Snare with knob1 at 77 so the load shows that file was read.
    makePreset ("Drums/Kits/Snare.rcp", 77.0f);
    // rows[3] is Drums; its second item is Snare in the Kits sub-folder.
    const auto& drums = categories.rows[3];
    ASSERT_TRUE (library.loadPresetAtIndex (drums.itemIndices[1]));
    EXPECT_EQ (knob1(), 77.0f);
    EXPECT_EQ (library.getCurrentPresetFile(), snare);

    // Indices below zero or at the list's size are refused.
    EXPECT_FALSE (library.loadPresetAtIndex (-1));
    EXPECT_FALSE (library.loadPresetAtIndex ((int) flat.size()));
}

TEST_F (PresetLibraryTest, PreviousAndNextWrapAtBothEndsAndFromAnUnknownPreset)
{
    // Without Default the flat order is A, B, User/C.
    folder.getChildFile ("Default.rcp").deleteFile();
    makePreset ("A.rcp", 51.0f);
    makePreset ("B.rcp", 52.0f);
    makePreset ("User/C.rcp", 53.0f);

    struct Case { const char* current; const char* next; const char* previous; };

    // An empty or unknown name steps as if from before the first preset: next gives the first,
    // previous the last.
    const Case cases[] =
    {
        { "A",       "B", "C" },
        { "B",       "C", "A" },
        { "C",       "A", "B" },
        { "",        "A", "C" },
        { "Unknown", "A", "C" },
    };

    for (const auto& c : cases)
    {
        setCurrentName (state(), c.current);
        ASSERT_TRUE (library.loadNextPreset());
        EXPECT_EQ (currentName(), c.next) << "next from " << c.current;

        setCurrentName (state(), c.current);
        ASSERT_TRUE (library.loadPreviousPreset());
        EXPECT_EQ (currentName(), c.previous) << "previous from " << c.current;
    }

    // The step loads the file itself, not just its name.
    setCurrentName (state(), "B");
    // From B, next is C, whose file holds knob1 at 53.
    library.loadNextPreset();
    EXPECT_EQ (knob1(), 53.0f);
}

TEST_F (PresetLibraryTest, AnEmptyFolderGivesNoRowsAndStepsDoNothing)
{
    // No preset file is left, only an empty folder.
    folder.getChildFile ("Default.rcp").deleteFile();
    folder.getChildFile ("Empty").createDirectory();
    // A knob value no preset holds, so any load would show.
    setRaw (processor, "knob1", 120.0f);

    EXPECT_TRUE (library.buildCategories().rows.empty());
    EXPECT_FALSE (library.loadNextPreset());
    EXPECT_FALSE (library.loadPreviousPreset());
    EXPECT_FALSE (library.loadPresetAtIndex (0));
    // The name stays "Default" although its file is gone: nothing loaded over it.
    EXPECT_EQ (currentName(), "Default");
    EXPECT_EQ (knob1(), 120.0f);
}

TEST_F (PresetLibraryTest, APresetStoredUnderAnotherNameIsStillTheFileTheUserLoaded)
{
    makePreset ("Lead.rcp");
    // The third argument stores "Original" as the name inside the file Renamed.rcp.
    const auto renamed = makePreset ("Renamed.rcp", 66.0f, "Original");
    makePreset ("Zed.rcp", 67.0f);

    ASSERT_EQ (rowsOf (library.buildCategories()), "Default: Default / Lead: Lead / Renamed: Renamed / Zed: Zed");
    // Index 2 is Renamed in the flat order Default, Lead, Renamed, Zed.
    ASSERT_TRUE (library.loadPresetAtIndex (2));
    EXPECT_EQ (currentName(), "Original");

    // No file has that name, but the menu, the heart, delete and stepping all know the file.
    EXPECT_EQ (library.getCurrentPresetIndex(), 2);
    EXPECT_EQ (library.buildCategories().currentIndex, 2);
    EXPECT_EQ (library.getCurrentPresetFile(), renamed);

    ASSERT_TRUE (library.toggleFavoriteForCurrentPreset());
    EXPECT_TRUE (store().favoritesManager->isFavorite (renamed));

    // Next from Renamed reaches Zed (67), and previous returns to Renamed's file, not to a file
    // found by the stored name.
    ASSERT_TRUE (library.loadNextPreset());
    EXPECT_EQ (knob1(), 67.0f);
    ASSERT_TRUE (library.loadPreviousPreset());
    ASSERT_EQ (library.getCurrentPresetFile(), renamed);

    ASSERT_TRUE (library.deleteCurrentPreset());
    EXPECT_FALSE (renamed.exists());
    // Deleting clears both the stored name and the name shown.
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (shownName(), "");

    ASSERT_TRUE (library.loadNextPreset());
    // With no current preset, next starts at the first file, Default.
    EXPECT_EQ (currentName(), "Default");
}

namespace
{
    /** "Init" in two folders: the flat order is Default, Bass/Init, Keys/Init, Keys/Zed, each
        with its own "knob1" so that a load shows which file it read.
    */
    struct TwoInitsTest : LibraryFixture
    {
        // What happens after the load and before the button, each changing what the library or
        // processor remembers.
        enum class Event
        {
            none,
            newLibrary,             // the editor closed and opened again: a new library on the store
            restoreOwnProject,      // the host restores what it saved with the preset loaded
            restoreZedProject,      // the host restores a project that names "Zed"
            loadedFileRemoved,      // another instance deletes the loaded file
            freshInstance           // another instance, that never loaded a file, restores the project
        };

        enum class Button { mark, remove, heart, next };

        // The four files in flat order, each written with its own knob1 value by arrange.
        const juce::File defaultFile = folder.getChildFile ("Default.rcp");
        const juce::File bassInit = folder.getChildFile ("Bass/Init.rcp");
        const juce::File keysInit = folder.getChildFile ("Keys/Init.rcp");
        const juce::File keysZed = folder.getChildFile ("Keys/Zed.rcp");

        /** The library on disk, the file loaded through the library, then the event. */
        void arrange (const juce::File& loaded, Event event)
        {
            // Writes each file with the knob1 value that valueOf gives it.
            for (const auto* file : { &defaultFile, &bassInit, &keysInit, &keysZed })
                makePreset (file->getRelativePathFrom (folder), valueOf (*file));

            // Empties the favourites list and reloads it so the heart check sees only the entry it
            // adds.
            folder.getChildFile ("Favorites.txt").replaceWithText ({});
            ASSERT_TRUE (store().favoritesManager->loadFavorites());

            // Resets the second processor and the library, since arrange runs again for each case
            // and button.
            other.reset();
            active = &processor;
            activeLibrary = std::make_unique<PresetLibrary> (store());

            std::vector<juce::File> flat;
            PresetLibrary::collectPresetFiles (folder, ".rcp", flat);
            // The loaded file's place in the flat order; were it missing, std::distance would give
            // the list's size and the load below would fail the assert.
            const auto index = (int) std::distance (flat.begin(), std::find (flat.begin(), flat.end(), loaded));
            ASSERT_TRUE (activeLibrary->loadPresetAtIndex (index));
            ASSERT_EQ (knob1(), valueOf (loaded));

            // The processor's state saved right after the load, used by the restore events.
            const auto project = stateOf (processor);

            switch (event)
            {
                case Event::none:
                    break;

                case Event::newLibrary:
                    activeLibrary = std::make_unique<PresetLibrary> (store());
                    break;

                case Event::restoreOwnProject:
                    // A value no file holds, so the assert shows the restore put the loaded value
                    // back.
                    setRaw (processor, "knob1", 99.0f);
                    processor.setStateInformation (project.getData(), (int) project.getSize());
                    ASSERT_EQ (knob1(), valueOf (loaded));
                    break;

                case Event::restoreZedProject:
                {
                    // Changes only the stored name to "Zed", leaving the rest of the saved state
                    // as it was.
                    auto tree = juce::ValueTree::readFromData (project.getData(), project.getSize());
                    tree.setProperty (StateProperties::currentPreset, "Zed", nullptr);
                    juce::MemoryOutputStream bytes;
                    tree.writeToStream (bytes);
                    processor.setStateInformation (bytes.getData(), (int) bytes.getDataSize());
                    ASSERT_EQ (currentName(), "Zed");
                    break;
                }

                case Event::loadedFileRemoved:
                    ASSERT_TRUE (loaded.deleteFile());
                    break;

                case Event::freshInstance:
                    // A second processor that only restores the state, with a library on its own
                    // preset manager; active then points at it so checks read its knob.
                    other = std::make_unique<GuipluginAudioProcessor>();
                    other->setStateInformation (project.getData(), (int) project.getSize());
                    active = other.get();
                    activeLibrary = std::make_unique<PresetLibrary> (other->getPresetManager());
                    break;
            }
        }

        float valueOf (const juce::File& file) const
        {
            // Default 60, Bass/Init 61, Keys/Init 62; any other file gives 63, which is Keys/Zed
            // here.
            return file == defaultFile ? 60.0f : file == bassInit ? 61.0f : file == keysInit ? 62.0f : 63.0f;
        }

        /** Presses the button and checks that it acted on the file expected, and on no other. */
        void press (Button button, const juce::File& expected, const juce::File& expectedNext)
        {
            // Uses activeLibrary, which the event may have replaced or moved to the other
            // processor.
            auto& lib = *activeLibrary;

            switch (button)
            {
                case Button::mark:
                {
                    const auto categories = lib.buildCategories();
                    // Relative paths are compared so a failure names which Init was marked.
                    EXPECT_EQ (PresetLibrary::fileInRows (categories.rows, categories.currentIndex).getRelativePathFrom (folder),
                               expected.getRelativePathFrom (folder));
                    break;
                }

                case Button::remove:
                {
                    // The folder's snapshot without the expected file: every other file must be
                    // unchanged.
                    auto kept = snapshotOf (folder);
                    kept.erase (expected.getFullPathName());
                    ASSERT_TRUE (lib.deleteCurrentPreset());
                    EXPECT_FALSE (expected.exists());
                    EXPECT_EQ (snapshotOf (folder), kept) << "every other file byte for byte";
                    break;
                }

                case Button::heart:
                    ASSERT_TRUE (lib.toggleFavoriteForCurrentPreset());
                    // The list must hold exactly the expected path, since arrange emptied it.
                    EXPECT_EQ (lib.store.favoritesManager->getEntries().joinIntoString ("|"), expected.getRelativePathFrom (folder));
                    break;

                case Button::next:
                    ASSERT_TRUE (lib.loadNextPreset());
                    // Reads the knob from the active processor, which is the second one after
                    // freshInstance.
                    EXPECT_EQ (raw (*active, "knob1"), valueOf (expectedNext));
                    break;
            }
        }

        std::unique_ptr<GuipluginAudioProcessor> other;
        GuipluginAudioProcessor* active = &processor;
        std::unique_ptr<PresetLibrary> activeLibrary;
    };
}

TEST_F (TwoInitsTest, EveryButtonActsOnTheFileTheMenuMarks)
{
    struct Case { const char* what; const juce::File* loaded; Event event; const juce::File* current; const juce::File* next; };

    // When Keys/Init is deleted the first Init, Bass/Init, is current and next skips to Keys/Zed;
    // a restore naming Zed makes Zed current and next wraps to Default.
    const Case cases[] =
    {
        { "Keys/Init loaded",                              &keysInit, Event::none,              &keysInit, &keysZed },
        { "Bass/Init loaded",                              &bassInit, Event::none,              &bassInit, &keysInit },
        { "Keys/Init, editor reopened",                    &keysInit, Event::newLibrary,        &keysInit, &keysZed },
        { "Bass/Init, editor reopened",                    &bassInit, Event::newLibrary,        &bassInit, &keysInit },
        { "Keys/Init, host restore",                       &keysInit, Event::restoreOwnProject, &keysInit, &keysZed },
        { "Bass/Init, host restore",                       &bassInit, Event::restoreOwnProject, &bassInit, &keysInit },
        { "Keys/Init, then a project naming Zed",          &keysInit, Event::restoreZedProject, &keysZed,  &defaultFile },
        { "Keys/Init removed: the first Init",             &keysInit, Event::loadedFileRemoved, &bassInit, &keysZed },
        { "an instance that never loaded: the first Init", &keysInit, Event::freshInstance,     &bassInit, &keysInit },
    };

    for (const auto& c : cases)
    {
        // Each button gets a fresh arrange, since remove, heart and next change the folder or
        // state.
        for (const auto button : { Button::mark, Button::remove, Button::heart, Button::next })
        {
            SCOPED_TRACE (juce::String (c.what) + ", button " + juce::String ((int) button));
            arrange (*c.loaded, c.event);
            press (button, *c.current, *c.next);
        }
    }
}

TEST_F (PresetLibraryTest, PreviousAndNextStepFromTheFileItselfAcrossDuplicatesAtBothEnds)
{
    // Flat order: Init, Mid, User/Default, User/Zed, Keys/Init: "Init" first and last.
    folder.getChildFile ("Default.rcp").deleteFile();
    makePreset ("Init.rcp", 61.0f);
    makePreset ("Mid.rcp", 62.0f);
    makePreset ("User/Default.rcp", 63.0f);
    makePreset ("User/Zed.rcp", 64.0f);
    makePreset ("Keys/Init.rcp", 65.0f);
    // The name "Init" appears first and last, so a lookup by name could not tell the two apart.
    ASSERT_EQ (flatOrder(), "Init.rcp|Mid.rcp|User/Default.rcp|User/Zed.rcp|Keys/Init.rcp");

    struct Case { int from; float next; float previous; };

    // From index 2, User/Default, next is User/Zed (64) and previous is Mid (62).
    const Case cases[] =
    {
        { 0, 62.0f, 65.0f },    // the first Init: back to the last preset, the other Init
        { 4, 61.0f, 64.0f },    // the last Init: on to the first, the other Init
        { 2, 64.0f, 62.0f },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (library.loadPresetAtIndex (c.from));
        ASSERT_TRUE (library.loadNextPreset());
        EXPECT_EQ (knob1(), c.next) << "next from " << c.from;

        ASSERT_TRUE (library.loadPresetAtIndex (c.from));
        ASSERT_TRUE (library.loadPreviousPreset());
        EXPECT_EQ (knob1(), c.previous) << "previous from " << c.from;
    }

    // Round and round: ">" never sticks on a name it has met before, nor does "<".
    for (const auto forward : { true, false })
    {
        // Five steps from the first Init go round all five files once and end on it again (61).
        ASSERT_TRUE (library.loadPresetAtIndex (0));
        juce::StringArray seen;

        for (int i = 0; i < 5; ++i)
        {
            ASSERT_TRUE (forward ? library.loadNextPreset() : library.loadPreviousPreset());
            seen.add (juce::String (knob1()));
        }

        EXPECT_EQ (seen.joinIntoString (" "), forward ? "62 63 64 65 61" : "65 64 63 62 61");
    }
}

TEST_F (PresetLibraryTest, FavouritesListOnlyListedPresetsWithTheirExactPath)
{
    const auto lead = makePreset ("User/Lead.rcp");
    makePreset ("Pad.rcp");
    // A copy of Pad just outside the preset folder, reachable only through "..".
    const auto outside = folder.getSiblingFile ("Outside.rcp");
    ASSERT_TRUE (folder.getChildFile ("Pad.rcp").copyFileTo (outside));

    // Entries: a path leaving the folder, two wrong-case forms of User/Lead, the exact form, Pad,
    // and a file that does not exist; only the exact form and Pad show, each once.
    folder.getChildFile ("Favorites.txt").replaceWithText ("../Outside.rcp\r\nuser/lead.rcp\r\nUSER/Lead.rcp\r\nUser/Lead.rcp\r\nPad.rcp\r\nGone.rcp\r\n");
    ASSERT_TRUE (store().favoritesManager->loadFavorites());

    const auto categories = library.buildCategories();
    EXPECT_EQ (rowsOf (categories), "Favorites: Lead, Pad / Default: Default / Pad: Pad / User: Lead");
    EXPECT_EQ (categories.rows[0].itemFiles[0], lead);
    // The favourite and its own row give the same flat index, so either loads the same file.
    EXPECT_EQ (categories.rows[0].itemIndices[0], categories.rows[3].itemIndices[0]);
}

TEST_F (PresetLibraryTest, AModifiedPresetShowsAStarAndIsStillMarked)
{
    makePreset ("Lead.rcp");
    ASSERT_TRUE (library.loadPresetAtIndex (1));
    // Marks the state modified after the load.
    state().setProperty (StateProperties::presetModified, true, nullptr);

    EXPECT_EQ (shownName(), "Lead*");
    EXPECT_EQ (library.buildCategories().currentIndex, 1);
    EXPECT_EQ (library.getCurrentPresetFile(), folder.getChildFile ("Lead.rcp"));
}

TEST_F (PresetLibraryTest, DeletingTheCurrentPresetLeavesNoCurrentPresetAndNoHeart)
{
    const auto lead = makePreset ("Lead.rcp");
    ASSERT_TRUE (library.loadPresetAtIndex (1));
    ASSERT_TRUE (library.toggleFavoriteForCurrentPreset());
    // Favoured and modified before the delete, so the test shows both are cleared or kept as
    // stated.
    state().setProperty (StateProperties::presetModified, true, nullptr);

    ASSERT_TRUE (library.deleteCurrentPreset());

    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE ((bool) state().getProperty (StateProperties::presetModified));
    EXPECT_EQ (library.getCurrentPresetFile(), juce::File());
    EXPECT_EQ (library.buildCategories().currentIndex, -1);

    // Nothing left to delete or favour; the stale favourite stays in the list.
    const auto filesBefore = snapshotOf (home());
    EXPECT_FALSE (library.deleteCurrentPreset());
    EXPECT_FALSE (library.toggleFavoriteForCurrentPreset());
    EXPECT_EQ (snapshotOf (home()), filesBefore);
    EXPECT_TRUE (store().favoritesManager->isFavorite (lead));
}

TEST_F (PresetLibraryTest, SavesGoThroughTheStoreAndARefusedSaveChangesNothing)
{
    // Saving into "User" creates that folder when it does not exist.
    ASSERT_TRUE (library.savePresetAs ("My Lead", "User"));
    const auto saved = folder.getChildFile ("User/My Lead.rcp");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (currentName(), "My Lead");
    EXPECT_EQ (library.getCurrentPresetFile(), saved);

    // A file where a folder named "Blocked" would go.
    folder.getChildFile ("Blocked").replaceWithText ("a file where a folder should be");
    state().setProperty (StateProperties::presetModified, true, nullptr);
    const auto filesBefore = snapshotOf (home());

    struct Case { const char* name; const char* subFolder; };

    const Case refused[] =
    {
        { "Sub/Evil", "User" },     // a separator
        { "..\\Up",   "User" },
        { "../../Up", "" },
        { "",         "User" },
        { " Blank",   "User" },
        { "Fine",     "../Out" },
        { "Fine",     "Blocked" },  // the sub-folder is a file
    };

    for (const auto& c : refused)
    {
        // Each refusal keeps the current name, the modified flag and every file under home as they
        // were.
        EXPECT_FALSE (library.savePresetAs (c.name, c.subFolder)) << c.name << " in " << c.subFolder;
        EXPECT_EQ (currentName(), "My Lead");
        EXPECT_TRUE ((bool) state().getProperty (StateProperties::presetModified));
        EXPECT_EQ (snapshotOf (home()), filesBefore) << c.name;
    }

    EXPECT_EQ (library.getCurrentPresetFile(), saved);
}

TEST_F (PresetLibraryTest, SavingIntoUserUsesTheFolderShownAsUser)
{
    // A lowercase "user" folder already exists, and User.old's preset still shows in a row named
    // "User".
    folder.getChildFile ("user").createDirectory();
    makePreset ("User.old/Older.rcp");

    ASSERT_TRUE (library.savePresetAs ("Mine", "User"));
    // The save goes into the existing "user" folder; no "User" folder is made beside it.
    EXPECT_TRUE (folder.getChildFile ("user/Mine.rcp").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("User").exists());
    EXPECT_EQ (rowsOf (library.buildCategories()), "Default: Default / user: Mine / User: Older");
}
