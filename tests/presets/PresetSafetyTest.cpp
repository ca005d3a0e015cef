/*
 * Checks that the preset store refuses unsafe names, paths outside its folder, malformed or
 * oversized preset files and writes that cannot complete, and that each refusal leaves three
 * things exactly as they were: the processor's state blob, its parameter values and every file
 * under HOME. SetUp takes those three snapshots after moving the processor off its defaults, and
 * expectNothingChanged compares against them. Tests that create files or load a preset on purpose
 * retake the snapshots just before the step under test. Helpers build bad input both as XML text
 * and in ValueTree's binary stream form. Parsing that could hang runs inside runWithin with a time
 * limit.
 */
#include "tests/common/Deadline.h"
#include "tests/presets/PresetTestSupport.h"

#include "engine/core/StateReader.h"
#include "presets/store/PresetFileReader.h"

#include <limits>

#if ! JUCE_WINDOWS
 #include <csignal>
 #include <sys/resource.h>
#endif

using namespace PresetTestSupport;

namespace
{
    /** A processor whose state and surroundings must come through bad input unchanged. */
    struct PresetSafety : ProcessorFixture
    {
        // The snapshots are taken after the values and the preset name are moved off their
        // defaults. That way a reset, or a partial load that slipped through, shows up as a
        // difference instead of matching a fresh state.
        void SetUp() override
        {
            moveAwayFromDefaults();
            state().setProperty (StateProperties::currentPreset, "Mine", nullptr);
            stateBefore = stateOf (processor);
            valuesBefore = allValues (processor);
            filesBefore = snapshotOf (home());
        }

        // snapshotOf only covers HOME, so the two paths outside it that the traversal names aim at
        // are checked separately. The label what is attached to every failure, so a case inside a
        // loop can be identified.
        void expectNothingChanged (const juce::String& what)
        {
            EXPECT_EQ (stateOf (processor), stateBefore) << what;
            EXPECT_EQ (allValues (processor), valuesBefore) << what;
            EXPECT_EQ (snapshotOf (home()), filesBefore) << what;

            for (auto* outside : { "/tmp/vantor-escape.rcp", "/tmp/vantor-escape" })
                EXPECT_FALSE (juce::File (outside).exists()) << what;
        }

        // stateBefore holds the getStateInformation blob, valuesBefore holds raw values in
        // ParameterIDs::all order, and filesBefore maps each full path under HOME to its base64
        // content or "<folder>".
        juce::MemoryBlock stateBefore;
        std::vector<float> valuesBefore;
        std::map<juce::String, juce::String> filesBefore;
    };

    // Builds s repeated times in one stream; times of zero or less gives an empty string. For
    // example, repeated ("<a>", 3) is "<a><a><a>".
    juce::String repeated (const juce::String& s, int times)
    {
        // (Appending to a juce::String measures it each time: too slow for a megabyte.)
        juce::MemoryOutputStream out;

        for (int i = 0; i < times; ++i)
            out << s;

        return out.toUTF8();
    }

    /** Ten entities, each expanding to ten of the one before: a billion "lol"s from a page. */
    juce::String entityBomb()
    {
        // lol0 holds the three letters; every later entity is built from the one before it.
        juce::String text ("<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [\n <!ENTITY lol0 \"lol\">\n");

        // Each lolN holds ten references to lol(N-1): lol1 expands to 30 characters, lol2 to 300,
        // and lol9 to 3,000,000,000, all from a text of under a kilobyte.
        for (int i = 1; i < 10; ++i)
            text << " <!ENTITY lol" << i << " \"" << repeated ("&lol" + juce::String (i - 1) + ";", 10) << "\">\n";

        // The root attribute refers to lol9, so only a reader that expands entities would have to
        // build the full expansion.
        return text + "]>\n<Vantorv3 Current_Selected_Preset=\"&lol9;\"/>";
    }

