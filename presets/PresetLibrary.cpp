/*
 * Runs the preset bar's operations over the store's preset folder, listing it afresh on each call
 * so that a preset's global number is its position in that listing's flat order. Loads and saves
 * go through the store, and then remember() records the file together with the current name it
 * brought. The library listens to the store's state tree: any change of the current-preset
 * property, or a replaced tree, forgets that file. For that reason load and savePresetAs call
 * remember only after the store has set the new name. getCurrentPresetFile and buildCategories use
 * the remembered file while it is still valid and otherwise match by name.
 */
#include "presets/PresetLibrary.h"

#include "engine/ParameterIDs.h"
#include "presets/ProcessorPresetManager.h"

#include <unordered_map>

namespace
{
    PresetCategory makeCategory (const juce::String& name)
    {
        PresetCategory category;
        category.name = name;
        return category;
    }

    void addItem (PresetCategory& category, const juce::File& file, int index)
    {
        category.itemNames.add (file.getFileNameWithoutExtension());
        category.itemIndices.push_back (index);
        category.itemFiles.push_back (file);
    }
}

PresetLibrary::PresetLibrary (ProcessorPresetManager& s)
    : store (s)
{
    // Paired with the removal in the destructor; the store must outlive this library.
    store.valueTreeState->state.addListener (this);
}

PresetLibrary::~PresetLibrary()
{
    store.valueTreeState->state.removeListener (this);
}

PresetListing PresetLibrary::list() const
{
    return { store.presetFolder, store.presetExtension };
}

juce::String PresetLibrary::getShownName() const
{
    auto name = store.getCurrentPresetName();

    // buildCategories strips the "*" again before matching names.
    if (store.isPresetModified())
        name << "*";

    return name;
}

//==============================================================================
void PresetLibrary::collectPresetFiles (const juce::File& folder, const juce::String& extension,
                                        std::vector<juce::File>& out)
{
    const PresetListing listing (folder, extension);
    // Appends rather than replaces, so several folders can be gathered into one vector.
    out.insert (out.end(), listing.files.begin(), listing.files.end());
}

juce::File PresetLibrary::findPresetFile (const juce::File& folder, const juce::String& name,
                                          const juce::String& extension)
{
    const PresetListing listing (folder, extension);

    for (const auto& file : listing.files)
        if (file.getFileNameWithoutExtension() == name)
            return file;

    return {};
}

int PresetLibrary::firstIndexOf (const PresetListing& listing, const juce::String& name) const
{
    // The first match wins when two folders hold presets of the same name.
    for (int i = 0; i < (int) listing.files.size(); ++i)
        if (listing.files[(size_t) i].getFileNameWithoutExtension() == name)
            return i;

    return -1;
}

PresetLibrary::Categories PresetLibrary::buildCategories (const juce::String& shownName)
{
    const auto listing = list();
    const auto& files = listing.files;
    Categories result;

    if (store.favoritesManager != nullptr)
    {
        const auto favourites = store.favoritesManager->getFavoriteFiles();

        if (! favourites.isEmpty())
        {
            // Exact paths: an entry differing in letter case, or a file outside the listed
            // presets, has no global number and stays out of the row.
            std::unordered_map<juce::String, int> numbers;
            numbers.reserve (files.size());

            for (int i = 0; i < (int) files.size(); ++i)
                numbers.emplace (files[(size_t) i].getFullPathName(), i);

            auto row = makeCategory (ReservedPresetNames::favoritesCategory);

            for (const auto& favourite : favourites)
                if (const auto found = numbers.find (favourite.getFullPathName()); found != numbers.end())
                    addItem (row, favourite, found->second);

            // The row is left out when none of the favourites is among the listed presets.
            if (! row.itemNames.isEmpty())
                result.rows.push_back (std::move (row));
        }
    }

    // The first numRootPresets files of the flat order are those of the preset folder itself, each
    // shown as a row of one item.
    for (int i = 0; i < listing.numRootPresets; ++i)
    {
        const auto& file = files[(size_t) i];
        auto row = makeCategory (file.getFileNameWithoutExtension());
        addItem (row, file, i);
        result.rows.push_back (std::move (row));
    }

    for (const auto& folder : listing.folders)
    {
        // begin and end bound a half-open range of global numbers, and a folder without presets
        // gets no row.
        if (folder.begin == folder.end)
            continue;

        auto row = makeCategory (folder.folder.getFileNameWithoutExtension());

        for (int i = folder.begin; i < folder.end; ++i)
            addItem (row, files[(size_t) i], i);

        result.rows.push_back (std::move (row));
    }

    // Matched by path, so a file of the same name in another folder is not marked.
    if (const auto known = knownCurrentFile(); known != juce::File())
    {
        for (int i = 0; i < (int) files.size(); ++i)
            if (files[(size_t) i] == known)
                result.currentIndex = i;
    }
    else
    {
        // Every listed preset appears in flat order after the favourites, so the last match in
        // row order is the last match in the flat order.
        const auto name = shownName.trimCharactersAtEnd ("*");

        for (int i = 0; i < (int) files.size(); ++i)
            if (files[(size_t) i].getFileNameWithoutExtension() == name)
                result.currentIndex = i;
    }

    return result;
}

