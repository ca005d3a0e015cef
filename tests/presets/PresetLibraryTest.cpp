#include "tests/presets/LibraryTestSupport.h"

using namespace LibraryTestSupport;

namespace
{
    using PresetLibraryTest = LibraryFixture;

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
    folder.getChildFile ("Empty").createDirectory();
    folder.getChildFile ("Text only/readme.txt").create();

    std::vector<juce::File> flat;
    PresetLibrary::collectPresetFiles (folder, ".rcp", flat);
    const auto categories = library.buildCategories ("Default");

    EXPECT_EQ (rowsOf (categories), "Default: Default / Lead: Lead / User: Mine / Drums: Kick, Snare / User: Older");
    EXPECT_EQ (categories.currentIndex, 0);

    for (const auto& row : categories.rows)
    {
        ASSERT_EQ (row.itemIndices.size(), (size_t) row.itemNames.size());
        ASSERT_EQ (row.itemFiles.size(), (size_t) row.itemNames.size());

        for (size_t i = 0; i < row.itemFiles.size(); ++i)
        {
            ASSERT_TRUE (juce::isPositiveAndBelow (row.itemIndices[i], (int) flat.size()));
            EXPECT_EQ (flat[(size_t) row.itemIndices[i]], row.itemFiles[i]) << row.name;
        }
    }

    // A menu choice by number loads the file the row showed, deep folders included.
    const auto snare = folder.getChildFile ("Drums/Kits/Snare.rcp");
    makePreset ("Drums/Kits/Snare.rcp", 77.0f);
    const auto& drums = categories.rows[3];
    ASSERT_TRUE (library.loadPresetAtIndex (drums.itemIndices[1]));
    EXPECT_EQ (knob1(), 77.0f);
    EXPECT_EQ (library.getCurrentPresetFile(), snare);

    EXPECT_FALSE (library.loadPresetAtIndex (-1));
    EXPECT_FALSE (library.loadPresetAtIndex ((int) flat.size()));
}

TEST_F (PresetLibraryTest, PreviousAndNextWrapAtBothEndsAndFromAnUnknownPreset)
{
    folder.getChildFile ("Default.rcp").deleteFile();
    makePreset ("A.rcp", 51.0f);
    makePreset ("B.rcp", 52.0f);
    makePreset ("User/C.rcp", 53.0f);

    struct Case { const char* current; const char* next; const char* previous; };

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
    library.loadNextPreset();
    EXPECT_EQ (knob1(), 53.0f);
}

TEST_F (PresetLibraryTest, AnEmptyFolderGivesNoRowsAndStepsDoNothing)
{
    folder.getChildFile ("Default.rcp").deleteFile();
    folder.getChildFile ("Empty").createDirectory();
    setRaw (processor, "knob1", 120.0f);

    EXPECT_TRUE (library.buildCategories ("Default").rows.empty());
    EXPECT_FALSE (library.loadNextPreset());
    EXPECT_FALSE (library.loadPreviousPreset());
    EXPECT_FALSE (library.loadPresetAtIndex (0));
    EXPECT_EQ (currentName(), "Default");
    EXPECT_EQ (knob1(), 120.0f);
}

TEST_F (PresetLibraryTest, APresetStoredUnderAnotherNameIsStillTheFileTheUserLoaded)
{
    makePreset ("Lead.rcp");
    const auto renamed = makePreset ("Renamed.rcp", 66.0f, "Original");

    const auto rows = library.buildCategories ("Default").rows;
    ASSERT_EQ (rowsOf (library.buildCategories ("Default")), "Default: Default / Lead: Lead / Renamed: Renamed");
    ASSERT_TRUE (library.loadPresetAtIndex (2));
    EXPECT_EQ (currentName(), "Original");

    // No file of that name: stepping starts over, but the menu, the heart and delete know the file.
    EXPECT_EQ (library.getCurrentPresetIndex(), -1);
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, 2);
    EXPECT_EQ (library.getCurrentPresetFile(), renamed);

    ASSERT_TRUE (library.toggleFavoriteForCurrentPreset());
    EXPECT_TRUE (store().favoritesManager->isFavorite (renamed));

    ASSERT_TRUE (library.deleteCurrentPreset());
    EXPECT_FALSE (renamed.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (shownName(), "");

    ASSERT_TRUE (library.loadNextPreset());
    EXPECT_EQ (currentName(), "Default");
}

