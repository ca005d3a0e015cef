/*
 * Tests the favourites list that FavoritesManager keeps as a text file in a preset folder: how its
 * lines are read, trimmed and resolved to files, how each change is written back, and when the
 * manager refuses to read or to write. Each test starts from a fresh folder holding A.rcp, B.rcp
 * and User/C.rcp, then builds one or more managers on it. Changes are checked byte for byte
 * against the file, so the order of entries and the line ends are pinned too. Two tests go through
 * the processor, to check the store's own manager and a start-up on such a list.
 */
#include "tests/presets/PresetTestSupport.h"

#include "presets/store/FavoritesManager.h"
#include "tests/common/Deadline.h"

using namespace PresetTestSupport;

namespace
{
    // Deleting the folder first removes anything an earlier test left, the list file included, so
    // every test sees only the three preset files.
    struct Favorites : ::testing::Test
    {
        Favorites()
        {
            folder.deleteRecursively();
            folder.getChildFile ("User").createDirectory();

            for (auto* name : { "A.rcp", "B.rcp", "User/C.rcp" })
                folder.getChildFile (name).replaceWithText ("preset");
        }

        // Writes the bytes unchanged, so a test controls exactly which blanks and line ends the
        // manager has to read.
        void writeList (const char* text)
        {
            ASSERT_TRUE (listFile.replaceWithData (text, std::strlen (text)));
        }

        const juce::File folder = home().getChildFile ("favourites-test");
        const juce::File listFile = folder.getChildFile ("Favorites.txt");
        // c sits in a subfolder, so entries that contain a path separator are covered.
        const juce::File a = folder.getChildFile ("A.rcp"), b = folder.getChildFile ("B.rcp"),
                         c = folder.getChildFile ("User/C.rcp");
    };
}

TEST_F (Favorites, AMissingFileGivesAnEmptyListAndIsNotCreated)
{
    FavoritesManager favorites (folder);
    EXPECT_TRUE (favorites.getEntries().isEmpty());
    EXPECT_FALSE (listFile.exists());
    EXPECT_EQ (favorites.getFavoritesFile(), listFile);
}

TEST_F (Favorites, MessyLinesLoadTrimmedAndAreWrittenBackWithCrLf)
{
    // Blank lines, blanks and tabs, a duplicate, a stale entry, LF-only and CR LF line ends.
    writeList ("\r\n  A.rcp \t\r\n\r\nUser/C.rcp\nA.rcp\n   \nGone.rcp\n\n");

    FavoritesManager favorites (folder);
    // Blank and whitespace-only lines are dropped and the rest are trimmed; the duplicate and the
    // entry naming no file are kept, in order.
    EXPECT_EQ (favorites.getEntries(), juce::StringArray ({ "A.rcp", "User/C.rcp", "A.rcp", "Gone.rcp" }));
    // Only entries that name an existing file resolve: Gone.rcp has no file, and the duplicate
    // A.rcp gives a twice.
    EXPECT_EQ (favorites.getFavoriteFiles(), juce::Array<juce::File> ({ a, c, a }));
    EXPECT_TRUE (favorites.isFavorite (c));
    EXPECT_FALSE (favorites.isFavorite (b));

    // Adding appends at the end and rewrites the whole file, which drops the blank lines.
    ASSERT_TRUE (favorites.toggleFavorite (b));
    EXPECT_EQ (bytesOf (listFile), frameworkTextBytes ("A.rcp\nUser/C.rcp\nA.rcp\nGone.rcp\nB.rcp\n"));

    // Removing takes every equal entry; the stale one stays.
    ASSERT_TRUE (favorites.toggleFavorite (a));
    EXPECT_EQ (bytesOf (listFile), frameworkTextBytes ("User/C.rcp\nGone.rcp\nB.rcp\n"));
}