//==============================================================================
juce::File PresetLibrary::knownCurrentFile()
{
    const auto name = store.getCurrentPresetName();

    // All four must hold: a file was remembered, a name is set, the name is the one the file
    // brought, and the file still exists.
    if (rememberedFile == juce::File() || name.isEmpty() || name != rememberedName || ! rememberedFile.existsAsFile())
    {
        // A name that differs, or a file that has gone, is not the current preset any more.
        remember ({});
        return {};
    }

    return rememberedFile;
}

void PresetLibrary::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // Our own loads and saves change the name before they remember their file.
    if (tree == store.valueTreeState->state && property == store.currentPresetProperty)
        remember ({});
}

void PresetLibrary::valueTreeRedirected (juce::ValueTree&)
{
    // The whole state was replaced, for example by a restored project, so the remembered file no
    // longer applies.
    remember ({});
}

void PresetLibrary::remember (const juce::File& file)
{
    rememberedFile = file;
    // The name is read now, after the store has set it, so that knownCurrentFile can detect a
    // later rename.
    rememberedName = file == juce::File() ? juce::String() : store.getCurrentPresetName();
}

juce::File PresetLibrary::getCurrentPresetFile()
{
    const auto name = store.getCurrentPresetName();

    if (name.isEmpty())
        return {};

    if (const auto known = knownCurrentFile(); known != juce::File())
        return known;

    // Without a remembered file, the first file of that name in the flat order is used.
    return findPresetFile (store.presetFolder, name, store.presetExtension);
}

int PresetLibrary::getCurrentPresetIndex() const
{
    // Matches by name only and takes the first file; the remembered file plays no part.
    return firstIndexOf (list(), store.getCurrentPresetName());
}

//==============================================================================
bool PresetLibrary::load (const juce::File& file)
{
    if (! store.loadPresetFromFile (file))
        return false;

    // This runs after the load, because the store's name change has already cleared the old file.
    remember (file);
    return true;
}

bool PresetLibrary::loadPresetAtIndex (int index)
{
    const auto listing = list();

    // Rejects negative numbers and numbers at or past the end.
    if (! juce::isPositiveAndBelow (index, (int) listing.files.size()))
        return false;

    return load (listing.files[(size_t) index]);
}

bool PresetLibrary::step (int direction)
{
    const auto listing = list();
    const auto count = (int) listing.files.size();

    if (count == 0)
        return false;

    const auto current = firstIndexOf (listing, store.getCurrentPresetName());
    // With 5 presets, next from 4 gives 0 and previous from 0 gives 4; an unknown current preset
    // (-1) steps to 4 going back and to 0 going forward.
    const auto target = direction < 0 ? (current > 0 ? current - 1 : count - 1)
                                      : (current + 1) % count;

    return load (listing.files[(size_t) target]);
}

bool PresetLibrary::loadPreviousPreset()    { return step (-1); }
bool PresetLibrary::loadNextPreset()        { return step (1); }

//==============================================================================
bool PresetLibrary::savePresetAs (const juce::String& name, const juce::String& subFolder)
{
    auto folderName = subFolder;

    // On a case-sensitive system "user" is not "User", but the browser shows it as the user's
    // folder; save into the folder the user sees rather than beside it.
    if (ProcessorPresetManager::isValidPresetName (subFolder) && ! store.presetFolder.getChildFile (subFolder).isDirectory())
    {
        const auto folders = PresetListing::listFolder (store.presetFolder, store.presetExtension).folders;
        // Only the reserved user folder name is looked up regardless of letter case; any other
        // name is used as given.
        const auto match = subFolder == ReservedPresetNames::userFolder ? PresetListing::findUserFolder (folders) : -1;

        if (match >= 0)
            folderName = folders[(size_t) match].getFileName();
    }

    if (! store.savePresetAs (name, folderName))
        return false;

    // The file is derived from the same name and folder the store saved under.
    remember (store.getPresetFileForName (name, folderName));
    return true;
}

bool PresetLibrary::deleteCurrentPreset()
{
    const auto file = getCurrentPresetFile();

    // The delete is tried only for a file that exists.
    if (! file.existsAsFile() || ! store.deletePresetFile (file))
        return false;

    // The file may have carried another name than its own; it was current all the same.
    auto& state = store.valueTreeState->state;
    // These writes fire the listener, which also forgets the remembered file.
    state.setProperty (store.currentPresetProperty, juce::String(), nullptr);
    state.setProperty (store.presetModifiedProperty, false, nullptr);
    remember ({});
    return true;
}

bool PresetLibrary::toggleFavoriteForCurrentPreset()
{
    if (store.favoritesManager == nullptr)
        return false;

    const auto file = getCurrentPresetFile();

    // A missing current file is refused before the favourites are touched.
    return file.existsAsFile() && store.favoritesManager->toggleFavorite (file);
}

bool PresetLibrary::toggleFavorite (const juce::File& preset)
{
    return store.favoritesManager != nullptr && store.favoritesManager->toggleFavorite (preset);
}
