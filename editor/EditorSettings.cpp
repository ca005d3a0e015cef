#include "editor/EditorSettings.h"

#include <cmath>
#include <cstdlib>
#include <utility>

juce::PropertiesFile::Options EditorSettings::productOptions()
{
    juce::PropertiesFile::Options options;
    options.applicationName = "Vantorv3";
    options.filenameSuffix = "settings";
    options.osxLibrarySubFolder = "Application Support";
    options.commonToAllUsers = true;
    options.storageFormat = juce::PropertiesFile::storeAsXML;

    // Saved only through writeKey, which reads the file again first; JUCE's own delayed save
    // would write back a copy that may be older than what another editor wrote meanwhile.
    options.millisecondsBeforeSaving = -1;
    return options;
}

double EditorSettings::sizeRatioFromText (const juce::String& storedText)
{
    const auto text = storedText.trim().toStdString();

    if (text.empty())
        return defaultSizeRatio;

    char* end = nullptr;
    const auto ratio = std::strtod (text.c_str(), &end);

    if (end != text.c_str() + text.size() || ! std::isfinite (ratio) || ratio <= 0.0)
        return defaultSizeRatio;

    return juce::jlimit (minimumSizeRatio, maximumSizeRatio, ratio);
}

EditorSettings::EditorSettings (juce::ApplicationProperties& propertiesToUse)
    : properties (propertiesToUse)
{
}

EditorSettings::~EditorSettings()
{
    savePendingChanges();
}

juce::PropertiesFile* EditorSettings::getFile()
{
    // The all-users file when it can be written, else the user's own.
    return properties.getCommonSettings (true);
}

double EditorSettings::readSizeRatio()
{
    if (auto* file = getFile(); file != nullptr && file->containsKey (sizeRatioKey))
        return sizeRatioFromText (file->getValue (sizeRatioKey));

    return defaultSizeRatio;
}

bool EditorSettings::readTooltipsEnabled()
{
    if (auto* file = getFile())
        return file->getBoolValue (tooltipsEnabledKey, true);

    return true;
}

void EditorSettings::storeSizeRatio (double ratio)
{
    pendingSizeRatio = ratio;
    startTimer (sizeRatioSaveDelayMs);
}

bool EditorSettings::storeTooltipsEnabled (bool enabled)
{
    return writeKey (tooltipsEnabledKey, enabled);
}

void EditorSettings::savePendingChanges()
{
    stopTimer();

    if (const auto ratio = std::exchange (pendingSizeRatio, std::nullopt))
        writeKey (sizeRatioKey, *ratio);
}

bool EditorSettings::writeKey (const char* key, const juce::var& value)
{
    auto* file = getFile();

    if (file == nullptr)
        return false;

    // What another editor saved since this one last looked wins for every other key.
    // A file that cannot be read back is replaced by what this editor holds.
    if (! file->reload())
        file->setNeedsToBeSaved (true);

    file->setValue (key, value);
    return file->saveIfNeeded();
}

void EditorSettings::timerCallback()
{
    savePendingChanges();
}
