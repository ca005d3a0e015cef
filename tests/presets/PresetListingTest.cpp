#include "tests/presets/LibraryTestSupport.h"

#include <sys/stat.h>
#include <unistd.h>

using namespace LibraryTestSupport;

namespace
{
    using PresetListingTest = LibraryFixture;

    int sign (int value)    { return (value > 0) - (value < 0); }
}

TEST (PresetOrder, ComparesCharacterByCharacterInUpperCaseShorterFirst)
{
    struct Case { const char* a; const char* b; int expected; };

    const Case cases[] =
    {
        { "Lead 2.rcp", "Lead.rcp",  -1 },  // the blank sorts before the dot
        { "Lead.rcp",   "Lead 2.rcp", 1 },
        { "bass.rcp",   "Bass 2.rcp", 1 },  // letter case does not count: "." after " "
        { "bass.rcp",   "LEAD.rcp",  -1 },
        { "Lead",       "Lead 2",    -1 },  // a name that starts another comes first
        { "_pad.rcp",   "Pad.rcp",    1 },  // "_" sorts after the upper-case letters
        { "10.rcp",     "9.rcp",     -1 },  // character by character, not by number
        { "A.rcp",      "a.rcp",     -1 },  // equal but for case: exact order decides
        { "a.rcp",      "a.rcp",      0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (sign (PresetListing::compareNames (c.a, c.b)), c.expected) << c.a << " vs " << c.b;
}

TEST_F (PresetListingTest, FolderOrderDoesNotDependOnLetterCaseOrCreationOrder)
{
    folder.getChildFile ("Default.rcp").deleteFile();

    // Made in an order unlike the sorted one, so the file system's own order cannot pass.
    for (auto* name : { "lead.rcp", "Bass 2.rcp", "Lead 2.rcp", "bass.RCP", "Pad.rcp", "pad 1.rcp" })
        makePreset (name);

    EXPECT_EQ (flatOrder(), "Bass 2.rcp|bass.RCP|Lead 2.rcp|lead.rcp|pad 1.rcp|Pad.rcp");
}

TEST_F (PresetListingTest, ListsOnlyRegularVisiblePresetFilesAndNeverLoops)
{
    makePreset ("Lead.rcp");
    makePreset ("User/Mine.rcp");
    makePreset ("Folder.rcp/Inside.rcp");           // a folder with the extension is a folder
    makePreset (".Secret.rcp");                     // hidden
    makePreset (".Hidden/Lost.rcp");                // in a hidden folder
    makePreset ("Lead.rcp.tmp1234");                // not the extension
    folder.getChildFile (".Lead.rcp.tmp5678").replaceWithText ("half written");
    folder.getChildFile ("Notes.txt").replaceWithText ("not a preset");

    const auto path = [this] (const char* name) { return folder.getChildFile (name).getFullPathName().toStdString(); };

    ASSERT_EQ (mkfifo (path ("Pipe.rcp").c_str(), 0600), 0);                 // opening it would block
    ASSERT_EQ (symlink ("/dev/null", path ("Null.rcp").c_str()), 0);         // a device behind a link
    ASSERT_EQ (symlink ("Missing.rcp", path ("Gone.rcp").c_str()), 0);       // dangling
    ASSERT_EQ (symlink ("Lead.rcp", path ("Linked.rcp").c_str()), 0);        // a link to a preset counts
    ASSERT_EQ (symlink ("..", path ("User/Loop").c_str()), 0);               // back up the tree
    ASSERT_EQ (symlink (".", path ("Self").c_str()), 0);
    ASSERT_EQ (symlink ("User", path ("Mirror").c_str()), 0);                // the same folder again

    // A name that is not UTF-8 (Linux allows any bytes) is left out rather than misread.
    const auto badPath = folder.getFullPathName().toStdString() + "/Bad\xff.rcp";
    ASSERT_TRUE (folder.getChildFile ("Lead.rcp").copyFileTo (folder.getChildFile ("Copy.rcp")));
    ASSERT_EQ (::rename (path ("Copy.rcp").c_str(), badPath.c_str()), 0);

    EXPECT_EQ (flatOrder(), "Default.rcp|Lead.rcp|Linked.rcp|User/Mine.rcp|Folder.rcp/Inside.rcp");
}

TEST_F (PresetListingTest, DeeperFoldersBelongToTheirFirstLevelFolderInTheSameOrderEverywhere)
{
    makePreset ("Zed.rcp");
    makePreset ("User/b.rcp");
    makePreset ("User/A.rcp");
    makePreset ("User/Old/x.rcp");
    makePreset ("Drums/Kick.rcp");
    makePreset ("Drums/Kits/User/Deep user.rcp");   // a "User" folder comes first at every level
    makePreset ("Drums/Kits/Room.rcp");
    makePreset ("Drums/Kits/Acoustic/Snare.rcp");
    makePreset ("bass/Sub.rcp");
    folder.getChildFile ("Empty").createDirectory();
    folder.getChildFile ("Only text/readme.txt").create();

    const PresetListing listing (folder, ".rcp");

    EXPECT_EQ (pathsOf (listing.files), "Default.rcp|Zed.rcp"
                                        "|User/A.rcp|User/b.rcp|User/Old/x.rcp"
                                        "|bass/Sub.rcp"
                                        "|Drums/Kick.rcp|Drums/Kits/Room.rcp|Drums/Kits/User/Deep user.rcp|Drums/Kits/Acoustic/Snare.rcp");
    EXPECT_EQ (listing.numRootPresets, 2);

    juce::StringArray ranges;

    for (const auto& range : listing.folders)
        ranges.add (range.folder.getFileName() + " " + juce::String (range.begin) + "-" + juce::String (range.end));

    EXPECT_EQ (ranges.joinIntoString (", "), "User 2-5, bass 5-6, Drums 6-10, Empty 10-10, Only text 10-10");
}

TEST_F (PresetListingTest, TheUserFolderIsFoundInAnyLetterCaseButUserDotOldIsNotIt)
{
    struct Case { std::vector<const char*> folders; const char* user; };

    const Case cases[] =
    {
        { { "Drums", "User", "User.old" }, "User" },
        { { "Drums", "User.old" },         nullptr },
        { { "USER", "User", "user" },      "User" },  // the exact name wins
        { { "Drums", "user" },             "user" },
        { {},                              nullptr },
    };

    for (const auto& c : cases)
    {
        std::vector<juce::File> folders;

        for (auto* name : c.folders)
            folders.push_back (folder.getChildFile (name));

        const auto found = PresetListing::findUserFolder (folders);
        EXPECT_EQ (found < 0 ? juce::String() : folders[(size_t) found].getFileName(), juce::String (c.user));
    }
}
