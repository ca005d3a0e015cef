#pragma once

#include "presets/store/PresetCategory.h"
#include "presets/store/PresetListing.h"

#include <juce_data_structures/juce_data_structures.h>

class ProcessorPresetManager;

/** The preset library behind the preset bar: global preset numbers, the category rows of the
    browser, and loading, stepping, saving, deleting and favouring presets through the store.
    Message thread only.

    Nothing is cached: every operation lists the preset folder again (see PresetListing), so the
    rows, the numbers and the files they name always agree with each other and with the disk.
    Which file is the current preset is the store's to say (it outlives this library and every
    editor); the mark, delete, the heart and previous and next all ask it, so what is marked is
    what the buttons act on.
*/
class PresetLibrary
{
public:
    explicit PresetLibrary (ProcessorPresetManager& store);

    /** The browser's rows and the global number of the preset to mark, -1 for none. */
    struct Categories
    {
        std::vector<PresetCategory> rows;
        int currentIndex = -1;
    };

    /** The current preset's name followed by "*" while it is marked modified. */
    juce::String getShownName() const;

    /** Lists the folder and builds the rows: "Favorites" (the favourites found among the listed
        presets, in list order) when it has any, one row per preset of the preset folder itself,
        then one per first-level sub-folder holding presets, "User" first. The mark goes to the
        store's current preset file.
    */
    Categories buildCategories() const;

    /** The file shown at a global number in the rows given, or the empty file. */
    static juce::File fileInRows (const std::vector<PresetCategory>& rows, int index);

    /** Appends the folder's presets in the flat order. */
    static void collectPresetFiles (const juce::File& folder, const juce::String& extension,
                                    std::vector<juce::File>& out);

    /** The first preset in the flat order whose file name without extension is name, or the empty file. */
    static juce::File findPresetFile (const juce::File& folder, const juce::String& name,
                                      const juce::String& extension);

    /** The current preset's file (see ProcessorPresetManager::getCurrentPresetFile). */
    juce::File getCurrentPresetFile() const;

    /** The current preset file's position in the flat order, or -1. */
    int getCurrentPresetIndex() const;

    /** Loads the preset with that global number; false when there is none or it did not load. */
    bool loadPresetAtIndex (int index);

    /** Loads a file through the store; false when it did not load. */
    bool loadPresetFile (const juce::File& file);

    /** Steps from the current preset file's own position, wrapping at both ends; an unknown
        current preset steps to the last (previous) or the first (next). False when there are
        no presets.
    */
    bool loadPreviousPreset();
    bool loadNextPreset();

    /** Saves through the store's name checks and safe save; false, changing nothing, when the
        store refuses. A "User" folder that exists in another letter case is the one saved into.
    */
    bool savePresetAs (const juce::String& name, const juce::String& subFolder);

    /** Deletes the current preset's file; the current name becomes empty and the modified flag
        false. False, changing nothing, when there is no such file or it cannot be deleted.
    */
    bool deleteCurrentPreset();

    /** Toggles the current preset's file in the favourites; false when there is none. */
    bool toggleFavoriteForCurrentPreset();

    /** Toggles a file in the favourites; false when the change could not be saved. */
    bool toggleFavorite (const juce::File& preset);

    ProcessorPresetManager& store;

private:
    PresetListing list() const;
    bool step (int direction);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
