#pragma once

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

#include <optional>

/** The editor's side of the settings file that every editor of every plug-in instance shares:
    the window's size ratio ("sizeRatio") and the status-line help switch ("tooltipsEnabled").

    Two open editors write the same file, and JUCE's properties file writes back its whole copy
    of the keys. So every write here reads the file again first and then saves, keeping a key
    that another window changed meanwhile. The size ratio changes when the user or the host
    resizes the window: it is written 3 seconds after the last change, or at once when these
    settings are destroyed; the help switch is written at once.
*/
class EditorSettings : private juce::Timer
{
public:
    static constexpr double defaultSizeRatio = 0.5;
    static constexpr double minimumSizeRatio = 0.25;
    static constexpr double maximumSizeRatio = 1.5;
    static constexpr int sizeRatioSaveDelayMs = 3000;

    static constexpr const char* sizeRatioKey = "sizeRatio";
    static constexpr const char* tooltipsEnabledKey = "tooltipsEnabled";

    /** The file the product uses: JUCE's common settings file for "Vantorv3" with the suffix
        "settings", shared by all users where it can be written (else the user's own). JUCE never
        saves it on its own schedule: these settings decide when, after reading it again.
    */
    static juce::PropertiesFile::Options productOptions();

    /** The ratio a stored text stands for: the default when it is missing or is no size at all
        (not a number, infinite, 0 or negative: no window ever had that size, so nothing the user
        chose is lost); otherwise clamped to the size limits, as the window would be.
    */
    static double sizeRatioFromText (const juce::String& storedText);

    /** Works on the common settings file of `properties`, whose storage parameters are set. */
    explicit EditorSettings (juce::ApplicationProperties& properties);

    /** Writes a size ratio that is still waiting. */
    ~EditorSettings() override;

    double readSizeRatio();
    bool readTooltipsEnabled();

    /** Keeps the ratio and writes it 3 seconds after the last call (or on destruction). */
    void storeSizeRatio (double ratio);

    /** Writes the switch at once. False when no settings file could be saved. */
    bool storeTooltipsEnabled (bool enabled);

    /** Writes a waiting size ratio now. */
    void savePendingChanges();

    bool hasPendingChanges() const noexcept    { return pendingSizeRatio.has_value(); }

private:
    juce::PropertiesFile* getFile();
    bool writeKey (const char* key, const juce::var& value);
    void timerCallback() override;

    juce::ApplicationProperties& properties;
    std::optional<double> pendingSizeRatio;

    JUCE_DECLARE_NON_COPYABLE (EditorSettings)
};
