#pragma once

#include "presets/store/PresetListing.h"
#include "presets/store/ProcessorPresetManager.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A drop-down list of the preset folder: presets as items, sub-folders as sub-menus (an empty
    folder as an empty sub-menu), "User" first after the preset folder's own presets. Choosing an
    item loads it through the store; the box follows the state tree's two preset properties.

    Its property listener is what marks a preset as modified: any other property change in the
    state tree (a parameter value written into its PARAM child) sets "Preset_Has_Been_Modified",
    except while the box's own load runs.

    The box's item index, counted depth first through the sub-menus, is the position of the file
    in the store's presetFiles, which the box fills on every rebuild.
*/
class PresetBox : public juce::ComboBox,
                  public juce::ValueTree::Listener
{
public:
    explicit PresetBox (ProcessorPresetManager& presetManager);
    ~PresetBox() override;

    /** Refers the shown name and the modified flag to the state tree's properties again. */
    void attachToState();

    /** Rebuilds the items and the store's presetFiles, and shows the current name. */
    void refreshPresetList();

    /** Fills a menu from a folder, appending its presets to the store's presetFiles. */
    void addPresetsFromFolder (juce::PopupMenu& menu, const juce::File& folder);

    /** Saves under a name the user picks in a file chooser, then rebuilds. */
    void savePreset();

    /** Deletes the selected item's file and leaves nothing selected. */
    void deletePreset();

    /** Select the next or previous item, wrapping around; nothing with no items. */
    void selectNextPreset();
    void selectPreviousPreset();

    void valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property) override;

private:
    void onPresetChosen();
    void showModifiedMark();
    std::function<void()> rebindAfterLoad();

    ProcessorPresetManager& presetManager;
    bool ignoreStateChanges = false;
    int nextItemId = 1;
    const juce::File presetFolder;
    const juce::String presetExtension;
    juce::Value modifiedValue;
    juce::Value presetNameValue;

    /** The folders entered by the rebuild that is running, so a link loop is listed once. */
    PresetListing::Walk walk;
    int depth = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBox)
};