TEST_F (Favorites, EntriesAreRelativePathsComparedExactly)
{
    FavoritesManager favorites (folder);
    // The entry is the path relative to the folder, built with the platform's separator.
    EXPECT_EQ (favorites.getEntryFor (c), "User" + juce::File::getSeparatorString() + "C.rcp");

    ASSERT_TRUE (favorites.addFavorite (c));
    // A second add still succeeds but does not duplicate the entry.
    ASSERT_TRUE (favorites.addFavorite (c));
    EXPECT_EQ (favorites.getEntries().size(), 1);

    writeList ("a.rcp\r\n");
    FavoritesManager other (folder);
    EXPECT_FALSE (other.isFavorite (a)) << "letter case counts";

    // Removing something that is not in the list still reports success.
    ASSERT_TRUE (other.removeFavorite (a));
    ASSERT_TRUE (other.toggleFavorite (c));
    ASSERT_TRUE (other.toggleFavorite (c));
    // Adding c and then removing it leaves the file as it was.
    EXPECT_EQ (bytesOf (listFile), frameworkTextBytes ("a.rcp\n"));

    // This file's relative path is exactly "a.rcp", so it matches the entry; the emptied list
    // stays as a file.
    ASSERT_TRUE (other.removeFavorite (folder.getChildFile ("a.rcp")));
    EXPECT_EQ (listFile.getSize(), 0) << "an empty list is an empty file";
}

TEST_F (Favorites, TwoInstancesDoNotWipeEachOthersEntries)
{
    FavoritesManager first (folder), second (folder);

    // Each change is made against the file as it is at that moment: second keeps first's A.rcp,
    // and second's later toggle finds it there.
    ASSERT_TRUE (first.toggleFavorite (a));
    ASSERT_TRUE (second.toggleFavorite (b));
    EXPECT_EQ (bytesOf (listFile), frameworkTextBytes ("A.rcp\nB.rcp\n"));

    ASSERT_TRUE (second.toggleFavorite (a)) << "sees the first instance's entry and removes it";
    ASSERT_TRUE (first.toggleFavorite (c));
    EXPECT_EQ (bytesOf (listFile), frameworkTextBytes ("B.rcp\nUser/C.rcp\n"));
    // first now reflects the file it rewrote, which includes b, an entry it never added.
    EXPECT_TRUE (first.isFavorite (b));
}

TEST_F (Favorites, AFileThatCannotBeReadIsNeverReplaced)
{
    // Larger than any list the program reads: the list cannot be taken in, so it must not be
    // overwritten by what little this instance knows.
    const juce::String line ("User/Some preset.rcp\r\n");
    juce::MemoryOutputStream big;

    // Grows the data until it is larger than maxFileBytes.
    while (big.getDataSize() <= FavoritesManager::maxFileBytes)
        big << line;

    ASSERT_TRUE (listFile.replaceWithData (big.getData(), big.getDataSize()));
    const auto before = bytesOf (listFile);

    FavoritesManager favorites (folder);
    EXPECT_TRUE (favorites.getEntries().isEmpty());
    // Every change fails while the file cannot be read, and the file's bytes stay the same.
    EXPECT_FALSE (favorites.toggleFavorite (a));
    EXPECT_FALSE (favorites.addFavorite (b));
    EXPECT_FALSE (favorites.removeFavorite (c));
    EXPECT_FALSE (favorites.isFavorite (a));
    EXPECT_EQ (bytesOf (listFile), before);
}

TEST_F (Favorites, AFailedWriteLeavesTheListAsTheFileHoldsIt)
{
    writeList ("B.rcp\r\n");
    FavoritesManager favorites (folder);

    // A folder in the file's place: the rename cannot replace it.
    listFile.deleteFile();
    // A directory with the list's name makes the write fail.
    listFile.createDirectory();

    EXPECT_FALSE (favorites.toggleFavorite (a));
    // The failed toggle leaves no trace in the manager's own list.
    EXPECT_FALSE (favorites.isFavorite (a));
    EXPECT_TRUE (listFile.isDirectory());
    // No temporary file is left beside the list.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*.tmp*").size(), 0);
}

TEST_F (Favorites, EntriesThatCannotBeOneLineAreRefused)
{
    FavoritesManager favorites (folder);

    // Names with a leading blank, a line break or a tab cannot be stored as one trimmed line.
    for (const auto& name : { " blank.rcp", "line\nbreak.rcp", "tab\t.rcp" })
    {
        EXPECT_FALSE (favorites.toggleFavorite (folder.getChildFile (name))) << name;
        EXPECT_FALSE (listFile.exists()) << name;
    }
}