    // The value is inserted without escaping, so each case controls the exact text the number
    // parser sees, such as "1e999" or "".
    juce::String presetWithValue (const juce::String& knob1Value)
    {
        return "<Vantorv3 Current_Selected_Preset=\"Bad\"><PARAM id=\"knob1\" value=\"" + knob1Value + "\"/></Vantorv3>";
    }

    // Every name is distinct (a0, a1, ...), so only the count limit can reject the element, not
    // the duplicate rule. For example, count 3 gives ` a0="" a1="" a2=""`.
    juce::String manyAttributes (int count)
    {
        juce::String text;

        for (int i = 0; i < count; ++i)
            text << " a" << i << "=\"\"";

        return text;
    }

    // Copies the UTF-8 bytes without a terminating NUL, because getNumBytesAsUTF8 does not count
    // it.
    juce::MemoryBlock bytesOfText (const juce::String& text)
    {
        return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
    }

    /** Trees nested far deeper than any state, in the binary stream form. */
    juce::MemoryBlock deeplyNestedBlob (int depth)
    {
        // Each level writes a type name, a property count and a child count, the same layout
        // ValueTree::writeToStream uses.
        juce::MemoryOutputStream out;

        for (int i = 0; i < depth; ++i)
        {
            out.writeString ("a");
            out.writeCompressedInt (0); // no properties
            // Every level has one child except the last, which has none, so the levels form a
            // single chain: depth 3 writes child counts 1, 1, 0.
            out.writeCompressedInt (i + 1 < depth ? 1 : 0);
        }

        return out.getMemoryBlock();
    }

    juce::MemoryBlock blobWithValue (double value)
    {
        // A one-PARAM tree shaped like a text preset but written in binary. The value reaches the
        // reader as a double, so NaN and infinity arrive without any text parsing.
        juce::ValueTree tree ("Vantorv3");
        tree.appendChild (juce::ValueTree ("PARAM", {}, {}).setProperty ("id", "knob1", nullptr)
                                                          .setProperty ("value", value, nullptr), nullptr);
        juce::MemoryOutputStream out;
        tree.writeToStream (out);
        return out.getMemoryBlock();
    }
}

// For each name and sub-folder pair, savePresetAs must fail, name resolution must fail, and
// nothing may change.
TEST_F (PresetSafety, UnsafeNamesWriteNothingAnywhereAndLeaveTheStateAlone)
{
    struct Case { juce::String name, subFolder; };

    // The rows cover: parent-folder traversal, absolute and home-relative paths, drive and
    // network-share forms, control characters, empty or blank names, leading or trailing blanks
    // and dots, reserved device names with any case or extension, reserved punctuation, and a
    // 129-character name. The last row pairs a harmless name with each unsafe sub-folder.
    const Case cases[] =
    {
        { "../escape", "User" },           { "..", "User" },              { ".", "User" },
        { "a/b", "User" },                 { "a\\b", "User" },            { "/tmp/vantor-escape", "User" },
        { "../../../../../../../../../../../../tmp/vantor-escape", "User" },
        { "~", "User" },                   { "~/escape", "User" },        { "~root", "User" },
        { "C:escape", "User" },            { "C:\\escape", "User" },      { "\\\\server\\share\\x", "User" },
        { "line\nbreak", "User" },         { "carriage\rreturn", "User" }, { "tab\there", "User" },
        { juce::String::charToString (1), "User" },                       { juce::String::charToString (0x7f), "User" },
        { "", "User" },                    { "   ", "User" },             { " leading", "User" },
        { "trailing ", "User" },           { "trailing.", "User" },       { "CON", "User" },
        { "con.txt", "User" },             { "Nul", "User" },             { "COM1", "User" },
        { "lpt9.x", "User" },              { "a<b", "User" },             { "a>b", "User" },
        { "a:b", "User" },                 { "a\"b", "User" },            { "a|b", "User" },
        { "a?b", "User" },                 { "a*b", "User" },             { repeated ("x", 129), "User" },
        { "fine", "../.." },               { "fine", "/tmp" },            { "fine", "~" },
        { "fine", "User/../.." },          { "fine", ".." },              { "fine", "C:" },
    };

    for (const auto& c : cases)
    {
        // The name is quoted in the label so that blank, empty or whitespace names stay visible in
        // failure output.
        const auto what = "\"" + c.name + "\" in \"" + c.subFolder + "\"";
        EXPECT_FALSE (store().savePresetAs (c.name, c.subFolder)) << what;
        // Resolving the name alone must also give the empty juce::File, so callers that only look
        // a path up cannot be sent outside the folder.
        EXPECT_EQ (store().getPresetFileForName (c.name, c.subFolder), juce::File()) << what;
        expectNothingChanged (what);
    }
}

