/*
 * Keeps a combo box in step with the preset folder and the state tree. Each rebuild walks the
 * folder depth first, numbering items from 1 and appending each file to the store's presetFiles in
 * the same order, so an item index is also an index into that array. Choosing an item loads it
 * through the store with the tree listener muted. Outside that load, the listener turns tree
 * changes into a redrawn name, a "*" mark, a rebuild or the modified flag.
 */
#include "presets/browser/PresetBox.h"

#include "engine/core/ParameterIDs.h"

PresetBox::PresetBox (ProcessorPresetManager& store)
    : presetManager (store),
      presetFolder (store.presetFolder),
      presetExtension (store.presetExtension)
{
    setTextWhenNothingSelected ("No Preset Selected");
    setTextWhenNoChoicesAvailable ("No Presets In Directory");
    onChange = [this] { onPresetChosen(); };

    attachToState();
    presetManager.valueTreeState->state.addListener (this);
    refreshPresetList();
}

PresetBox::~PresetBox()
{
    // Unregisters so the tree never calls back into a destroyed box.
    presetManager.valueTreeState->state.removeListener (this);
}

void PresetBox::attachToState()
{
    auto& state = presetManager.valueTreeState->state;
    presetNameValue.referTo (state.getPropertyAsValue (presetManager.currentPresetProperty, nullptr, true));
    modifiedValue.referTo (state.getPropertyAsValue (presetManager.presetModifiedProperty, nullptr, true));
}

//==============================================================================
void PresetBox::refreshPresetList()
{
    presetManager.presetFiles.clear();
    clear (juce::sendNotificationAsync);

    // Resetting the walk lets folders entered by an earlier rebuild be entered again; depth 0
    // marks the preset folder itself.
    walk = {};
    depth = 0;

    if (walk.enter (presetFolder, 0))
        addPresetsFromFolder (*getRootMenu(), presetFolder);

    // Reset only after the build, so the next rebuild numbers its items from 1 again.
    nextItemId = 1;

    // dontSendNotification keeps onChange, and so a load, from firing on a rebuild.
    setText (presetNameValue.toString(), juce::dontSendNotification);

    if (modifiedValue.getValue())
        showModifiedMark();
}

void PresetBox::addPresetsFromFolder (juce::PopupMenu& menu, const juce::File& folder)
{
    const auto contents = PresetListing::listFolder (folder, presetExtension);

    for (const auto& file : contents.presets)
    {
        menu.addItem (nextItemId++, file.getFileNameWithoutExtension(), true, false);
        presetManager.presetFiles.add (file);
    }

    // Only the preset folder itself has its "User" sub-folder moved first; deeper folders keep the
    // listing's order.
    const auto isRoot = depth == 0;
    const auto user = isRoot ? PresetListing::findUserFolder (contents.folders) : -1;

    const auto addSubMenu = [this, &menu] (const juce::File& sub, const juce::String& name)
    {
        // A folder the running walk refuses gets no sub-menu, so a link loop is listed once
        // instead of recursing.
        if (! walk.enter (sub, depth + 1))
            return;

        juce::PopupMenu subMenu;
        // Raises depth for the recursive call only; the setter restores it when the lambda
        // returns.
        const juce::ScopedValueSetter<int> deeper (depth, depth + 1);
        addPresetsFromFolder (subMenu, sub);
        menu.addSubMenu (name, subMenu, true);
    };

    // Example: root folders Bass, User, Pads give user 1, so User is added first and the loop then
    // adds Bass and Pads, skipping index 1.
    if (user >= 0)
        addSubMenu (contents.folders[(size_t) user], ReservedPresetNames::userFolder);

    for (int i = 0; i < (int) contents.folders.size(); ++i)
        if (i != user)
            addSubMenu (contents.folders[(size_t) i], contents.folders[(size_t) i].getFileNameWithoutExtension());
}

void PresetBox::showModifiedMark()
{
    // The mark is appended to the selected item's own text, not to the stored name.
    setText (getItemText (getSelectedItemIndex()) + "*", juce::dontSendNotification);
}

std::function<void()> PresetBox::rebindAfterLoad()
{
    // A load through a file chooser finishes later, perhaps after this box is gone.
    return [safeThis = juce::Component::SafePointer<PresetBox> (this)]
    {
        if (safeThis != nullptr)
            safeThis->attachToState();
    };
}

//==============================================================================
void PresetBox::onPresetChosen()
{
    // While the synchronous part of the load runs, the property changes it writes are not taken as
    // edits.
    const juce::ScopedValueSetter<bool> ignoring (ignoreStateChanges, true);
    const auto index = getSelectedItemIndex();

    // getSelectedItemIndex is -1 when nothing is selected, and then nothing loads.
    if (index != -1)
        presetManager.loadPreset (presetManager.presetFiles[index], rebindAfterLoad());
}

void PresetBox::valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& property)
{
    if (ignoreStateChanges)
        return;

    auto& state = presetManager.valueTreeState->state;

    if (property == presetManager.presetModifiedProperty)
    {
        // Also reached right after this listener sets the flag below, since tree listeners are
        // called synchronously, so an edit shows the mark at once.
        if (modifiedValue.getValue())
            showModifiedMark();
        else
            setText (presetNameValue.toString(), juce::sendNotificationAsync);
    }
    else if (property == presetManager.currentPresetProperty)
    {
        // A new current preset clears the flag before the rebuild, so the rebuilt box shows the
        // plain name.
        state.setProperty (presetManager.presetModifiedProperty, false, nullptr);
        refreshPresetList();
    }
    else if (! (bool) modifiedValue.getValue())
    {
        // Written only while the flag is clear, so a run of parameter changes sets it once.
        state.setProperty (presetManager.presetModifiedProperty, true, nullptr);
    }
}

//==============================================================================
void PresetBox::savePreset()
{
    // The store asks for the file in a chooser that finishes later; rebuild once it has saved.
    presetManager.savePreset (this, {}, [safeThis = juce::Component::SafePointer<PresetBox> (this)]
    {
        if (safeThis != nullptr)
            safeThis->refreshPresetList();
    });

    // This rebuild runs at once; the callback's rebuild then picks up the file once the store has
    // saved it.
    refreshPresetList();
}

void PresetBox::deletePreset()
{
    const auto file = presetManager.presetFiles[getSelectedItemIndex()];

    // Nothing changes unless the file exists and the store reports it deleted.
    if (! file.existsAsFile() || ! presetManager.deletePresetFile (file))
        return;

    modifiedValue = false;
    presetNameValue = juce::String();
    refreshPresetList();
    // The synchronous notification reaches onPresetChosen with index -1, which loads nothing.
    setSelectedItemIndex (-1, juce::sendNotificationSync);
}

void PresetBox::selectNextPreset()
{
    const auto count = getNumItems();

    if (count > 0)
        setSelectedItemIndex ((getSelectedItemIndex() + 1) % count, juce::sendNotificationAsync);
}

void PresetBox::selectPreviousPreset()
{
    const auto count = getNumItems();

    if (count == 0)
        return;

    const auto selected = getSelectedItemIndex();
    // With nothing selected (-1) or the first item selected, this goes to the last item.
    setSelectedItemIndex (selected <= 0 ? count - 1 : selected - 1, juce::sendNotificationAsync);
}