TEST_F (Favorites, ThePresetStoreKeepsTheListOfItsFolder)
{
    CleanPresetFolder clean;
    GuipluginAudioProcessor processor;
    auto& store = processor.getPresetManager();

    // The processor's store owns a manager whose list lives in the preset folder itself.
    ASSERT_NE (store.favoritesManager, nullptr);
    EXPECT_EQ (store.favoritesManager->getFavoritesFile(), presetFolder().getChildFile ("Favorites.txt"));

    const auto defaultFile = presetFolder().getChildFile ("Default.rcp");
    ASSERT_TRUE (store.favoritesManager->toggleFavorite (defaultFile));
    EXPECT_EQ (store.favoritesManager->getFavoriteFiles(), juce::Array<juce::File> ({ defaultFile }));
}

TEST_F (Favorites, LinesThatAreNotUtf8OrLeaveTheFolderAreNeverResolvedButStayInTheFile)
{
    // A file beside the folder that an escaping entry would reach.
    const auto outside = folder.getSiblingFile ("Outside.rcp");
    ASSERT_TRUE (outside.replaceWithText ("preset"));

    // Each line here must neither become an entry nor be dropped from the file.
    const char* const unsafe[] =
    {
        "a\xe7//b",                // once looped for ever in JUCE's path clean-up
        " \xf0\xf0\xf0 ",         // truncated sequences, with blanks around
        "A.rcp\x80",               // a stray continuation byte after a real entry
        "\xc0\xaf" "A.rcp",         // an overlong slash
        "../Outside.rcp",
        "User/../../Outside.rcp",
        "..\\Outside.rcp",
        "/etc/passwd",
        "~/Outside.rcp",
        "\\\\server\\share\\Outside.rcp",
        "C:\\Outside.rcp",
    };

    juce::MemoryOutputStream text;
    text << "A.rcp\r\n";

    for (auto* line : unsafe)
        text << line << "\r\n";

    ASSERT_TRUE (listFile.replaceWithData (text.getData(), text.getDataSize()));

    // The time limit turns a hang while reading these lines into a failure instead of a stuck run.
    runWithin (std::chrono::seconds (60), "favourites with unsafe lines", [&]
    {
        FavoritesManager favorites (folder);
        EXPECT_EQ (favorites.getEntries(), juce::StringArray ({ "A.rcp" }));
        EXPECT_EQ (favorites.getFavoriteFiles(), juce::Array<juce::File> ({ a }));
        EXPECT_FALSE (favorites.isFavorite (outside));

        // An entry out of the folder is never added either.
        EXPECT_FALSE (favorites.addFavorite (outside));

        // A change writes the entries, then every unsafe line exactly as it was.
        ASSERT_TRUE (favorites.toggleFavorite (b));
        // Entries come first, then the unresolved lines unchanged and in their original order.
        juce::MemoryOutputStream expected;
        expected << "A.rcp\r\nB.rcp\r\n";

        for (auto* line : unsafe)
            expected << line << "\r\n";

        EXPECT_EQ (bytesOf (listFile), expected.getMemoryBlock());

        // And it reads back the same.
        FavoritesManager again (folder);
        EXPECT_EQ (again.getEntries(), juce::StringArray ({ "A.rcp", "B.rcp" }));
    });

    // A processor whose preset folder holds such a list starts normally.
    const auto presets = presetFolder();
    ASSERT_TRUE (presets.createDirectory());
    ASSERT_TRUE (presets.getChildFile ("Favorites.txt").replaceWithData (text.getData(), text.getDataSize()));
    runWithin (std::chrono::seconds (60), "processor with unsafe favourites", []
    {
        GuipluginAudioProcessor processor;
        EXPECT_EQ (processor.getPresetManager().favoritesManager->getEntries(), juce::StringArray ({ "A.rcp" }));
    });
    // Removed so that later tests do not start on this list.
    presets.getChildFile ("Favorites.txt").deleteFile();
}
