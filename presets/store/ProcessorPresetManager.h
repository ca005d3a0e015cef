#pragma once

#include "presets/store/FavoritesManager.h"
#include "presets/store/PresetListing.h"

#include "engine/core/ParameterIDs.h"
#include "engine/core/StateRestoreTracker.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The preset store: the preset folder, the two preset properties of the state tree, the preset
    "Default", and saving and loading preset files. Message thread only.

    A preset file is the XML text of the state tree (UTF-8 without byte-order mark, CR LF line
    ends); a file that is not XML is taken as the state's binary form.

    Every operation either completes or changes nothing: a write goes through a temporary file and
    a rename, and the two properties only take the new name once the file is in place; a file that
    is unreadable, too large, hostile or holds non-finite values leaves the state as it was; and a
    name is never turned into a path that leaves the folder it is meant for. Operations return
    whether they did their work; callers that show nothing may ignore the result.
*/
class ProcessorPresetManager
{
public:
    /** Preset loads are marked as restores on the tracker (the processor's). */
    ProcessorPresetManager (juce::AudioProcessor& processor,
                            juce::AudioProcessorValueTreeState& valueTreeState,
                            StateRestoreTracker& stateRestores,
                            juce::File presetFolder,
                            juce::String extension);
    ~ProcessorPresetManager();

    //==============================================================================
    /** Saves the state tree to the file and makes it the current preset. With the empty file,
        asks for a file first (asynchronously) and returns false; the save then happens when the
        user confirms. The listener, if any, is not told of the two property changes. afterSave,
        when set, runs after every successful save, including one through that chooser, so it
        must stay safe to call until then (capture a SafePointer, not a bare this).
    */
    bool savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file,
                     std::function<void()> afterSave = nullptr);

    /** savePreset without a listener to exclude. */
    bool savePresetToFile (juce::File file);

    /** Saves as the preset called name in the preset folder or its sub-folder (created when
        missing). Refuses, changing nothing, a name or sub-folder that isValidPresetName rejects.
    */
    bool savePresetAs (const juce::String& name, const juce::String& subFolder);

    /** Loads a preset file into the state tree. When the file does not exist, asks for one
        (asynchronously) and returns false. afterLoad, when set, runs after every successful
        load, including one through that chooser, so it must stay safe to call until then
        (capture a SafePointer, not a bare this).
    */
    bool loadPreset (juce::File file, std::function<void()> afterLoad);

    /** loadPreset without a follow-up. */
    bool loadPresetFromFile (juce::File file);

    /** Loads presetFiles[index]; a negative index does nothing, one beyond the list asks for a file. */
    bool loadPresetAtIndex (int index, std::function<void()> afterLoad);

    /** Writes "Default" plus the extension in the preset folder when no such file exists. */
    bool createDefaultPresetIfMissing();

    /** Deletes a preset file inside the preset folder; when it was the current preset's file,
        the current name becomes empty and the modified flag false. Refuses anything else.
    */
    bool deletePresetFile (const juce::File& file);

    /** The preset file the user is looking at, which every preset view marks and acts on.

        Two files may carry one name ("Init" in two folders) and a file may hold another name
        than its own, so the name alone does not say which file it is. The file this store last
        loaded or saved is meant for as long as the current name is the one it brought and the
        file is still listed: an undo, an A/B switch or a host restore that brings back that
        name keeps it. Otherwise the first file of the current name in the flat order is meant;
        the empty file while the name is empty or no listed file has it.
    */
    juce::File getCurrentPresetFile() const;

    /** The same, within a listing of the preset folder the caller has already made. */
    juce::File getCurrentPresetFile (const PresetListing& listing) const;

    //==============================================================================
    /** The file for a preset name in the preset folder or one of its sub-folders, or the empty
        file when the name or the sub-folder name is not a safe file name.
    */
    juce::File getPresetFileForName (const juce::String& name, const juce::String& subFolder) const;

    /** A name that is one legal file name on every platform: not empty, no path separators, no
        drive prefix or leading "~", no control characters or < > : " | ? *, no leading or
        trailing blanks, no trailing dot, not a reserved device name, at most maxNameLength long.
    */
    static bool isValidPresetName (const juce::String& name);

    static constexpr int maxNameLength = 128;

    juce::String getCurrentPresetName() const;
    bool isPresetModified() const;

    //==============================================================================
    juce::AudioProcessor* const processor;
    juce::AudioProcessorValueTreeState* const valueTreeState;
    StateRestoreTracker& stateRestores;
    const juce::Identifier presetModifiedProperty { StateProperties::presetModified };
    const juce::Identifier currentPresetProperty { StateProperties::currentPreset };

    /** The files of a preset list in its item order, for loadPresetAtIndex; empty unless a list
        fills it.
    */
    juce::Array<juce::File> presetFiles;

    const juce::File presetFolder;
    const juce::String presetExtension;

    std::unique_ptr<FavoritesManager> favoritesManager;

private:
    bool writePreset (juce::ValueTree::Listener* listenerToExclude, const juce::File& file);
    bool applyPreset (const juce::File& file);
    void addMissingParameters (juce::ValueTree& tree) const;
    void setPresetProperties (const juce::String& name, juce::ValueTree::Listener* listenerToExclude);

    void rememberLoadedOrSaved (const juce::File& file);

    void chooseFileToSave (juce::ValueTree::Listener* listenerToExclude, std::function<void()> afterSave);
    void chooseFileToLoad (std::function<void()> afterLoad);

    std::unique_ptr<juce::FileChooser> chooser;

    // The store outlives every editor, so the file stays known while windows come and go.
    juce::File lastFile;
    juce::String lastFileName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorPresetManager)
};
