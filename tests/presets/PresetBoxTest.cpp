/*
 * Tests PresetBox, a combo box on the preset store: the menu tree it builds from the preset
 * folder, the texts it shows, loading a preset when an item is chosen, the modified mark, stepping
 * with wrap-around, and deleting. describe turns a popup menu into one line, with sub-menus in
 * brackets, so a whole tree is checked in a single comparison, and indexOfItem finds an item by
 * its text.
 */
#include "tests/presets/LibraryTestSupport.h"

#include "presets/browser/PresetBox.h"

using namespace LibraryTestSupport;

namespace
{
    using PresetBoxTest = LibraryFixture;

    /** A menu as text: "item, Sub[item, Deeper[item]], Empty[]". */
    juce::String describe (const juce::PopupMenu& menu)
    {
        juce::StringArray entries;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            // Recurses into each sub-menu; an empty folder gives "Name[]".
            entries.add (item.subMenu != nullptr ? item.text + "[" + describe (*item.subMenu) + "]" : item.text);
        }

        return entries.joinIntoString (", ");
    }

    int indexOfItem (const juce::ComboBox& box, const juce::String& text)
    {
        for (int i = 0; i < box.getNumItems(); ++i)
            if (box.getItemText (i) == text)
                return i;

        // -1 when no item has that text.
        return -1;
    }
}

TEST_F (PresetBoxTest, AnEmptyFolderShowsItsTwoTexts)
{
    // Removes the only preset and the current name, so the box has nothing to list or show.
    folder.getChildFile ("Default.rcp").deleteFile();
    state().setProperty (StateProperties::currentPreset, "", nullptr);

    PresetBox box (store());

    EXPECT_EQ (box.getNumItems(), 0);
    EXPECT_EQ (box.getText(), "");
    EXPECT_EQ (box.getTextWhenNothingSelected(), "No Preset Selected");
    EXPECT_EQ (box.getTextWhenNoChoicesAvailable(), "No Presets In Directory");
    EXPECT_TRUE (store().presetFiles.isEmpty());

    // Stepping through no items leaves nothing selected.
    box.selectNextPreset();
    box.selectPreviousPreset();
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
}

TEST_F (PresetBoxTest, ListsFoldersAsSubMenusAndItsItemIndexNamesTheStoresFile)
{
    makePreset ("Lead.rcp");
    makePreset ("Drums/Kits/Snare.rcp");
    makePreset ("Drums/Kick.rcp");
    makePreset ("User/Mine.rcp");
    makePreset ("User/Old/Older.rcp");
    // A name starting with a dot is not listed.
    makePreset (".Hidden.rcp");
    folder.getChildFile ("Empty").createDirectory();

    PresetBox box (store());

    EXPECT_EQ (describe (*box.getRootMenu()), "Default, Lead, User[Mine, Old[Older]], Drums[Kick, Kits[Snare]], Empty[]");
    EXPECT_EQ (box.getText(), "Default");
    EXPECT_EQ (box.getSelectedItemIndex(), 0);

    // Item index i names the store's presetFiles[i], so the box and the store agree on each file.
    ASSERT_EQ (box.getNumItems(), store().presetFiles.size());

    for (int i = 0; i < box.getNumItems(); ++i)
        EXPECT_EQ (box.getItemText (i), store().presetFiles[i].getFileNameWithoutExtension());

    // Choosing an item loads that file.
    makePreset ("Drums/Kits/Snare.rcp", 91.0f);
    box.setSelectedItemIndex (indexOfItem (box, "Snare"), juce::sendNotificationSync);
    EXPECT_EQ (knob1(), 91.0f);
    EXPECT_EQ (currentName(), "Snare");
}

TEST_F (PresetBoxTest, AParameterChangeMarksThePresetModified)
{
    PresetBox box (store());
    ASSERT_EQ (box.getText(), "Default");

    setRaw (processor, "knob1", 150.0f);
    processor.getValueTreeState().copyState(); // the parameter store writes the value into its tree

    EXPECT_TRUE ((bool) state().getProperty (StateProperties::presetModified));
    EXPECT_EQ (box.getText(), "Default*");
}

TEST_F (PresetBoxTest, ItsOwnLoadIsNotTakenForAChange)
{
    // A preset saved while modified: loading it must keep exactly what it holds.
    const auto lead = makePreset ("Lead.rcp", 120.0f);
    // Sets the stored modified flag to 1 in the file itself.
    ASSERT_TRUE (lead.replaceWithText (lead.loadFileAsString().replace ("Preset_Has_Been_Modified=\"0\"",
                                                                         "Preset_Has_Been_Modified=\"1\""),
                                       false, false, "\r\n"));
    PresetBox box (store());

    box.setSelectedItemIndex (indexOfItem (box, "Lead"), juce::sendNotificationSync);

    EXPECT_EQ (knob1(), 120.0f);
    EXPECT_EQ (currentName(), "Lead");
    // The load keeps the file's modified flag instead of counting as a parameter change.
    EXPECT_TRUE ((bool) state().getProperty (StateProperties::presetModified));

    // The box follows the state again afterwards: a new current name rebuilds it.
    ASSERT_TRUE (store().savePresetAs ("Saved", "User"));
    EXPECT_EQ (describe (*box.getRootMenu()), "Default, Lead, User[Saved]");
    EXPECT_EQ (box.getText(), "Saved");
}

TEST_F (PresetBoxTest, StepsWrapAroundAndDeleteLeavesNothingSelected)
{
    const auto lead = makePreset ("Lead.rcp");
    makePreset ("User/Mine.rcp");
    PresetBox box (store());
    // Starts from no selection, so the first Next gives item 0.
    box.setSelectedItemIndex (-1, juce::dontSendNotification);

    struct Step { bool next; int expected; };
    // Items are Default 0, Lead 1, Mine 2: Next from 2 wraps to 0, and Previous from 0 wraps to 2.
    const Step steps[] = { { true, 0 }, { true, 1 }, { true, 2 }, { true, 0 }, { false, 2 }, { false, 1 } };

    for (const auto& step : steps)
    {
        if (step.next)
            box.selectNextPreset();
        else
            box.selectPreviousPreset();

        EXPECT_EQ (box.getSelectedItemIndex(), step.expected);
    }

    // Lead is already selected after the steps, and selecting it again would send no change, so
    // the selection is cleared first.
    box.setSelectedItemIndex (-1, juce::dontSendNotification);
    box.setSelectedItemIndex (indexOfItem (box, "Lead"), juce::sendNotificationSync);
    ASSERT_EQ (currentName(), "Lead");

    box.deletePreset();

    EXPECT_FALSE (lead.exists());
    EXPECT_EQ (currentName(), "");
    EXPECT_EQ (box.getSelectedItemIndex(), -1);
    // Deleting the current preset clears the current name and the selection and rebuilds the menu
    // without Lead.
    EXPECT_EQ (describe (*box.getRootMenu()), "Default, User[Mine]");
}
