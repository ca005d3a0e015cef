#include "tests/editor/EditorTestAccess.h"
#include "tests/editor/TestSettings.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace
{
    // Only the editors' sizes and the settings file are looked at. An editor is put on the
    // screen where a resize must count as the user's or the host's. No event loop runs, so the
    // delayed write never fires on its own.
    struct Instance
    {
        explicit Instance (const juce::PropertiesFile::Options& options)
            : editor (std::make_unique<GuipluginAudioProcessorEditor> (processor, options)) {}

        /** On the screen, as a host shows it. */
        Instance& show()
        {
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);
            return *this;
        }

        GuipluginAudioProcessor processor;
        std::unique_ptr<GuipluginAudioProcessorEditor> editor;
    };

    void writeStoredRatio (const juce::PropertiesFile::Options& options, const juce::String& text)
    {
        juce::PropertiesFile file (settingsFileOf (options), options);
        file.setValue (EditorSettings::sizeRatioKey, text);
        ASSERT_TRUE (file.save());
    }

    juce::PropertiesFile::Options freshOptions()
    {
        static int count = 0;
        return testSettingsOptions ("settings-" + juce::String (++count));
    }
}

TEST (EditorSettingsTest, StoredRatioIsReadWithinTheSizeLimits)
{
    struct Case { const char* stored; double ratio; };
    const Case cases[] =
    {
        { "0.5", 0.5 }, { "1", 1.0 }, { "1.5", 1.5 }, { "0.25", 0.25 }, { " 0.75 ", 0.75 },
        { "0.1", 0.25 }, { "1e-300", 0.25 }, { "1e300", 1.5 }, { "3", 1.5 },
        // No size at all (what a window torn down under the editor once stored): the default.
        { "0", 0.5 }, { "0.0", 0.5 }, { "-0", 0.5 }, { "-1", 0.5 }, { "-inf", 0.5 }, { "inf", 0.5 },
        { "nan", 0.5 }, { "", 0.5 }, { "abc", 0.5 }, { "0.5px", 0.5 }, { "0x1p-1", 0.5 },
    };

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (EditorSettings::sizeRatioFromText (c.stored), c.ratio) << '"' << c.stored << '"';
}

TEST (EditorSettingsTest, WindowOpensAtTheStoredSizeAndNeverOutsideTheLimits)
{
    struct Case { const char* stored; int width, height; };
    const Case cases[] =
    {
        { nullptr, 960, 560 },                   // no file yet
        { "0.5", 960, 560 },
        { "1", 1920, 1120 },
        { "1.5", 2880, 1680 },
        { "0.5208333134651184", 1000, 583 },    // what a 1000 pixel wide window once stored
        { "0.7078124880790710", 1359, 793 },    // and a 1359 pixel wide one
        { "0.709375", 1362, 794 },              // a height on a half pixel, as the constrainer rounds it
        { "0.1", 480, 280 },
        { "0", 960, 560 },
        { "-2", 960, 560 },
        { "1e300", 2880, 1680 },
        { "nan", 960, 560 },
        { "garbage", 960, 560 },
    };

    for (const auto& c : cases)
    {
        const auto options = freshOptions();

        if (c.stored != nullptr)
            writeStoredRatio (options, c.stored);

        Instance instance (options);
        EXPECT_EQ (instance.editor->getWidth(), c.width) << (c.stored ? c.stored : "no file");
        EXPECT_EQ (instance.editor->getHeight(), c.height) << (c.stored ? c.stored : "no file");
    }
}

TEST (EditorSettingsTest, RatioReachesTheFileWhenTheWindowClosesAndReopensAtThatSize)
{
    struct Case { int width, height; const char* stored; int reopenedWidth, reopenedHeight; };
    const Case cases[] =
    {
        { 961, 561, "0.5005208333333333", 961, 561 },
        { 1920, 1120, "1.0", 1920, 1120 },
        { 2880, 1680, "1.5", 2880, 1680 },
        { 1000, 583, "0.5208333333333334", 1000, 583 },
        { 1359, 793, "0.7078125", 1359, 793 },
    };

    for (const auto& c : cases)
    {
        const auto options = freshOptions();
        {
            Instance instance (options);
            instance.show().editor->setSize (c.width, c.height);

            // Written 3 s after the last change, or when the window closes.
            EXPECT_TRUE (EditorTestAccess (*instance.editor).settings().hasPendingChanges());
            EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), "<missing>");
        }

        EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), c.stored);

        Instance reopened (options);
        EXPECT_EQ (reopened.editor->getWidth(), c.reopenedWidth);
        EXPECT_EQ (reopened.editor->getHeight(), c.reopenedHeight);
    }
}

