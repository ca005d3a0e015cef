#pragma once

#include "presets/browser/ModernPresetSelector.h"
#include "presets/store/PresetLibrary.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class FavoritesManager;
class ProcessorPresetManager;

/** The editor's preset bar: the preset selector as its one child, and the preset library behind
    it (global preset numbers, the category rows, loading, previous and next, saving into "User",
    deleting and favouring). Every 500 ms it compares the shown name with the last one it saw, so
    the bar follows loads, saves and the host restoring a project. Message thread only.
*/
class ModernPresetSelectorWrapper : public juce::Component,
                                    public juce::Timer
{
public:
    /** The store must outlive the wrapper. onPresetLoaded, when set, runs after a preset picked
        in the menu has been loaded.
    */
    ModernPresetSelectorWrapper (ProcessorPresetManager* presetManager, std::function<void()> onPresetLoaded);
    ~ModernPresetSelectorWrapper() override;

    void resized() override;

    /** Every 500 ms: when the shown name has changed, refresh and tell onPresetChanged. */
    void timerCallback() override;

    /** Lists the folder again and gives the selector its rows, its mark and its text ("Init"
        when there is no current preset).
    */
    void refresh();

    /** The current preset's file (the store's, see ProcessorPresetManager), the empty file
        when there is none.
    */
    juce::File getCurrentPresetFile();

    /** The current preset file's position in the flat order, or -1. */
    int getCurrentPresetIndex();

    /** Loads the preset with that global number; nothing for a number with no preset. */
    void loadPresetAtIndex (int index);

    /** The selector's menu choice: loads the file that the menu's rows show at that number
        (not whatever a fresh listing holds there now, since another instance may have added or
        removed a preset meanwhile), tells onPresetLoaded, refreshes and tells onPresetChanged.
    */
    void onPresetSelected (int index);

    /** Step through the flat order, wrapping around; nothing at all when there are no presets. */
    void loadPreviousPreset();
    void loadNextPreset();

    /** Saves as name into the sub-folder, refreshes and tells onPresetChanged; false, leaving
        the bar, the state and the files as they were, when the store refuses the name or the write.
    */
    bool savePresetAs (const juce::String& name, const juce::String& subFolder);

    /** Deletes the current preset's file; the bar then shows "Init". */
    bool deleteCurrentPreset();

    /** The editor's heart: toggles the current preset's file in the favourites. */
    bool toggleFavoriteForCurrentPreset();

    /** A heart clicked in the sub-menu: toggles that file, refreshes the bar, tells
        onPresetChanged, then refills the open menu and opens the same category again, wherever
        "Favorites" appearing or going has moved its row.
    */
    void onHeartClicked (const juce::File& file);

    /** Called when the current preset or its favourite may have changed: after the shown name
        has changed, and after a menu choice, a save or a heart clicked in the sub-menu, which
        may leave the name as it was (two folders' "Init"). The editor updates its heart here.
    */
    std::function<void()> onPresetChanged;

    ModernPresetSelector selector;
    ProcessorPresetManager* const presetManager;

private:
    void setupHeartClickHandler (FavoritesManager* favorites);
    juce::String getTextToShow() const;
    void tellPresetChanged();

    std::function<void()> onPresetLoaded;
    juce::String lastShownName;
    PresetLibrary library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModernPresetSelectorWrapper)
};
