#include "presets/store/FavoritesManager.h"

#include "presets/store/SafeFile.h"

#include "engine/core/Utf8Validator.h"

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
    if (entry.isEmpty() || entry != entry.trim() || ! isInsideFolder (entry))
        return false;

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
    const auto adding = how == Edit::add || (how == Edit::toggle && ! listed);

    if (adding == listed)
        return true; // already as asked

    if (adding && ! isStorable (entry))
        return false;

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

        if (file.existsAsFile() && file.isAChildOf (presetFolder))
            files.add (file);
    }

    return files;
}

bool FavoritesManager::loadFavorites()
{
    if (! favoritesFile.existsAsFile())
    {
        favorites.clear();
        keptLines.clear();
        return true;
    }

    juce::MemoryBlock bytes;

    if (! SafeFile::read (favoritesFile, bytes, maxFileBytes))
        return false;

    favorites.clear();
    keptLines.clear();

    // Lines end at CR LF, LF or CR. Each is checked as bytes before it becomes a String.
    const auto* data = static_cast<const char*> (bytes.getData());
    const auto size = bytes.getSize();

    for (size_t start = 0; start < size;)
    {
        auto end = start;

        while (end < size && data[end] != '\r' && data[end] != '\n')
            ++end;

        addLine (data + start, end - start);

        if (end + 1 < size && data[end] == '\r' && data[end + 1] == '\n')
            ++end;

        start = end + 1;
    }

    return true;
}

void FavoritesManager::addLine (const char* line, size_t numBytes)
{
    if (! Utf8Validator::isValid (line, numBytes))
    {
        keptLines.emplace_back (line, numBytes);
        return;
    }

    const auto entry = juce::String::fromUTF8 (line, (int) numBytes).trim();

    if (entry.isEmpty())
        return;

    if (isInsideFolder (entry))
        favorites.add (entry);
    else
        keptLines.emplace_back (line, numBytes);
}

bool FavoritesManager::isInsideFolder (const juce::String& entry)
{
    // Absolute on any platform: a root, a home folder, a drive or a network share.
    if (entry.startsWithChar ('/') || entry.startsWithChar ('\\') || entry.startsWithChar ('~')
        || (entry.length() >= 2 && entry[1] == ':'))
        return false;

    for (const auto& step : juce::StringArray::fromTokens (entry, "/\\", {}))
        if (step == "..")
            return false;

    return true;
}

bool FavoritesManager::saveFavorites()
{
    juce::String text;

    for (const auto& entry : favorites)
        text << entry << '\n';

    // Lines this list does not use stay in the file as the user wrote them, after the entries.
    auto bytes = SafeFile::textToBytes (text);

    for (const auto& line : keptLines)
    {
        bytes.append (line.data(), line.size());
        bytes.append ("\r\n", 2);
    }

    return SafeFile::replaceWithData (favoritesFile, bytes.getData(), bytes.getSize());
}
