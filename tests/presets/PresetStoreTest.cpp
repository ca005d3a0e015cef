/*
 * Checks the preset manager's ordinary behaviour. On construction it writes a Default.rcp with the
 * same bytes JUCE's XML writer and replaceWithText produce. All values and names must round-trip
 * through text and binary preset files. Partial, odd or extended files must load and save
 * predictably, and the current preset file is tracked through saves, loads, restores and
 * deletions. ProcessorFixture gives each test a processor on an emptied preset folder. A second
 * processor created inside a test uses the same folder, so files written by one can be loaded by
 * the other.
 */
#include "tests/presets/PresetTestSupport.h"

#include "presets/store/PresetFileReader.h"

using namespace PresetTestSupport;

namespace
{
    using PresetStore = ProcessorFixture;

    // Decodes the raw bytes as UTF-8 without converting line endings, so CR LF checks see the
    // bytes as written.
    juce::String textOf (const juce::File& file)
    {
        const auto bytes = bytesOf (file);
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()), (int) bytes.getSize());
    }

    // Lists the ids of the root's direct PARAM children in document order. A file that does not
    // parse gives an empty list.
    juce::StringArray paramIdsIn (const juce::File& file)
    {
        juce::StringArray ids;

        if (auto xml = juce::parseXML (file))
            for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
                ids.add (child->getStringAttribute ("id"));

        return ids;
    }
}

TEST_F (PresetStore, ConstructionCreatesTheFolderAndTheDefaultPresetInTheFrameworksBytes)
{
    const auto defaultFile = folder.getChildFile ("Default.rcp");
    ASSERT_TRUE (defaultFile.existsAsFile());

    EXPECT_EQ (currentName(), "Default");
    // A freshly written default must not be marked as modified.
    EXPECT_FALSE ((bool) state().getProperty (StateProperties::presetModified));

    // The expected bytes: a fresh processor's state tree written by the framework's own writer.
    GuipluginAudioProcessor fresh;
    // The expected bytes come from a separate fresh processor, so the comparison also shows that
    // the constructor wrote a default state.
    const auto expected = frameworkTextBytes (fresh.getValueTreeState().copyState().createXml()->toString());
    EXPECT_EQ (bytesOf (defaultFile), expected);

    const auto text = textOf (defaultFile);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                                  "<Vantorv3 Current_Selected_Preset=\"Default\" Preset_Has_Been_Modified=\"0\">\r\n"
                                  "  <PARAM id=\"aswitcH power\" value=\"1.0\"/>\r\n"));
    EXPECT_TRUE (text.endsWith ("  <PARAM id=\"prePost power\" value=\"1.0\"/>\r\n</Vantorv3>\r\n"));
    // After every CR LF pair is removed, any CR or LF left over would be a line ending of another
    // kind.
    EXPECT_EQ (text.replace ("\r\n", "").indexOfAnyOf ("\r\n"), -1) << "every line ends in CR LF";

    // The order is by character code, so "knob16" comes before "knob2", and "os" before "poweR
    // power" because 'o' is less than 'r'.
    const juce::StringArray byCharacterCode { "aswitcH power", "driveType power", "dswitcH power", "hswitcH power",
                                              "knob1", "knob10", "knob11", "knob12", "knob13", "knob14", "knob15",
                                              "knob16", "knob2", "knob3", "knob4", "knob5", "knob6", "knob7",
                                              "knob8", "knob9", "lcutswitcH power", "lswitcH power",
                                              "mswitcH power", "os", "poweR power", "prePost power" };
    EXPECT_EQ (paramIdsIn (defaultFile), byCharacterCode);
}

TEST_F (PresetStore, AnExistingDefaultIsNeverRewrittenAndAFolderInItsPlaceBlocksTheWriteHarmlessly)
{
    const auto defaultFile = folder.getChildFile ("Default.rcp");
    // The existing default gets content that no processor would write, so any rewrite would be
    // visible.
    defaultFile.replaceWithText ("mine");

    {
        // Constructing another processor on the same folder must leave the existing file
        // untouched.
        GuipluginAudioProcessor another;
        EXPECT_EQ (textOf (defaultFile), "mine");
    }

    defaultFile.deleteFile();
    // A directory in the default's place blocks the write.
    defaultFile.createDirectory();

    // Construction must still succeed, leave the directory in place and name the preset "Default".
    GuipluginAudioProcessor blocked;
    EXPECT_TRUE (defaultFile.isDirectory());
    EXPECT_EQ (blocked.getValueTreeState().state.getProperty (StateProperties::currentPreset).toString(), "Default");
}

