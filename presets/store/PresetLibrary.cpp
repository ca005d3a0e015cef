/*
 * Ties the browser and the preset bar to the store without caching anything. Each operation builds
 * a fresh PresetListing of the store's folder and extension, and uses that one listing for both
 * global numbers and category rows. Files picked from the listing go back to the store to load,
 * save, delete or favour. Which file is current is always asked of the store against the same
 * listing, so the marked row, stepping and the delete and heart buttons agree on one file.
 */
#include "presets/store/PresetLibrary.h"

#include "engine/core/ParameterIDs.h"
#include "presets/store/ProcessorPresetManager.h"

#include <unordered_map>

namespace
{
    PresetCategory makeCategory (const juce::String& name)
    {
        PresetCategory category;
        category.name = name;
        return category;
    }

    // Keeps the row's three lists in step, so the name, the global number and the file for one
    // item share a position; fileInRows pairs numbers with files by that position.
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
}

PresetListing PresetLibrary::list() const
{
    // A new walk of the disk on every call; callers that need numbers and files to agree take one
    // listing and use it throughout.
    return { store.presetFolder, store.presetExtension };
}

juce::String PresetLibrary::getShownName() const
{
    auto name = store.getCurrentPresetName();

    // Only the shown name gets the mark; the store's name property stays as it is.
    if (store.isPresetModified())
        name << "*";

    return name;
}

//==============================================================================
void PresetLibrary::collectPresetFiles (const juce::File& folder, const juce::String& extension,
                                        std::vector<juce::File>& out)
{
    // Appended after whatever out already holds, so positions in out equal global numbers only
    // when out starts empty.
    const PresetListing listing (folder, extension);
    out.insert (out.end(), listing.files.begin(), listing.files.end());
}

juce::File PresetLibrary::findPresetFile (const juce::File& folder, const juce::String& name,
                                          const juce::String& extension)
{
    return PresetListing (folder, extension).firstNamed (name);
}

juce::File PresetLibrary::fileInRows (const std::vector<PresetCategory>& rows, int index)
{
    // Rows are searched in order and the first match wins; a number shown both in Favorites and in
    // its own row names the same listed path in both, because favourites are matched by exact
    // path.
    for (const auto& row : rows)
        for (size_t i = 0; i < row.itemIndices.size() && i < row.itemFiles.size(); ++i)
            if (row.itemIndices[i] == index)
                return row.itemFiles[i];

    return {};
}

PresetLibrary::Categories PresetLibrary::buildCategories() const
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

            // No favourite among the listed presets means no Favorites row at all, rather than an
            // empty one.
            if (! row.itemNames.isEmpty())
                result.rows.push_back (std::move (row));
        }
    }

    // Root presets take numbers 0 to numRootPresets - 1 and each becomes a row of its own: root
    // presets Default and Init give rows Default (0) and Init (1).
    for (int i = 0; i < listing.numRootPresets; ++i)
    {
        const auto& file = files[(size_t) i];
        auto row = makeCategory (file.getFileNameWithoutExtension());
        addItem (row, file, i);
        result.rows.push_back (std::move (row));
    }

    for (const auto& folder : listing.folders)
    {
        // A sub-folder whose whole tree holds no presets has an empty range and gets no row.
        if (folder.begin == folder.end)
            continue;

        // The range also covers presets from deeper folders, so they appear in their first-level
        // folder's row.
        auto row = makeCategory (folder.folder.getFileNameWithoutExtension());

        for (int i = folder.begin; i < folder.end; ++i)
            addItem (row, files[(size_t) i], i);

        result.rows.push_back (std::move (row));
    }

    // Marks against this same listing, so the number matches the rows just built even if the disk
    // changes before the next listing.
    result.currentIndex = listing.indexOf (store.getCurrentPresetFile (listing));
    return result;
}

//==============================================================================
juce::File PresetLibrary::getCurrentPresetFile() const
{
    return store.getCurrentPresetFile();
}

int PresetLibrary::getCurrentPresetIndex() const
{
    const auto listing = list();
    return listing.indexOf (store.getCurrentPresetFile (listing));
}

//==============================================================================
bool PresetLibrary::loadPresetFile (const juce::File& file)
{
    return store.loadPresetFromFile (file);
}

bool PresetLibrary::loadPresetAtIndex (int index)
{
    const auto listing = list();

    // Negative numbers and numbers past the end are refused before the vector is indexed.
    if (! juce::isPositiveAndBelow (index, (int) listing.files.size()))
        return false;

    return loadPresetFile (listing.files[(size_t) index]);
}

bool PresetLibrary::step (int direction)
{
    const auto listing = list();
    const auto count = (int) listing.files.size();

    if (count == 0)
        return false;

    // With 5 presets: an unknown current (-1) steps previous to 4 and next to (-1 + 1) % 5 = 0;
    // current 0 steps previous to 4; current 4 steps next to 0.
    const auto current = listing.indexOf (store.getCurrentPresetFile (listing));
    const auto target = direction < 0 ? (current > 0 ? current - 1 : count - 1)
                                      : (current + 1) % count;

    return loadPresetFile (listing.files[(size_t) target]);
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
        // Only the user folder is matched in another letter case; any other missing sub-folder
        // keeps the given name, and the store creates it.
        const auto match = subFolder == ReservedPresetNames::userFolder ? PresetListing::findUserFolder (folders) : -1;

        if (match >= 0)
            folderName = folders[(size_t) match].getFileName();
    }

    return store.savePresetAs (name, folderName);
}

bool PresetLibrary::deleteCurrentPreset()
{
    // The store clears the current name, whatever name the file carried inside.
    const auto file = getCurrentPresetFile();
    // Checking existsAsFile first means no current preset, which is the empty file, returns false
    // without reaching the store.
    return file.existsAsFile() && store.deletePresetFile (file);
}

bool PresetLibrary::toggleFavoriteForCurrentPreset()
{
    if (store.favoritesManager == nullptr)
        return false;

    const auto file = getCurrentPresetFile();

    return file.existsAsFile() && store.favoritesManager->toggleFavorite (file);
}

bool PresetLibrary::toggleFavorite (const juce::File& preset)
{
    // Unlike the current-preset toggle, this does not check that the file exists; that is left to
    // the favourites manager.
    return store.favoritesManager != nullptr && store.favoritesManager->toggleFavorite (preset);
}
