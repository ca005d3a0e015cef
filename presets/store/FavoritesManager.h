#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** The user's favourite presets of one preset folder, kept in memory and in "Favorites.txt" there.

    The file holds one entry per line (the preset's path relative to the folder, as
    juce::File::getRelativePathFrom gives it), UTF-8 without byte-order mark, every line ended by
    CR LF. Entries compare exactly, letter case included.

    An entry names a file inside the folder: lines that are not UTF-8, or whose path is absolute
    or steps out with "..", are never resolved, but they stay in the file as they were, after the
    entries, so nothing a user or another version wrote is lost.

    Several plug-in instances share the file, so every change first reads it again and applies
    itself to what is there; a file that cannot be read is never replaced, and a change that cannot
    be written leaves both the file and the list as they were.
*/
class FavoritesManager
{
public:
    /** Reads the list of the folder's "Favorites.txt" (an empty list when there is none). */
    explicit FavoritesManager (juce::File presetFolder);

    /** True when the list holds the preset's entry. */
    bool isFavorite (const juce::File& preset) const;

    /** Removes the preset's entry when listed, else adds it; true when the change was saved. */
    bool toggleFavorite (const juce::File& preset);

    /** Adds the entry at the end unless listed; true when it is listed afterwards and saved. */
    bool addFavorite (const juce::File& preset);

    /** Removes every equal entry; true when none is left in the saved list. */
    bool removeFavorite (const juce::File& preset);

    /** The listed files that exist, in list order; stale entries stay in the list and the file. */
    juce::Array<juce::File> getFavoriteFiles() const;

    /** Reads the file into the list: true when it was read or does not exist (an empty list);
        false, keeping the list, when it exists but cannot be read or is too large.
    */
    bool loadFavorites();

    /** Writes the list to the file through a temporary file; false, file untouched, on failure. */
    bool saveFavorites();

    /** The entry for a preset file: its path relative to the preset folder. */
    juce::String getEntryFor (const juce::File& preset) const;

    const juce::StringArray& getEntries() const noexcept     { return favorites; }
    const juce::File& getFavoritesFile() const noexcept      { return favoritesFile; }

    /** Largest favourites file read (some ten thousand entries). */
    static constexpr size_t maxFileBytes = 1024 * 1024;

private:
    enum class Edit { add, remove, toggle };

    /** Re-reads the file, applies the edit and saves; on any failure the list is left as the
        file holds it.
    */
    bool edit (const juce::File& preset, Edit how);

    static bool isStorable (const juce::String& entry);

    /** True for a relative path that does not step out of the folder. */
    static bool isInsideFolder (const juce::String& entry);

    /** Sorts one line of the file (without its line end) into the entries or the kept lines. */
    void addLine (const char* line, size_t numBytes);

    juce::File presetFolder;
    juce::File favoritesFile;
    juce::StringArray favorites;
    std::vector<std::string> keptLines;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FavoritesManager)
};
