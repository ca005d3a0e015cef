#include "presets/store/ProcessorPresetManager.h"

#include "engine/core/HeldParameterValues.h"
#include "engine/core/ParameterIDs.h"
#include "presets/store/PresetFileReader.h"
#include "presets/store/SafeFile.h"

#include <algorithm>

ProcessorPresetManager::ProcessorPresetManager (juce::AudioProcessor& p,
                                                juce::AudioProcessorValueTreeState& store,
                                                StateRestoreTracker& restores,
                                                juce::File folder,
                                                juce::String extension)
    : processor (&p),
      valueTreeState (&store),
      stateRestores (restores),
      presetFolder (std::move (folder)),
      presetExtension (std::move (extension))
{
    // A folder that cannot be made shows up later as saves that fail and say so.
    presetFolder.createDirectory();

    auto& state = valueTreeState->state;
    state.setProperty (currentPresetProperty, ReservedPresetNames::defaultPreset, nullptr);
    state.setProperty (presetModifiedProperty, false, nullptr);

    favoritesManager = std::make_unique<FavoritesManager> (presetFolder);

    createDefaultPresetIfMissing();
}

ProcessorPresetManager::~ProcessorPresetManager() = default;

//==============================================================================
juce::String ProcessorPresetManager::getCurrentPresetName() const
{
    return valueTreeState->state.getProperty (currentPresetProperty).toString();
}

bool ProcessorPresetManager::isPresetModified() const
{
    return valueTreeState->state.getProperty (presetModifiedProperty);
}

bool ProcessorPresetManager::isValidPresetName (const juce::String& name)
{
    if (name.isEmpty() || name.length() > maxNameLength)
        return false;

    // Blanks around a name, a trailing dot or a leading "~" change what the name means as a path
    // ("~" is the home folder on Linux; Windows drops trailing dots and blanks).
    if (name != name.trim() || name.endsWithChar ('.') || name.startsWithChar ('~'))
        return false;

    for (auto c : name)
        if (c < 0x20 || c == 0x7f || juce::CharPointer_ASCII ("<>:\"/\\|?*").indexOf (c) >= 0)
            return false;

    // Windows opens a device for these names, whatever extension follows.
    const auto base = name.upToFirstOccurrenceOf (".", false, false).trimEnd().toUpperCase();

    if (base == "CON" || base == "PRN" || base == "AUX" || base == "NUL")
        return false;

    if (base.length() == 4 && (base.startsWith ("COM") || base.startsWith ("LPT"))
         && juce::String ("0123456789").containsChar (base.getLastCharacter()))
        return false;

    return true;
}

juce::File ProcessorPresetManager::getPresetFileForName (const juce::String& name,
                                                         const juce::String& subFolder) const
{
    if (! isValidPresetName (name) || (subFolder.isNotEmpty() && ! isValidPresetName (subFolder)))
        return {};

    const auto folder = subFolder.isEmpty() ? presetFolder : presetFolder.getChildFile (subFolder);
    const auto file = folder.getChildFile (name + presetExtension);

    return file.isAChildOf (presetFolder) ? file : juce::File();
}

//==============================================================================
bool ProcessorPresetManager::savePreset (juce::ValueTree::Listener* listenerToExclude, juce::File file,
                                         std::function<void()> afterSave)
{
    if (file == juce::File())
    {
        chooseFileToSave (listenerToExclude, std::move (afterSave));
        return false;
    }

    if (! writePreset (listenerToExclude, file))
        return false;

    if (afterSave != nullptr)
        afterSave();

    return true;
}

bool ProcessorPresetManager::savePresetToFile (juce::File file)
{
    return savePreset (nullptr, std::move (file));
}

bool ProcessorPresetManager::savePresetAs (const juce::String& name, const juce::String& subFolder)
{
    const auto file = getPresetFileForName (name, subFolder);

    if (file == juce::File())
        return false;

    const auto folder = file.getParentDirectory();

    if (! folder.isDirectory() && folder.createDirectory().failed())
        return false;

    return savePresetToFile (file);
}

bool ProcessorPresetManager::createDefaultPresetIfMissing()
{
    const auto file = presetFolder.getChildFile (ReservedPresetNames::defaultPreset + presetExtension);

    // An existing "Default" is the user's, whatever it holds.
    if (file.existsAsFile())
        return true;

    return savePreset (nullptr, file);
}

bool ProcessorPresetManager::writePreset (juce::ValueTree::Listener* listenerToExclude, const juce::File& file)
{
    const auto name = file.getFileNameWithoutExtension();

    // The file gets the tree as it will stand after the save, but the live tree takes the new
    // name only once the file is in place. copyState first brings every PARAM value up to date,
    // so a knob moved a moment ago is saved too.
    auto tree = valueTreeState->copyState();
    tree.setProperty (currentPresetProperty, name, nullptr);
    tree.setProperty (presetModifiedProperty, false, nullptr);

    const auto xml = tree.createXml();

    if (xml == nullptr || ! SafeFile::replaceWithText (file, xml->toString()))
        return false;

    setPresetProperties (name, listenerToExclude);
    rememberLoadedOrSaved (file);
    return true;
}

void ProcessorPresetManager::setPresetProperties (const juce::String& name,
                                                  juce::ValueTree::Listener* listenerToExclude)
{
    auto& state = valueTreeState->state;

    if (listenerToExclude != nullptr)
    {
        state.setPropertyExcludingListener (listenerToExclude, currentPresetProperty, name, nullptr);
        state.setPropertyExcludingListener (listenerToExclude, presetModifiedProperty, false, nullptr);
    }
    else
    {
        state.setProperty (currentPresetProperty, name, nullptr);
        state.setProperty (presetModifiedProperty, false, nullptr);
    }
}

