/*
 * Builds the preset listing with std::filesystem, using error codes instead of exceptions.
 * listFolder reads one directory, keeps valid-named preset files and folders, sorts them with
 * compareNames and then drops entries hidden by attribute. The constructor lists the root, puts
 * the user folder first, and walks each first-level folder through addFolder, recording the range
 * of the flat file vector that each one adds. A single Walk shared by the whole construction
 * stores canonical paths, so each real folder is entered at most once and no deeper than maxDepth.
 */
#include "presets/store/PresetListing.h"

#include "engine/core/ParameterIDs.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace
{
    fs::path toPath (const juce::File& file)
    {
        // u8path takes JUCE's UTF-8 text as UTF-8, so names that are not ASCII reach the file
        // system unchanged.
        return fs::u8path (file.getFullPathName().toStdString());
    }

    /** An entry's name as a String, or false for a name JUCE's String cannot hold safely. */
    bool nameOf (const fs::directory_entry& entry, juce::String& name)
    {
        const auto bytes = entry.path().filename().u8string();

        // Raw name bytes are checked before fromUTF8 sees them; an empty or malformed name drops
        // the entry.
        if (bytes.empty() || ! juce::CharPointer_UTF8::isValidString (bytes.data(), (int) bytes.size()))
            return false;

        name = juce::String::fromUTF8 (bytes.data(), (int) bytes.size());
        return true;
    }

    /** Moves the user's folder, if any, to the front, keeping the others in order. */
    void putUserFolderFirst (std::vector<juce::File>& sortedFolders)
    {
        // Sorted [Bass, Keys, Pads, User] gives user = 3; rotating [0, 4) around 3 yields [User,
        // Bass, Keys, Pads]. Positions 0 and -1 leave the vector unchanged.
        if (const auto user = PresetListing::findUserFolder (sortedFolders); user > 0)
            std::rotate (sortedFolders.begin(), sortedFolders.begin() + user, sortedFolders.begin() + user + 1);
    }

    /** An upper-case character, without the C library for plain ASCII (most preset names). */
    juce::juce_wchar upper (juce::juce_wchar c)
    {
        if (c < 0x80)
            return (c >= 'a' && c <= 'z') ? c - ('a' - 'A') : c;

        return juce::CharacterFunctions::toUpperCase (c);
    }
}

int PresetListing::compareNames (const juce::String& a, const juce::String& b)
{
    auto p = a.getCharPointer();
    auto q = b.getCharPointer();

    for (;;)
    {
        // getAndAdvance yields 0 at a name's end, so the loop stops only when both names end
        // together. For example, "abc" against "ABD" compares C with D and gives -1.
        const auto c = upper (p.getAndAdvance());
        const auto d = upper (q.getAndAdvance());

        if (c != d)
            return c < d ? -1 : 1; // the end of a name (0) sorts before any character

        if (c == 0)
            break;
    }

    // Equal but for letter case ("a.rcp" and "A.rcp" side by side on a case-sensitive system).
    return a.compare (b);
}

int PresetListing::findUserFolder (const std::vector<juce::File>& sortedFolders)
{
    // An exact "User" anywhere beats an earlier case-only match: sorted [USER, User] gives 1.
    int anyCase = -1;

    for (int i = 0; i < (int) sortedFolders.size(); ++i)
    {
        const auto name = sortedFolders[(size_t) i].getFileName();

        if (name == ReservedPresetNames::userFolder)
            return i;

        if (anyCase < 0 && name.equalsIgnoreCase (ReservedPresetNames::userFolder))
            anyCase = i;
    }

    return anyCase;
}