// A preset may carry any stored name. Loading it keeps that name as text, but saving under the
// pre-filled name must still be refused.
TEST_F (PresetSafety, ANameFromAHostilePresetLoadsAsTextButIsNeverSavedAsAPath)
{
    const auto file = folder.getChildFile ("Hostile.rcp");
    file.replaceWithText ("<Vantorv3 Current_Selected_Preset=\"../../../../../../../../../../tmp/vantor-escape\"/>");
    // Retaken after writing the file, so creating it does not count as a change.
    filesBefore = snapshotOf (home());

    ASSERT_TRUE (store().loadPresetFromFile (file));
    // The load is meant to change the state and values, so they are retaken. Only the save that
    // follows must leave them alone.
    stateBefore = stateOf (processor);
    valuesBefore = allValues (processor);

    EXPECT_FALSE (store().savePresetAs (store().getCurrentPresetName(), "User"));
    expectNothingChanged ("pre-filled name");
}

TEST_F (PresetSafety, DeletingRefusesFilesOutsideTheFolderAndOtherKinds)
{
    const auto outside = home().getChildFile ("outside.rcp");
    ASSERT_TRUE (outside.replaceWithText ("keep"));
    store().favoritesManager->addFavorite (folder.getChildFile ("Default.rcp"));
    // Taken after the outside file and the favorite are in place, so only the refused deletions
    // are compared.
    filesBefore = snapshotOf (home());

    // The candidates are: a file beside the preset folder, the same file reached through ".." from
    // inside, a file of another kind in the folder, a preset that does not exist, and the folder
    // itself.
    for (const auto& file : { outside,
                              folder.getChildFile ("User/../../outside.rcp"),
                              folder.getChildFile ("Favorites.txt"),
                              folder.getChildFile ("Missing.rcp"),
                              folder })
    {
        // Each refusal must return false and must leave files, favorites and state as they were.
        EXPECT_FALSE (store().deletePresetFile (file)) << file.getFullPathName();
        expectNothingChanged (file.getFullPathName());
    }
}