TEST_F (PresetLibraryTest, TheSameNameInTheFolderAndInUserDeletesAndFavoursTheFileTheUserLoaded)
{
    const auto root = folder.getChildFile ("Default.rcp");
    const auto user = makePreset ("User/Default.rcp", 88.0f);
    const auto rows = library.buildCategories ("Default").rows;
    ASSERT_EQ (rows.size(), 2u);
    const auto userIndex = rows[1].itemIndices[0];

    // Loaded from "User": the menu marks it, the heart and delete act on it.
    ASSERT_TRUE (library.loadPresetAtIndex (userIndex));
    EXPECT_EQ (knob1(), 88.0f);
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, userIndex);
    EXPECT_EQ (library.getCurrentPresetFile(), user);

    ASSERT_TRUE (library.toggleFavoriteForCurrentPreset());
    EXPECT_EQ (store().favoritesManager->getEntries().joinIntoString ("|"), "User/Default.rcp");

    // Stepping keeps the first match of the name in the flat order, as before.
    EXPECT_EQ (library.getCurrentPresetIndex(), 0);

    ASSERT_TRUE (library.deleteCurrentPreset());
    EXPECT_FALSE (user.exists());
    EXPECT_TRUE (root.existsAsFile());

    // Loaded from the folder itself: that one is meant.
    makePreset ("User/Default.rcp", 88.0f);
    ASSERT_TRUE (library.loadPresetAtIndex (0));
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, 0);
    EXPECT_EQ (library.getCurrentPresetFile(), root);

    // After a restore by the host nobody knows which file it was, even under the same name:
    // the first in the flat order.
    ASSERT_TRUE (library.loadPresetAtIndex (userIndex));
    const auto project = stateOf (processor);
    processor.setStateInformation (project.getData(), (int) project.getSize());
    EXPECT_EQ (currentName(), "Default");
    EXPECT_EQ (library.getCurrentPresetFile(), root);
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, userIndex) << "the last match in row order";
}

TEST_F (PresetLibraryTest, FavouritesListOnlyListedPresetsWithTheirExactPath)
{
    const auto lead = makePreset ("User/Lead.rcp");
    makePreset ("Pad.rcp");
    const auto outside = folder.getSiblingFile ("Outside.rcp");
    ASSERT_TRUE (folder.getChildFile ("Pad.rcp").copyFileTo (outside));

    folder.getChildFile ("Favorites.txt").replaceWithText ("../Outside.rcp\r\nuser/lead.rcp\r\nUSER/Lead.rcp\r\nUser/Lead.rcp\r\nPad.rcp\r\nGone.rcp\r\n");
    ASSERT_TRUE (store().favoritesManager->loadFavorites());

    const auto categories = library.buildCategories ("Default");
    EXPECT_EQ (rowsOf (categories), "Favorites: Lead, Pad / Default: Default / Pad: Pad / User: Lead");
    EXPECT_EQ (categories.rows[0].itemFiles[0], lead);
    EXPECT_EQ (categories.rows[0].itemIndices[0], categories.rows[3].itemIndices[0]);
}

TEST_F (PresetLibraryTest, AModifiedPresetShowsAStarAndIsStillMarked)
{
    makePreset ("Lead.rcp");
    ASSERT_TRUE (library.loadPresetAtIndex (1));
    state().setProperty (StateProperties::presetModified, true, nullptr);

    EXPECT_EQ (shownName(), "Lead*");
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, 1);
    EXPECT_EQ (library.getCurrentPresetFile(), folder.getChildFile ("Lead.rcp"));
}

TEST_F (PresetLibraryTest, DeletingTheCurrentPresetLeavesNoCurrentPresetAndNoHeart)
{
    const auto lead = makePreset ("Lead.rcp");
    ASSERT_TRUE (library.loadPresetAtIndex (1));
    ASSERT_TRUE (library.toggleFavoriteForCurrentPreset());
    state().setProperty (StateProperties::presetModified, true, nullptr);

    ASSERT_TRUE (library.deleteCurrentPreset());

    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE ((bool) state().getProperty (StateProperties::presetModified));
    EXPECT_EQ (library.getCurrentPresetFile(), juce::File());
    EXPECT_EQ (library.buildCategories (shownName()).currentIndex, -1);

    // Nothing left to delete or favour; the stale favourite stays in the list.
    const auto filesBefore = snapshotOf (home());
    EXPECT_FALSE (library.deleteCurrentPreset());
    EXPECT_FALSE (library.toggleFavoriteForCurrentPreset());
    EXPECT_EQ (snapshotOf (home()), filesBefore);
    EXPECT_TRUE (store().favoritesManager->isFavorite (lead));
}

TEST_F (PresetLibraryTest, SavesGoThroughTheStoreAndARefusedSaveChangesNothing)
{
    ASSERT_TRUE (library.savePresetAs ("My Lead", "User"));
    const auto saved = folder.getChildFile ("User/My Lead.rcp");
    EXPECT_TRUE (saved.existsAsFile());
    EXPECT_EQ (currentName(), "My Lead");
    EXPECT_EQ (library.getCurrentPresetFile(), saved);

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
        EXPECT_FALSE (library.savePresetAs (c.name, c.subFolder)) << c.name << " in " << c.subFolder;
        EXPECT_EQ (currentName(), "My Lead");
        EXPECT_TRUE ((bool) state().getProperty (StateProperties::presetModified));
        EXPECT_EQ (snapshotOf (home()), filesBefore) << c.name;
    }

    EXPECT_EQ (library.getCurrentPresetFile(), saved);
}

TEST_F (PresetLibraryTest, SavingIntoUserUsesTheFolderShownAsUser)
{
    folder.getChildFile ("user").createDirectory();
    makePreset ("User.old/Older.rcp");

    ASSERT_TRUE (library.savePresetAs ("Mine", "User"));
    EXPECT_TRUE (folder.getChildFile ("user/Mine.rcp").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("User").exists());
    EXPECT_EQ (rowsOf (library.buildCategories (shownName())), "Default: Default / user: Mine / User: Older");
}