PresetListing::FolderContents PresetListing::listFolder (const juce::File& folder, const juce::String& extension)
{
    struct Entry
    {
        juce::String name;
        bool isPreset;
    };

    std::vector<Entry> entries;
    std::error_code error;
    // A missing or unreadable folder sets error and lists nothing; an error while advancing stops
    // the loop but keeps the entries gathered so far.
    fs::directory_iterator it (toPath (folder), fs::directory_options::skip_permission_denied, error);

    for (; ! error && it != fs::directory_iterator(); it.increment (error))
    {
        const auto& entry = *it;
        juce::String name;

        if (! nameOf (entry, name) || name.startsWithChar ('.'))
            continue;

        // The entry's type comes with the listing; only a link costs a look at its target.
        std::error_code typeError;

        // Both tests follow links, so a dangling link, a FIFO, a device or a socket passes neither
        // and is dropped; typeError is deliberately ignored.
        if (entry.is_regular_file (typeError))
        {
            // The extension matches in any letter case, so "Pad.RCP" is listed for ".rcp".
            if (name.endsWithIgnoreCase (extension))
                entries.push_back ({ name, true });
        }
        else if (entry.is_directory (typeError))
        {
            entries.push_back ({ name, false });
        }
    }

    std::sort (entries.begin(), entries.end(), [] (const Entry& a, const Entry& b)
    {
        return PresetListing::compareNames (a.name, b.name) < 0;
    });

    FolderContents contents;

    for (const auto& entry : entries)
    {
        // Sorting happens before the hidden check, which needs a File and a call to the file
        // system for each entry.
        const auto file = folder.getChildFile (entry.name);

        // Hidden by attribute rather than by name (Windows).
        if (! file.isHidden())
            (entry.isPreset ? contents.presets : contents.folders).push_back (file);
    }

    return contents;
}

bool PresetListing::Walk::enter (const juce::File& folder, int depth)
{
    // The root is depth 0 and first-level folders are depth 1, so a folder at depth 17 is never
    // entered.
    if (depth > maxDepth)
        return false;

    std::error_code error;
    // canonical resolves links and "..", so one folder reached by two paths gives one key; a path
    // that cannot be resolved is refused.
    const auto real = fs::canonical (toPath (folder), error);

    return ! error && entered.insert (real.string()).second;
}

//==============================================================================
PresetListing::PresetListing (const juce::File& presetFolder, const juce::String& extension)
{
    Walk walk;

    // A preset folder that cannot be resolved leaves no files, no root presets and no folders.
    if (! walk.enter (presetFolder, 0))
        return;

    auto contents = listFolder (presetFolder, extension);
    files = std::move (contents.presets);
    numRootPresets = (int) files.size();

    putUserFolderFirst (contents.folders);

    for (const auto& folder : contents.folders)
    {
        // A first-level entry that leads to an already entered folder, such as a link back to the
        // root, gets no range and so no row.
        if (! walk.enter (folder, 1))
            continue;

        // With 3 root presets and 2 in User, User's range is [3, 5); the next folder begins at 5.
        FolderRange range { folder, (int) files.size(), 0 };
        addFolder (folder, extension, 1, walk);
        range.end = (int) files.size();
        folders.push_back (std::move (range));
    }
}

void PresetListing::addFolder (const juce::File& folder, const juce::String& extension, int depth, Walk& walk)
{
    auto contents = listFolder (folder, extension);
    // A folder's own presets go in before its sub-folders are walked, which makes the flat order
    // depth-first.
    files.insert (files.end(), contents.presets.begin(), contents.presets.end());

    putUserFolderFirst (contents.folders);

    for (const auto& sub : contents.folders)
        if (walk.enter (sub, depth + 1))
            addFolder (sub, extension, depth + 1, walk);
}

int PresetListing::indexOf (const juce::File& file) const
{
    // A linear search; the first equal file gives the position.
    const auto found = std::find (files.begin(), files.end(), file);
    return found == files.end() ? -1 : (int) std::distance (files.begin(), found);
}

juce::File PresetListing::firstNamed (const juce::String& name) const
{
    // The first match in the flat order wins, so a root preset beats a sub-folder preset with the
    // same name.
    for (const auto& file : files)
        if (file.getFileNameWithoutExtension() == name)
            return file;

    return {};
}
