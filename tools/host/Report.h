#pragma once

#include "tools/host/AaxModule.h"
#include "tools/host/HostedPlugin.h"
#include "tools/host/LayoutProbe.h"
#include "tools/host/Renderer.h"
#include "tools/host/SignalLevels.h"
#include "tools/host/Vst3ModuleInfo.h"

#include <iosfwd>

/** Prints what the tool found, as aligned tables for people or, with --tsv, as tab-separated
    records whose first field names the record (module, factory, class, param, layout, ...).
*/
class Report
{
public:
    Report (std::ostream& stream, bool tabSeparated);

    void printModule (const juce::File& bundle, const Vst3ModuleInfo& info);
    void printParameters (const std::vector<HostedPlugin::ParameterRow>& rows, bool withValues);
    void printLayouts (const std::vector<LayoutProbe::Result>& checks);

    /** What an AAX module registered: the effect and its classes; then its components. */
    void printAaxModule (const juce::File& bundle, const AaxModule& module);
    void printAaxComponents (const AaxModule& module);

    struct RenderSummary
    {
        juce::String plugin, source;
        double sampleRate = 0;
        int numChannels = 0, latency = 0;
        std::vector<Renderer::LatencyChange> latencyChanges;   // the plug-in reactivated with a new latency
        juce::int64 numSamples = 0;
        std::vector<int> blockSizes;
        SignalLevels input, output;
        juce::File outputFile;
    };

    void printRender (const RenderSummary& summary);
    void printLine (const juce::String& record, const juce::String& text);

private:
    void record (const juce::StringArray& fields);

    std::ostream& out;
    bool tsv;
};
