#pragma once

#include "editor/EditorSettings.h"

/** Settings options for tests: the product's, but with the file in a folder of the test's own
    HOME. As root, the product's all-users file would be /var/.Vantorv3/Vantorv3.settings, which
    tests must neither read nor leave behind.
*/
inline juce::PropertiesFile::Options testSettingsOptions (const juce::String& folderName = "settings")
{
    auto options = EditorSettings::productOptions();
    options.folderName = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                             .getChildFile (folderName).getFullPathName();
    return options;
}

/** The file the editor writes with these options (the all-users one and the user's coincide). */
inline juce::File settingsFileOf (juce::PropertiesFile::Options options)
{
    options.commonToAllUsers = true;
    return options.getDefaultFile();
}

/** What the file on disk holds now, read the way a second editor would. */
inline juce::String storedValue (const juce::PropertiesFile::Options& options, const juce::String& key)
{
    juce::PropertiesFile file (settingsFileOf (options), options);
    return file.getValue (key, "<missing>");
}