TEST_F (PresetStore, AllTwentySixValuesSurviveASaveAndALoadIntoAFreshProcessor)
{
    // A fixed seed makes the random values the same on every run.
    juce::Random rng (7);

    // Each parameter gets a normalized value in [0, 1).
    for (auto* param : processor.getParameters())
        param->setValueNotifyingHost (rng.nextFloat());

    // Saved at once, before the parameter store's timer could copy the values into its tree.
    const auto file = folder.getChildFile ("Trip.rcp");
    ASSERT_TRUE (store().savePresetToFile (file));
    // Saving to a file takes the preset name from the file name without ".rcp".
    EXPECT_EQ (currentName(), "Trip");

    GuipluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPresetFromFile (file));

    const auto expected = allValues (processor), loaded = allValues (other);

    // The values are compared by index, and ParameterIDs::all labels each failure.
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_FLOAT_EQ (loaded[i], expected[i]) << ParameterIDs::all[i];

    EXPECT_EQ (other.getPresetManager().getCurrentPresetName(), "Trip");
    // A preset that has just been loaded counts as unmodified.
    EXPECT_FALSE (other.getPresetManager().isPresetModified());

    // And back into the first processor after it moved on.
    moveAwayFromDefaults();
    ASSERT_TRUE (store().loadPresetFromFile (file));
    EXPECT_EQ (allValues (processor), expected);
}

TEST_F (PresetStore, TheNameStoredInTheFileWinsOverTheFileName)
{
    const auto alpha = folder.getChildFile ("Alpha.rcp"), beta = folder.getChildFile ("Beta.rcp");
    ASSERT_TRUE (store().savePresetToFile (alpha));
    // Beta.rcp is a byte copy of Alpha.rcp, so it stores the name "Alpha".
    ASSERT_TRUE (alpha.copyFileTo (beta));

    // Saving Gamma first makes the current name differ, so the later load must set it.
    ASSERT_TRUE (store().savePresetToFile (folder.getChildFile ("Gamma.rcp")));
    ASSERT_TRUE (store().loadPresetFromFile (beta));
    EXPECT_EQ (currentName(), "Alpha");
}

TEST_F (PresetStore, ALongNameWrapsTheRootTagAsTheFrameworkDoes)
{
    const juce::String name ("Thirty-four characters or more wrap");
    // The length is asserted so that the name really reaches the length at which the writer wraps.
    ASSERT_EQ (name.length(), 35);

    const auto file = folder.getChildFile (name + ".rcp");
    ASSERT_TRUE (store().savePresetToFile (file));
    // Nine blanks of indentation, then the attribute with its own leading blank.
    EXPECT_TRUE (textOf (file).contains ("<Vantorv3 Current_Selected_Preset=\"" + name + "\"\r\n"
                                         "         " " Preset_Has_Been_Modified=\"0\">\r\n")) << textOf (file);
    // Apart from the wrapping, the whole file must equal what the framework writes for the same
    // tree.
    EXPECT_EQ (bytesOf (file), frameworkTextBytes (processor.getValueTreeState().copyState().createXml()->toString()));
}

TEST_F (PresetStore, AFileHoldingTheStateBlobLoadsThroughTheStateRestore)
{
    moveAwayFromDefaults();
    state().setProperty (StateProperties::currentPreset, "Blobby", nullptr);
    // The file holds exactly the getStateInformation blob, not XML.
    const auto blob = stateOf (processor);
    const auto expected = allValues (processor);

    const auto file = folder.getChildFile ("Blob.rcp");
    ASSERT_TRUE (file.replaceWithData (blob.getData(), blob.getSize()));

    GuipluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPresetFromFile (file));
    EXPECT_EQ (allValues (other), expected);
    EXPECT_EQ (other.getPresetManager().getCurrentPresetName(), "Blobby");
}

