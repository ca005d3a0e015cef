/*
 * Keeps the user's favourite presets as paths relative to the preset folder, stored one per line
 * in Favorites.txt inside that folder. The constructor loads the file. Each edit reloads it first,
 * changes the list, writes the whole list back, and restores the previous list when the write
 * fails. Lookups compare relative paths, so a preset matches only through the same path below the
 * folder.
 */
#include "FavoritesManager.h"

#include "SafeFile.h"

FavoritesManager::FavoritesManager (juce::File folder)
    : presetFolder (std::move (folder)),
      favoritesFile (presetFolder.getChildFile ("Favorites.txt"))
{
    loadFavorites();
}

juce::String FavoritesManager::getEntryFor (const juce::File& preset) const
{
    return preset.getRelativePathFrom (presetFolder);
}

bool FavoritesManager::isFavorite (const juce::File& preset) const
{
    return favorites.contains (getEntryFor (preset));
}

bool FavoritesManager::isStorable (const juce::String& entry)
{
    // An entry is one line that reads back as written: loading trims lines and splits at breaks.
    if (entry.isEmpty() || entry != entry.trim())
        return false;

    // Control characters and DEL are refused: a name holding a line break would read back as two
    // entries.
    for (auto c : entry)
        if (c < 0x20 || c == 0x7f)
            return false;

    return true;
}

bool FavoritesManager::edit (const juce::File& preset, Edit how)
{
    const auto entry = getEntryFor (preset);

    // Another instance may have changed the file since we read it: start from what it holds now,
    // and leave a file we cannot read alone rather than replace it with our list.
    if (! loadFavorites())
        return false;

    const auto listed = favorites.contains (entry);
    // add always adds, remove always removes, and toggle does the opposite of what the freshly
    // loaded list holds.
    const auto adding = how == Edit::add || (how == Edit::toggle && ! listed);

    if (adding == listed)
        return true; // already as asked

    // Removing needs no check, so any entry that was read from the file can always be taken out.
    if (adding && ! isStorable (entry))
        return false;

    // The list just loaded is kept so it can be restored if the write fails, keeping memory in
    // step with the file.
    const auto before = favorites;

    if (adding)
        favorites.add (entry);
    else
        favorites.removeString (entry);

    if (saveFavorites())
        return true;

    favorites = before;
    return false;
}

bool FavoritesManager::toggleFavorite (const juce::File& preset)    { return edit (preset, Edit::toggle); }
bool FavoritesManager::addFavorite (const juce::File& preset)       { return edit (preset, Edit::add); }
bool FavoritesManager::removeFavorite (const juce::File& preset)    { return edit (preset, Edit::remove); }

juce::Array<juce::File> FavoritesManager::getFavoriteFiles() const
{
    juce::Array<juce::File> files;

    for (const auto& entry : favorites)
    {
        const auto file = presetFolder.getChildFile (entry);

        if (file.existsAsFile())
            files.add (file);
    }

    return files;
}

bool FavoritesManager::loadFavorites()
{
    // No file means no favourites; this counts as success, and the first save creates the file.
    if (! favoritesFile.existsAsFile())
    {
        favorites.clear();
        return true;
    }

    juce::MemoryBlock bytes;

    // On a failed read the list in memory stays as it was and edit writes nothing.
    if (! SafeFile::read (favoritesFile, bytes, maxFileBytes))
        return false;

    juce::StringArray lines;
    lines.addLines (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()));

    favorites.clear();

    for (const auto& line : lines)
    {
        // Lines are trimmed and blank ones dropped, which matches what isStorable lets in.
        const auto entry = line.trim();

        if (entry.isNotEmpty())
            favorites.add (entry);
    }

    return true;
}

bool FavoritesManager::saveFavorites()
{
    juce::String text;

    // Every entry ends with a newline, including the last.
    for (const auto& entry : favorites)
        text << entry << '\n';

    return SafeFile::replaceWithText (favoritesFile, text);
}
