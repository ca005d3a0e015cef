#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

/** Lists a preset folder the one way every preset view uses, so that a preset's number means the
    same file everywhere and nothing depends on the order the file system lists its entries in.

    Within a folder, entries are sorted by name character by character with both characters taken
    in upper case, a name that is the start of another first ("Lead 2.rcp" before "Lead.rcp": the
    blank sorts before the dot); names equal but for letter case follow in exact character order.
    JUCE's own file comparison is case-sensitive on some systems, so the order is written out here.

    Only what a user would call a preset or a folder is listed: hidden entries (among them the
    store's temporary files during a save), FIFOs, devices, sockets, dangling links and names that
    are not valid UTF-8 are skipped. Links to regular files and folders count as what they point
    to; a folder already listed (through a link back up the tree, say) is not listed again, and no
    walk goes deeper than maxDepth, so a link loop cannot make a listing endless.
*/
class PresetListing
{
public:
    /** The preset files and sub-folders of one folder, each sorted. */
    struct FolderContents
    {
        std::vector<juce::File> presets;
        std::vector<juce::File> folders;
    };

    /** Lists one folder without descending; an unreadable or missing folder gives nothing. */
    static FolderContents listFolder (const juce::File& folder, const juce::String& extension);

    /** Below zero when a sorts before b, zero only for identical names. */
    static int compareNames (const juce::String& a, const juce::String& b);

    /** The position of the user's sub-folder among sorted folders, or -1: the one named exactly
        "User", else the first whose name is "User" in any letter case.
    */
    static int findUserFolder (const std::vector<juce::File>& sortedFolders);

    /** Folder levels below the preset folder that are ever listed. */
    static constexpr int maxDepth = 16;

    /** Remembers the folders a walk has entered, by their real location. */
    class Walk
    {
    public:
        /** True the first time a folder is entered; false for one already entered (however it is
            reached), for one that cannot be resolved, and below maxDepth levels.
        */
        bool enter (const juce::File& folder, int depth);

    private:
        std::set<std::string> entered;
    };

    //==============================================================================
    /** A whole preset library, listed once.

        The flat order: the preset folder's own presets, then its "User" sub-folder, then each other
        sub-folder in sorted order; a sub-folder contributes its presets in the same order at every
        level (its own presets, its "User" folder, its other folders), so deeper folders belong to
        the first-level folder above them.
    */
    PresetListing (const juce::File& presetFolder, const juce::String& extension);

    /** A first-level sub-folder and the range [begin, end) of the flat order that it holds. */
    struct FolderRange
    {
        juce::File folder;
        int begin = 0, end = 0;
    };

    /** Every preset file, in the flat order. */
    std::vector<juce::File> files;

    /** How many of the files lie in the preset folder itself (they come first). */
    int numRootPresets = 0;

    /** The first-level sub-folders: the "User" folder first, then the others in sorted order. */
    std::vector<FolderRange> folders;

    /** The file's position in the flat order, or -1. */
    int indexOf (const juce::File& file) const;

    /** The first file in the flat order whose name without extension is name, or the empty file. */
    juce::File firstNamed (const juce::String& name) const;

private:
    void addFolder (const juce::File& folder, const juce::String& extension, int depth, Walk& walk);
};