TEST_F (PresetStore, MissingParamElementsKeepTheirValuesAndStayInLaterSaves)
{
    // A file with only two parameters, one of them without a value.
    const auto file = folder.getChildFile ("Partial.rcp");
    file.replaceWithText ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n"
                          "<Vantorv3 Current_Selected_Preset=\"Partial\" Preset_Has_Been_Modified=\"0\">\r\n"
                          "  <PARAM id=\"knob3\" value=\"2000.0\"/>\r\n"
                          "  <PARAM id=\"knob2\"/>\r\n"
                          "</Vantorv3>\r\n");

    // Moving off the defaults makes the kept value of knob1 (120) differ from its default.
    moveAwayFromDefaults();
    // knob2 is set away from 100, so applying its default is visible.
    setRaw (processor, "knob2", 500.0f);
    ASSERT_TRUE (store().loadPresetFromFile (file));

    EXPECT_EQ (raw (processor, "knob3"), 2000.0f);
    EXPECT_EQ (raw (processor, "knob2"), 100.0f) << "a PARAM without value means the default";
    EXPECT_EQ (raw (processor, "knob1"), 120.0f) << "a missing PARAM keeps the current value";
    EXPECT_EQ (raw (processor, "os"), 2.0f);

    // Every parameter is still in the tree: the next save holds all 26 with their values.
    const auto after = folder.getChildFile ("After.rcp");
    ASSERT_TRUE (store().savePresetToFile (after));
    // The state tree keeps all ParameterIDs::count PARAM children even though the file named only
    // two.
    EXPECT_EQ (paramIdsIn (after).size(), ParameterIDs::count);

    GuipluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPresetFromFile (after));
    EXPECT_EQ (allValues (other), allValues (processor));
}

TEST_F (PresetStore, ValuesTheParametersCannotTakeAreSavedAsTheParametersHoldThem)
{
    // Below a range, between the steps of a choice, a parameter twice, and an element of another
    // type naming a parameter: loaded twice, as a user picking the same preset again does, so
    // that nothing moves the parameters the second time.
    const auto file = folder.getChildFile ("Odd.rcp");
    // The file puts knob12 below its range, os between choice steps and knob5 twice, and adds a
    // non-PARAM element that names knob12.
    file.replaceWithText ("<Vantorv3 Current_Selected_Preset=\"Odd\">"
                          "<PARAM id=\"knob12\" value=\"0\"/><PARAM id=\"os\" value=\"1.5\"/>"
                          "<PARAM id=\"knob5\" value=\"3\"/><PARAM id=\"knob5\" value=\"-99\"/>"
                          "<Other id=\"knob12\" value=\"0\"/></Vantorv3>");

    // A second load of the same file must leave the parameters where the first load put them.
    for (int load = 0; load < 2; ++load)
        ASSERT_TRUE (store().loadPresetFromFile (file));

    const auto saved = folder.getChildFile ("Saved.rcp");
    ASSERT_TRUE (store().savePresetToFile (saved));
    const auto xml = juce::parseXML (saved);
    ASSERT_NE (xml, nullptr);

    // Every saved value must equal what the parameter actually holds, compared as a float.
    for (auto* child : xml->getChildWithTagNameIterator ("PARAM"))
        EXPECT_EQ ((float) child->getDoubleAttribute ("value"), raw (processor, child->getStringAttribute ("id").toRawUTF8()))
            << child->toString();

    GuipluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPresetFromFile (saved));
    EXPECT_EQ (allValues (other), allValues (processor));
}

TEST_F (PresetStore, ExtraAttributesAndChildrenAndAnotherRootNameAreKept)
{
    const auto file = folder.getChildFile ("Extra.rcp");
    file.replaceWithText ("<Other Current_Selected_Preset=\"Extra\" Author=\"me\">"
                          "<PARAM id=\"knob5\" value=\"3.5\"/><Note text=\"hi\"/></Other>");

    ASSERT_TRUE (store().loadPresetFromFile (file));
    // The root is renamed to the processor's own type while its other attributes are kept.
    EXPECT_TRUE (state().hasType ("Vantorv3"));
    EXPECT_EQ (state().getProperty ("Author").toString(), "me");
    // A file without the modified flag must not gain one on load.
    EXPECT_FALSE (state().hasProperty (StateProperties::presetModified));
    EXPECT_EQ (raw (processor, "knob5"), 3.5f);

    const auto saved = folder.getChildFile ("Saved.rcp");
    ASSERT_TRUE (store().savePresetToFile (saved));
    const auto xml = juce::parseXML (saved);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getStringAttribute ("Author"), "me");
    EXPECT_NE (xml->getChildByName ("Note"), nullptr);
}

