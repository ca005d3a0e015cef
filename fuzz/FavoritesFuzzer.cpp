// Fuzz target: the bytes of "Favorites.txt", read, resolved, and written back.
#include "fuzz/FuzzEnvironment.h"
#include "presets/store/FavoritesManager.h"

#include <cstring>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size == 0 || size > FavoritesManager::maxFileBytes)
        return 0;

    const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile ("fuzz-presets");
    // Being static, this runs once per process on the first input, and later inputs reuse the
    // files. Outside.rcp lies beside the folder, not in it, so a line that climbs out, as
    // "../Outside.rcp" in the seeds does, names a real file that must still be left out.
    static const bool madeFolder = folder.getChildFile ("User").createDirectory()
                                && folder.getChildFile ("A.rcp").replaceWithText ("preset")
                                && folder.getChildFile ("User/C.rcp").replaceWithText ("preset")
                                && folder.getSiblingFile ("Outside.rcp").replaceWithText ("preset");
    FuzzEnvironment::require (madeFolder, "the preset folder can be made");

    const auto listFile = folder.getChildFile ("Favorites.txt");
    // Each input overwrites the previous input's list, so nothing carries over between inputs.
    FuzzEnvironment::require (listFile.replaceWithData (data, size), "the list can be written");

    FavoritesManager favorites (folder);

    for (const auto& file : favorites.getFavoriteFiles())
        FuzzEnvironment::require (file.isAChildOf (folder), "a favourite is a file inside the preset folder");

    // Writing the list back and reading it again changes nothing, and loses no line.
    FuzzEnvironment::require (favorites.saveFavorites(), "the list can be saved");
    juce::MemoryBlock written;
    listFile.loadFileAsData (written);

    FavoritesManager again (folder);
    // The second manager reads only what the first one saved to disk, so any line lost or changed
    // by saving shows up here.
    FuzzEnvironment::require (again.getEntries() == favorites.getEntries(), "saved entries read back the same");
    FuzzEnvironment::require (again.saveFavorites(), "the list can be saved again");

    juce::MemoryBlock rewritten;
    listFile.loadFileAsData (rewritten);
    // Compared here: JUCE's operator== hands two empty blocks' null pointers to memcmp.
    const auto same = rewritten.getSize() == written.getSize()
                   && (written.isEmpty() || std::memcmp (rewritten.getData(), written.getData(), written.getSize()) == 0);
    // After one round trip the saved bytes must be a fixed point, so saving a re-read list cannot
    // keep drifting.
    FuzzEnvironment::require (same, "a saved list is written back byte for byte");
    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    std::vector<juce::MemoryBlock> seeds;
    // Building each seed from data() and size() keeps any NUL inside the string.
    auto text = [&] (const std::string& t) { seeds.emplace_back (t.data(), t.size()); };

    text ("A.rcp\r\nUser/C.rcp\r\n");
    text ("\r\n  A.rcp \t\r\n\r\nUser\\C.rcp\nA.rcp\n   \nGone.rcp\n\n");
    text ("a\xe7//b\r\n \xf0\xf0\xf0 \r\nA.rcp\x80\r\n");
    text ("../Outside.rcp\r\nUser/../../Outside.rcp\r\n/etc/passwd\r\n~/x\r\nC:\\x\r\n\\\\server\\share\r\n");
    // The explicit length of 9 keeps the NUL and the "B" after it, which a C string would cut off
    // after "A.rcp".
    text (std::string ("A.rcp\0B\r\n", 9));
    return seeds;
}
