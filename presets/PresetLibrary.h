#pragma once

#include "presets/PresetCategory.h"
#include "presets/PresetListing.h"

#include <juce_data_structures/juce_data_structures.h>

class ProcessorPresetManager;

/** The preset library behind the preset bar: global preset numbers, the category rows of the
    browser, and loading, stepping, saving, deleting and favouring presets through the store.
    Message thread only.

    Nothing is cached: every operation lists the preset folder again (see PresetListing), so the
    rows, the numbers and the files they name always agree with each other and with the disk.

    The library remembers the file it last loaded or saved. Two files may carry the same name (one
    in the preset folder, one in "User"), and a file may hold another name than its own, so the
    name alone does not say which file the user is looking at: until something else changes the
    current name or replaces the state (the host restoring a project, an undo step), delete, the
    heart and the menu's mark all mean that file. When no such file is known, the first file of
    that name in the flat order is meant.
*/
class PresetLibrary : private juce::ValueTree::Listener
{
public:
    explicit PresetLibrary (ProcessorPresetManager& store);
    ~PresetLibrary() override;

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
        remembered file when it is current, else to the last preset named like shownName without
        its trailing "*".
    */
    Categories buildCategories (const juce::String& shownName);

    /** Appends the folder's presets in the flat order. */
    static void collectPresetFiles (const juce::File& folder, const juce::String& extension,
                                    std::vector<juce::File>& out);

    /** The first preset in the flat order whose file name without extension is name, or the empty file. */
    static juce::File findPresetFile (const juce::File& folder, const juce::String& name,
                                      const juce::String& extension);

    /** The current preset's file: the empty file while the current name is empty, the
        remembered file while it is current, else the first file of the current name.
    */
    juce::File getCurrentPresetFile();

    /** The first position in the flat order of a file named like the current preset, or -1. */
    int getCurrentPresetIndex() const;

    /** Loads the preset with that global number; false when there is none or it did not load. */
    bool loadPresetAtIndex (int index);

    /** Steps from the current preset, wrapping at both ends; an unknown current preset steps to
        the last (previous) or the first (next). False when there are no presets.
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
    bool load (const juce::File& file);
    bool step (int direction);
    int firstIndexOf (const PresetListing& listing, const juce::String& name) const;

    /** The remembered file while the current name is still the one it brought, else the empty file. */
    juce::File knownCurrentFile();
    void remember (const juce::File& file);

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;
    void valueTreeRedirected (juce::ValueTree& tree) override;

    juce::File rememberedFile;
    juce::String rememberedName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLibrary)
};