TEST_F (PresetStore, SavingReplacesAnExistingFileAndDeletingTheCurrentPresetClearsTheName)
{
    const auto file = folder.getChildFile ("Mine.rcp");
    // The first save creates the file. The second one, made after the values change, must replace
    // it.
    ASSERT_TRUE (store().savePresetToFile (file));
    moveAwayFromDefaults();
    ASSERT_TRUE (store().savePresetToFile (file));

    GuipluginAudioProcessor other;
    ASSERT_TRUE (other.getPresetManager().loadPresetFromFile (file));
    // The value of 120 comes from moveAwayFromDefaults, so the second save's content is what was
    // loaded.
    EXPECT_EQ (raw (other, "knob1"), 120.0f);

    EXPECT_TRUE (store().deletePresetFile (file));
    EXPECT_FALSE (file.exists());
    // Deleting the current preset's file clears the name and leaves the state unmodified.
    EXPECT_EQ (currentName(), "");
    EXPECT_FALSE (store().isPresetModified());
}

TEST_F (PresetStore, SaveAsWritesIntoTheSubFolderAndTheNameRoundTrips)
{
    juce::StringArray names { "Lead 2", "Rock & Roll 'live'", "50% wet", "a.b", "#1 (loud)" };
    // A name made of multi-byte UTF-8 characters with a space, given as raw bytes.
    names.add (juce::CharPointer_UTF8 ("\xc3\x9c" "n" "\xc3\xaf" "c" "\xc3\xb8" "d" "\xc3\xa9 \xe2\x9c\x93"));

    for (const auto& name : names)
    {
        // The name is reset before each save, so the expected name can only come from
        // savePresetAs.
        state().setProperty (StateProperties::currentPreset, "Other", nullptr);
        ASSERT_TRUE (store().savePresetAs (name, "User")) << name;
        EXPECT_EQ (currentName(), name);

        // The file is expected as the name plus ".rcp" inside the User sub-folder.
        const auto file = folder.getChildFile ("User").getChildFile (name + ".rcp");
        EXPECT_TRUE (file.existsAsFile()) << name;

        // The name is reset again, so the load itself must restore it from the file.
        state().setProperty (StateProperties::currentPreset, "Other", nullptr);
        ASSERT_TRUE (store().loadPresetFromFile (file));
        EXPECT_EQ (currentName(), name);
    }
}

TEST_F (PresetStore, TheCurrentFileIsTheOneLastLoadedOrSavedWhileTheStateStillNamesIt)
{
    const auto rootDefault = folder.getChildFile ("Default.rcp");
    const auto userDefault = folder.getChildFile ("User/Default.rcp");
    // Restores a saved blob as a host would, through setStateInformation.
    const auto restore = [this] (const juce::MemoryBlock& project)
    {
        processor.setStateInformation (project.getData(), (int) project.getSize());
    };

    // Written by the constructor: the preset "Default" is that file.
    EXPECT_EQ (store().getCurrentPresetFile(), rootDefault);

    // "+ -> Save" keeps the name it offers: a second "Default", in "User", and that one is meant.
    moveAwayFromDefaults();
    // A second "Default" is created, in User. The current file must become this one, not the root
    // one.
    ASSERT_TRUE (store().savePresetAs ("Default", "User"));
    const auto saved = stateOf (processor);
    EXPECT_EQ (store().getCurrentPresetFile(), userDefault);

    // A restore of a state that names it keeps it, even after a state that names another preset.
    state().setProperty (StateProperties::currentPreset, "Elsewhere", nullptr);
    // While the state names a preset that has no file, there is no current file.
    EXPECT_EQ (store().getCurrentPresetFile(), juce::File());
    restore (saved);
    EXPECT_EQ (store().getCurrentPresetFile(), userDefault);

    // Deleting the other "Default" leaves the current preset alone.
    ASSERT_TRUE (store().deletePresetFile (rootDefault));
    // Deleting the root default must not clear the name, because the current file is the one in
    // User.
    EXPECT_EQ (currentName(), "Default");
    EXPECT_EQ (store().getCurrentPresetFile(), userDefault);

    // A preset that holds the state's binary form is the file loaded too.
    const auto blob = folder.getChildFile ("User/Blob.rcp");
    ASSERT_TRUE (blob.replaceWithData (saved.getData(), saved.getSize()));
    ASSERT_TRUE (store().loadPresetFromFile (blob));
    EXPECT_EQ (currentName(), "Default");
    EXPECT_EQ (store().getCurrentPresetFile(), blob);

    // Gone from the disk: the first file of the name in the flat order stands in.
    ASSERT_TRUE (blob.deleteFile());
    // After Blob.rcp is gone, the name "Default" resolves to the User copy, because the root copy
    // was deleted earlier.
    EXPECT_EQ (store().getCurrentPresetFile(), userDefault);
}