//==============================================================================
bool ProcessorPresetManager::loadPreset (juce::File file, std::function<void()> afterLoad)
{
    if (! file.exists())
    {
        chooseFileToLoad (std::move (afterLoad));
        return false;
    }

    if (! applyPreset (file))
        return false;

    if (afterLoad != nullptr)
        afterLoad();

    return true;
}

bool ProcessorPresetManager::loadPresetFromFile (juce::File file)
{
    return loadPreset (std::move (file), nullptr);
}

bool ProcessorPresetManager::loadPresetAtIndex (int index, std::function<void()> afterLoad)
{
    if (index < 0)
        return false;

    return loadPreset (presetFiles[index], std::move (afterLoad));
}

bool ProcessorPresetManager::applyPreset (const juce::File& file)
{
    auto contents = PresetFileReader::read (file);

    // Until the scope ends, the state is not whole: see StateRestoreTracker.
    const StateRestoreTracker::Scope restoring (stateRestores);

    switch (contents.kind)
    {
        case PresetFileReader::Contents::Kind::xml:
            addMissingParameters (contents.tree);
            valueTreeState->state.copyPropertiesAndChildrenFrom (contents.tree, nullptr);
            HeldParameterValues::writeIntoState (*valueTreeState);
            rememberLoadedOrSaved (file);
            return true;

        case PresetFileReader::Contents::Kind::blob:
        {
            // The processor ignores bytes that form no state; then this file was not loaded.
            const auto stateBefore = valueTreeState->state;
            processor->setStateInformation (contents.bytes.getData(), (int) contents.bytes.getSize());

            if (valueTreeState->state != stateBefore)
                rememberLoadedOrSaved (file);

            return true;
        }

        case PresetFileReader::Contents::Kind::unusable:
        default:
            return false;
    }
}

void ProcessorPresetManager::addMissingParameters (juce::ValueTree& tree) const
{
    // The parameter store binds each parameter to the PARAM child naming it. One the file lacks
    // would stay bound to the child just removed, and drop out of every later save: give it a
    // child holding its current value, which it keeps.
    const juce::Identifier paramType ("PARAM"), idProperty ("id"), valueProperty ("value");

    for (auto* parameter : processor->getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);

        if (ranged == nullptr || valueTreeState->getParameter (ranged->paramID) != ranged)
            continue;

        const auto isItsChild = [&] (const juce::ValueTree& child)
        {
            return child.hasType (paramType) && child.getProperty (idProperty).toString() == ranged->paramID;
        };

        if (std::any_of (tree.begin(), tree.end(), isItsChild))
            continue;

        juce::ValueTree child (paramType);
        child.setProperty (idProperty, ranged->paramID, nullptr);
        child.setProperty (valueProperty, valueTreeState->getRawParameterValue (ranged->paramID)->load(), nullptr);
        tree.appendChild (child, nullptr);
    }
}

bool ProcessorPresetManager::deletePresetFile (const juce::File& file)
{
    if (! file.existsAsFile() || ! file.hasFileExtension (presetExtension) || ! file.isAChildOf (presetFolder))
        return false;

    const auto wasCurrent = file == getCurrentPresetFile();

    if (! file.deleteFile())
        return false;

    if (wasCurrent)
        setPresetProperties ({}, nullptr);

    return true;
}

//==============================================================================
void ProcessorPresetManager::rememberLoadedOrSaved (const juce::File& file)
{
    lastFile = file;
    lastFileName = getCurrentPresetName();
}

juce::File ProcessorPresetManager::getCurrentPresetFile() const
{
    return getCurrentPresetFile (PresetListing (presetFolder, presetExtension));
}

juce::File ProcessorPresetManager::getCurrentPresetFile (const PresetListing& listing) const
{
    const auto name = getCurrentPresetName();

    if (name.isEmpty())
        return {};

    // Only a listed file: one the browser cannot show (loaded from elsewhere through the chooser,
    // say) could be neither marked nor stepped from, so it is not what the buttons act on.
    if (name == lastFileName && listing.indexOf (lastFile) >= 0)
        return lastFile;

    return listing.firstNamed (name);
}

//==============================================================================
void ProcessorPresetManager::chooseFileToSave (juce::ValueTree::Listener* listenerToExclude,
                                               std::function<void()> afterSave)
{
    chooser = std::make_unique<juce::FileChooser> ("Choose output file location...",
                                                   presetFolder.getNonexistentChildFile ("New Preset", presetExtension, true),
                                                   "*" + presetExtension,
                                                   true);

    // The chooser is ours: destroying the store destroys it, and its callback with it.
    chooser->launchAsync (juce::FileBrowserComponent::saveMode
                            | juce::FileBrowserComponent::canSelectFiles
                            | juce::FileBrowserComponent::warnAboutOverwriting,
                          [this, listenerToExclude, afterSave = std::move (afterSave)] (const juce::FileChooser& fc)
                          {
                              const auto result = fc.getResult();

                              if (result != juce::File() && writePreset (listenerToExclude, result) && afterSave != nullptr)
                                  afterSave();
                          });
}

void ProcessorPresetManager::chooseFileToLoad (std::function<void()> afterLoad)
{
    chooser = std::make_unique<juce::FileChooser> ("Choose preset...", presetFolder, "*" + presetExtension, true);

    chooser->launchAsync (juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles,
                          [this, afterLoad = std::move (afterLoad)] (const juce::FileChooser& fc)
                          {
                              const auto result = fc.getResult();

                              if (result.existsAsFile() && applyPreset (result) && afterLoad != nullptr)
                                  afterLoad();
                          });
}