TEST_F (PresetSafety, HostilePresetFilesAreRefusedBeforeTheyCanHangCrashOrPoisonTheState)
{
    // A valid preset followed by maxFileBytes blanks. Only the total size, not the content,
    // exceeds the limit.
    const auto huge = presetWithValue ("50.0") + repeated (" ", (int) PresetFileReader::maxFileBytes);

    struct Case { const char* what; juce::MemoryBlock bytes; };

    // Limits are tested one past their edge. maxElements PARAMs plus the root make maxElements + 1
    // elements, maxAttributesPerElement + 1 attributes are added, and maxDepth + 1 levels of <a>
    // are nested. The other cases cover declarations and entities, character references that are
    // not allowed, text, CDATA and instructions, non-finite, empty or non-decimal values, and
    // truncated or malformed text and blobs.
    const Case cases[] =
    {
        { "entity expansion bomb",           bytesOfText (entityBomb()) },
        { "internal entity",                 bytesOfText ("<!DOCTYPE Vantorv3 [<!ENTITY n \"x\">]><Vantorv3 Current_Selected_Preset=\"&n;\"/>") },
        { "external entity",                 bytesOfText ("<!DOCTYPE Vantorv3 SYSTEM \"/etc/passwd\"><Vantorv3 Current_Selected_Preset=\"&x;\"/>") },
        { "DOCTYPE after a comment",         bytesOfText ("<!-- hi --><!DOCTYPE Vantorv3><Vantorv3/>") },
        { "declaration in the body",         bytesOfText ("<Vantorv3><!ENTITY x \"y\"></Vantorv3>") },
        { "undeclared entity",               bytesOfText ("<Vantorv3 Current_Selected_Preset=\"&x;\"/>") },
        { "character reference past Unicode", bytesOfText ("<Vantorv3 Current_Selected_Preset=\"&#1114112;\"/>") },
        { "NUL character reference",         bytesOfText ("<Vantorv3 Current_Selected_Preset=\"a&#0;b\"/>") },
        { "surrogate character reference",   bytesOfText ("<Vantorv3 Current_Selected_Preset=\"&#xD800;\"/>") },
        { "deeply nested elements",          bytesOfText (repeated ("<a>", 100000)) },
        { "nested one level too deep",       bytesOfText (repeated ("<a>", StateReader::maxDepth + 1) + repeated ("</a>", StateReader::maxDepth + 1)) },
        { "too many elements",               bytesOfText ("<Vantorv3>" + repeated ("<PARAM id=\"knob1\" value=\"60\"/>", PresetFileReader::maxElements) + "</Vantorv3>") },
        { "too many attributes",             bytesOfText ("<Vantorv3" + manyAttributes (PresetFileReader::maxAttributesPerElement + 1) + "/>") },
        { "duplicate attributes",            bytesOfText ("<Vantorv3 Current_Selected_Preset=\"a\" Current_Selected_Preset=\"b\"/>") },
        { "text content",                    bytesOfText ("<Vantorv3>text<PARAM id=\"knob1\" value=\"60\"/></Vantorv3>") },
        { "CDATA content",                   bytesOfText ("<Vantorv3><![CDATA[x]]></Vantorv3>") },
        { "file over the size limit",        bytesOfText (huge) },
        { "NaN value",                       bytesOfText (presetWithValue ("nan")) },
        { "NaN value, other spelling",       bytesOfText (presetWithValue ("NaN")) },
        { "infinite value",                  bytesOfText (presetWithValue ("inf")) },
        { "value overflowing to infinity",   bytesOfText (presetWithValue ("1e999")) },
        { "negative overflow",               bytesOfText (presetWithValue ("-1e999")) },
        { "value that is not a number",      bytesOfText (presetWithValue ("abc")) },
        { "empty value",                     bytesOfText (presetWithValue ("")) },
        { "hexadecimal value",               bytesOfText (presetWithValue ("0x40")) },
        { "binary value",                    bytesOfText ("<Vantorv3><PARAM id=\"knob1\" base64:value=\""
                                                      + juce::MemoryBlock ("ab", 2).toBase64Encoding() + "\"/></Vantorv3>") },
        { "unterminated XML",                bytesOfText ("<Vantorv3 Current_Selected_Preset=\"x\"") },
        { "empty file",                      {} },
        { "deeply nested blob",              deeplyNestedBlob (100000) },
        { "blob holding NaN",                blobWithValue (std::numeric_limits<double>::quiet_NaN()) },
        { "blob holding infinity",           blobWithValue (std::numeric_limits<double>::infinity()) },
        { "truncated blob",                  [] { auto b = blobWithValue (60.0); b.setSize (b.getSize() - 3); return b; }() },
        { "blob naming a property twice",    { "T\0\x01\x02x\0\x01\x01\x08x\0\x01\x01\x08\0", 15 } },
        { "truncated UTF-8 sequences",       { " \xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0\xf0" "3 C", 15 } },
        { "instruction before text",         bytesOfText ("<A><?p?>x</A>") },
        { "instruction inside the state",    bytesOfText ("<Vantorv3><?p?><PARAM id=\"knob1\" value=\"60\"/></Vantorv3>") },
        { "unterminated instruction",        bytesOfText ("<Vantorv3><?p </Vantorv3>") },
        { "attribute name starting with a digit", bytesOfText ("<Vantorv3 1x=\"a\"/>") },
        { "attribute name starting with '-'", bytesOfText ("<Vantorv3><PARAM id=\"knob1\" -value=\"60\"/></Vantorv3>") },
        { "tag name starting with '.'",      bytesOfText ("<Vantorv3><.PARAM id=\"knob1\" value=\"60\"/></Vantorv3>") },
    };

    // The same path is rewritten for every case.
    const auto file = folder.getChildFile ("Hostile.rcp");

    for (const auto& c : cases)
    {
        // (replaceWithData deletes the file when given no bytes.)
        ASSERT_TRUE (file.deleteFile() && file.create() && file.appendData (c.bytes.getData(), c.bytes.getSize())) << c.what;
        // Retaken after writing this case's bytes, so only what reading and loading do is
        // compared.
        filesBefore = snapshotOf (home());

        // Some of these once sent JUCE's parser round for ever: a hang ends the run.
        runWithin (std::chrono::seconds (60), c.what, [&]
        {
            // Both layers must refuse: the reader must classify the bytes as unusable, and the
            // store's load must return false.
            EXPECT_EQ (PresetFileReader::read (file).kind, PresetFileReader::Contents::Kind::unusable) << c.what;
            EXPECT_FALSE (store().loadPresetFromFile (file)) << c.what;
        });
        expectNothingChanged (c.what);
    }

    // A folder in the file's place is no preset either.
    file.deleteFile();
    // A directory is created under the preset's name so that a load cannot open it as a file.
    file.createDirectory();
    // The snapshot now includes the new directory, so its creation is not reported as a change.
    filesBefore = snapshotOf (home());
    EXPECT_FALSE (store().loadPresetFromFile (file));
    expectNothingChanged ("folder");
}

