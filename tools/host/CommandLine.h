#pragma once

#include "tools/host/Outcome.h"

#include <juce_graphics/juce_graphics.h>

#include <optional>
#include <vector>

/** One step that changes the plug-in: a parameter set to a value in its own units, or a saved
    state loaded. They are applied in the order the command line gives them, before the command
    runs; render makes those given a position while rendering, at that sample.
*/
struct PluginAction
{
    enum class Kind { setParameter, loadState };

    Kind kind = Kind::setParameter;
    juce::String parameter, value;
    juce::File file;
    std::optional<int> position;
};

/** Everything the command line asked for. */
struct HostOptions
{
    enum class Command { none, info, params, layouts, saveState, loadState, render, editor };
    enum class Format { automatic, vst3, aax };

    Command command = Command::none;
    Format format = Format::automatic;
    bool showHelp = false, showVersion = false, tsv = false;

    juce::File bundle, stateFile, input, output, inputCopy;
    std::vector<PluginAction> actions;

    std::optional<double> sampleRate;
    std::vector<int> blockSizes { 512 };
    std::vector<int> bypassToggles;   // sample positions where render switches the host's bypass
    std::optional<int> channels;
    double demoSeconds = 8.0;

    std::optional<juce::Point<int>> editorSize, editorClick;
    int editorCycles = 1;
    bool closeByDestroy = false;
};

/** Parses the tool's arguments and holds its help texts. */
class CommandLine
{
public:
    /** Fills options from the arguments (without the program name); fails with a usage error. */
    static Outcome parse (const juce::StringArray& arguments, HostOptions& options);

    /** The help text: the whole of it, or one command's part. */
    static juce::String usage (HostOptions::Command command = HostOptions::Command::none);

    /** Reads a whole string as one finite number, as options and parameter values are given. */
    static bool parseNumber (const juce::String& text, double& result);

    static constexpr const char* programName = "vantor-host";

    /** The sample rates the tool works at, for --rate and for input files alike. */
    static constexpr double minSampleRate = 8000.0, maxSampleRate = 384000.0;
};
