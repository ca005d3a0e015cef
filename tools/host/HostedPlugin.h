#pragma once

#include "tools/host/AaxModule.h"
#include "tools/host/CommandLine.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>
#include <memory>

/** One plug-in instance, loaded as a DAW loads it: a VST3 plug-in through JUCE's VST3 hosting,
    or an AAX plug-in through the module's entry points (AaxPluginInstance). With it, what the
    tool does to it: naming parameters, setting them from text, saving and loading state, and
    choosing the channel layout.
*/
class HostedPlugin
{
public:
    /** Loads the first audio effect in the bundle, of the given format or the bundle's own. */
    static Outcome load (const juce::File& bundle, HostOptions::Format format, std::unique_ptr<HostedPlugin>& result);

    /** The format a bundle is loaded as: the one asked for, else by the bundle's name. */
    static HostOptions::Format formatOf (const juce::File& bundle, HostOptions::Format requested);

    /** The AAX module behind the instance, or null for a VST3 plug-in. */
    const AaxModule* getAaxModule() const;

    juce::AudioPluginInstance& getInstance() noexcept { return *instance; }

    //==============================================================================
    struct ParameterRow
    {
        int index = 0;
        juce::String id;        // the plug-in's own ID when known, else empty
        juce::String vst3Id;    // the VST3 parameter number ("-" for AAX, which names parameters by ID)
        juce::String name, label, defaultText, valueText;
        float defaultValue = 0, value = 0;
        bool isBypass = false;
    };

    std::vector<ParameterRow> describeParameters() const;

    /** Applies a --set or --state step. Unknown parameters and bad values are usage errors. */
    Outcome apply (const PluginAction& action);

    Outcome saveState (const juce::File& file) const;

    //==============================================================================
    /** Sets mono-to-mono or stereo-to-stereo; false when the plug-in refuses. */
    bool setChannels (int numChannels);

private:
    explicit HostedPlugin (std::unique_ptr<juce::AudioPluginInstance>);

    void learnParameterIds();
    juce::AudioProcessorParameter* findParameter (const juce::String& key) const;
    Outcome setParameter (const juce::String& key, const juce::String& text);
    Outcome loadState (const juce::File& file);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    std::map<juce::String, juce::String> idsByVst3Id;
};