TEST_F (PresetSafety, WellFormedFilesJustInsideTheLimitsStillLoad)
{
    // With a byte-order mark, a comment, every kind of reference and the deepest nesting allowed.
    const auto file = folder.getChildFile ("Edge.rcp");
    // With the root element, the nesting reaches maxDepth levels, one less than the case refused
    // above.
    const auto nested = repeated ("<a>", StateReader::maxDepth - 1) + repeated ("</a>", StateReader::maxDepth - 1);
    // The blanks and the exponent around 1.5e2 must still parse to 150. The name uses all five
    // predefined entities plus a decimal and a hexadecimal character reference.
    const auto text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!-- a comment -->\n"
                      "<Vantorv3 Current_Selected_Preset=\"&lt;&amp;&gt;&quot;&apos;&#233;&#x263A;\">"
                      "<PARAM id=\"knob1\" value=\" 1.5e2 \"/>" + nested + "</Vantorv3>";

    juce::MemoryOutputStream bytes;
    // The byte-order mark is written as raw bytes ahead of the text.
    bytes.write ("\xef\xbb\xbf", 3);
    bytes << text;
    ASSERT_TRUE (file.replaceWithData (bytes.getData(), bytes.getDataSize()));

    ASSERT_TRUE (store().loadPresetFromFile (file));
    EXPECT_EQ (raw (processor, "knob1"), 150.0f);
    // The expected name is the decoded entities and references, given as UTF-8 bytes.
    EXPECT_EQ (currentName(), juce::String (juce::CharPointer_UTF8 ("<&>\"'\xc3\xa9\xe2\x98\xba")));
}

TEST_F (PresetSafety, SavesThatCannotBeWrittenFailAndLeaveOldFilesAndPropertiesAsTheyWere)
{
    // We run as root, which ignores permission bits, so a read-only folder would not fail. These
    // failures are real for root too: a "folder" that is a regular file, a folder occupying the
    // target's name, and (below) a write that runs out of space.
    const auto notAFolder = folder.getChildFile ("NotAFolder");
    // A regular file at a path that the next save treats as a parent folder.
    ASSERT_TRUE (notAFolder.replaceWithText ("I am a file"));
    const auto occupied = folder.getChildFile ("Occupied.rcp");
    // A directory at the exact file name a save would write.
    ASSERT_TRUE (occupied.createDirectory());
    filesBefore = snapshotOf (home());

    // Writing through a parent that is a regular file must fail.
    EXPECT_FALSE (store().savePresetToFile (notAFolder.getChildFile ("X.rcp")));
    expectNothingChanged ("parent is a file");

    // The same situation reached through savePresetAs, where the sub-folder name is the file.
    EXPECT_FALSE (store().savePresetAs ("X", "NotAFolder"));
    expectNothingChanged ("sub-folder is a file");

    // The target name is taken by a directory, so the save must fail without removing it.
    EXPECT_FALSE (store().savePresetToFile (occupied));
    expectNothingChanged ("a folder holds the name");
}