TEST (EditorSettingsTest, TwoWindowsKeepEachOthersChanges)
{
    const auto options = freshOptions();

    auto first = std::make_unique<Instance> (options);
    auto second = std::make_unique<Instance> (options);

    // The first window is resized; before its ratio is written, the second turns help off.
    first->show().editor->setSize (1920, 1120);
    ASSERT_TRUE (EditorTestAccess (*second->editor).settings().storeTooltipsEnabled (false));
    EXPECT_EQ (storedValue (options, EditorSettings::tooltipsEnabledKey), "0");

    second.reset();
    first.reset();

    // The first window's later write keeps the second's switch.
    EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), "1.0");
    EXPECT_EQ (storedValue (options, EditorSettings::tooltipsEnabledKey), "0");

    // And the switch written now keeps the ratio written before.
    Instance third (options);
    EXPECT_EQ (third.editor->getWidth(), 1920);
    EXPECT_FALSE (EditorTestAccess (*third.editor).settings().readTooltipsEnabled());
    ASSERT_TRUE (EditorTestAccess (*third.editor).settings().storeTooltipsEnabled (true));
    EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), "1.0");
}

TEST (EditorSettingsTest, UnreadableFileGivesTheDefaultsAndIsReplacedOnTheNextWrite)
{
    const auto options = freshOptions();
    const auto file = settingsFileOf (options);
    ASSERT_TRUE (file.getParentDirectory().createDirectory());
    ASSERT_TRUE (file.replaceWithText ("<PROPERTIES><VALUE name=\"sizeRatio\" val=\"1\"/>this is not"));

    {
        Instance instance (options);
        EXPECT_EQ (instance.editor->getWidth(), 960);
        EXPECT_TRUE (EditorTestAccess (*instance.editor).settings().readTooltipsEnabled());
        instance.show().editor->setSize (1920, 1120);
    }

    EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), "1.0");
}

TEST (EditorSettingsTest, OnlyAResizeOfTheWindowOnTheScreenIsStored)
{
    // Opening, closing, and a size set before the window is on the screen leave the file as it
    // was; so every later opening finds the size the user gave it.
    struct Case { const char* stored; bool shown; std::optional<int> widthBeforeShowing; };
    const Case cases[] =
    {
        { nullptr, false, std::nullopt },
        { nullptr, true, std::nullopt },
        { nullptr, true, 1920 },
        { "0.7078125", true, std::nullopt },
        { "0.7078125", true, 1920 },
        { "0.5208333134651184", true, std::nullopt },
        { "0", true, std::nullopt },
    };

    for (const auto& c : cases)
    {
        const auto trace = juce::String (c.stored != nullptr ? c.stored : "no file") + (c.shown ? ", shown" : "")
                         + (c.widthBeforeShowing ? ", sized before showing" : "");
        SCOPED_TRACE (trace);

        const auto options = freshOptions();

        if (c.stored != nullptr)
            writeStoredRatio (options, c.stored);

        for (int opening = 0; opening < 3; ++opening)
        {
            Instance instance (options);

            if (c.widthBeforeShowing)
                instance.editor->setSize (*c.widthBeforeShowing, 1120);

            if (c.shown)
                instance.show();

            EXPECT_FALSE (EditorTestAccess (*instance.editor).settings().hasPendingChanges());
        }

        EXPECT_EQ (storedValue (options, EditorSettings::sizeRatioKey), c.stored != nullptr ? c.stored : "<missing>");
    }
}

TEST (EditorSettingsTest, ProductFileIsTheSharedOneAndTestsKeepToTheirHome)
{
    const auto product = EditorSettings::productOptions();
    EXPECT_EQ (product.applicationName, "Vantorv3");
    EXPECT_EQ (product.filenameSuffix, "settings");
    EXPECT_TRUE (product.commonToAllUsers);
    EXPECT_EQ (product.storageFormat, juce::PropertiesFile::storeAsXML);
    EXPECT_TRUE (product.folderName.isEmpty());

   #if JUCE_LINUX
    EXPECT_EQ (settingsFileOf (product).getFullPathName(), "/var/.Vantorv3/Vantorv3.settings");
   #endif

    const auto home = juce::File::getSpecialLocation (juce::File::userHomeDirectory);
    auto user = testSettingsOptions();
    user.commonToAllUsers = false;
    EXPECT_TRUE (settingsFileOf (testSettingsOptions()).isAChildOf (home));
    EXPECT_TRUE (user.getDefaultFile().isAChildOf (home));
}