#if ! JUCE_WINDOWS
TEST_F (PresetSafety, AWriteThatRunsOutOfSpaceKeepsTheOldPreset)
{
    const auto file = folder.getChildFile ("Old.rcp");
    // Old.rcp first gets the current state, so there is an existing file whose content must
    // survive the failed save.
    ASSERT_TRUE (store().savePresetToFile (file));
    // The state then diverges, so a partial save would show up in either the file or the tracked
    // name.
    state().setProperty (StateProperties::currentPreset, "Mine", nullptr);
    setRaw (processor, "knob1", 180.0f);
    stateBefore = stateOf (processor);
    valuesBefore = allValues (processor);
    filesBefore = snapshotOf (home());

    // A file size limit cuts every write off after 100 bytes, as a full disk would.
    rlimit saved {};
    // The current limit is kept so that it can be restored exactly.
    ASSERT_EQ (getrlimit (RLIMIT_FSIZE, &saved), 0);
    // By default, writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process. When the
    // signal is ignored, the write fails with an error instead.
    const auto oldHandler = std::signal (SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    // Only the soft limit is lowered, and an unprivileged process may raise it back.
    ASSERT_EQ (setrlimit (RLIMIT_FSIZE, &small), 0);

    const auto saved1 = store().savePresetToFile (file);
    // The name alone is 124 characters, so any file that records this path exceeds the 100-byte
    // limit.
    const auto longName = folder.getChildFile (repeated ("x", 120) + ".rcp");
    const auto saved2 = store().favoritesManager->addFavorite (longName);

    // The limit and the handler are restored before any check, so that the snapshot reading and
    // later tests run without them.
    setrlimit (RLIMIT_FSIZE, &saved);
    std::signal (SIGXFSZ, oldHandler);

    EXPECT_FALSE (saved1);
    EXPECT_FALSE (saved2);
    // The favorite whose write failed must not be kept in memory either.
    EXPECT_FALSE (store().favoritesManager->isFavorite (longName));
    expectNothingChanged ("disk full");
}
#endif

TEST_F (PresetSafety, APresetInAnEightBitEncodingStillLoads)
{
    // Not UTF-8 (a Latin-1 "e" with accent, as an 8-bit editor saves it): read as Latin-1.
    const auto file = folder.getChildFile ("Latin.rcp");
    // The \xe9 byte stands alone here, which is not valid UTF-8, so the reader has to fall back to
    // Latin-1.
    const char text[] = "<Vantorv3 Current_Selected_Preset=\"Caf\xe9\"><PARAM id=\"knob1\" value=\"60\"/></Vantorv3>";
    // sizeof counts the terminating NUL, which is dropped.
    ASSERT_TRUE (file.replaceWithData (text, sizeof (text) - 1));

    ASSERT_TRUE (store().loadPresetFromFile (file));
    EXPECT_EQ (raw (processor, "knob1"), 60.0f);
    // The same letter, expected as its two-byte UTF-8 form.
    EXPECT_EQ (currentName(), juce::String (juce::CharPointer_UTF8 ("Caf\xc3\xa9")));

    // What is saved from it is UTF-8 and restores itself.
    const auto saved = stateOf (processor);
    // A second processor restoring the saved blob must produce identical bytes, so the converted
    // name round-trips.
    GuipluginAudioProcessor other;
    other.setStateInformation (saved.getData(), (int) saved.getSize());
    EXPECT_EQ (stateOf (other), saved);
}
