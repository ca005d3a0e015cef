/*
 * Dispatches the host tool's commands. Most of them go through JUCE's hosting via HostedPlugin:
 * load, apply the options' actions in order, then print through Report. Render also reads an input
 * file or makes the demo signal, matches its channel count, sets the layout, and runs positioned
 * actions during Renderer::render. It then writes the WAV files and prints a summary. AAX bundles
 * have their own info path built on the module's registrations, and the editor command is handed
 * to EditorCommand. In every path the first failing step ends the command with its Outcome.
 */
#include "tools/host/HostCommands.h"

#include "tools/host/AudioFiles.h"
#include "tools/host/DemoSignal.h"
#include "tools/host/EditorCommand.h"
#include "tools/host/HostedPlugin.h"
#include "tools/host/Renderer.h"
#include "tools/host/Report.h"

#include <ostream>

namespace
{
    using Command = HostOptions::Command;

    // Applies the actions in their given order and stops at the first failure. The loaded plug-in
    // stays in the caller's pointer either way.
    Outcome loadAndChange (const HostOptions& options, std::unique_ptr<HostedPlugin>& plugin)
    {
        if (auto loaded = HostedPlugin::load (options.bundle, options.format, plugin); loaded.failed())
            return loaded;

        for (const auto& action : options.actions)
            if (auto applied = plugin->apply (action); applied.failed())
                return applied;

        return Outcome::ok();
    }

    bool isAax (const HostOptions& options)
    {
        // Decides the format from the bundle and the format option alone, before anything is
        // loaded.
        return HostedPlugin::formatOf (options.bundle, options.format) == HostOptions::Format::aax;
    }

    /** An AAX module shows what it registered; its registered stem pairs are its layouts. */
    Outcome showAaxInfo (const HostOptions& options, Report& report)
    {
        std::unique_ptr<HostedPlugin> plugin;

        if (auto loaded = HostedPlugin::load (options.bundle, options.format, plugin); loaded.failed())
            return loaded;

        report.printAaxModule (options.bundle, *plugin->getAaxModule());
        report.printParameters (plugin->describeParameters(), false);
        report.printAaxComponents (*plugin->getAaxModule());
        return Outcome::ok();
    }

    // For VST3 the bundle's module info is read before loading, so an unreadable bundle fails
    // before any instance is made.
    Outcome showInfo (const HostOptions& options, Report& report)
    {
        if (isAax (options))
            return showAaxInfo (options, report);

        Vst3ModuleInfo info;

        if (auto read = Vst3ModuleInfo::read (options.bundle, info); read.failed())
            return read;

        std::unique_ptr<HostedPlugin> plugin;

        if (auto loaded = HostedPlugin::load (options.bundle, options.format, plugin); loaded.failed())
            return loaded;

        report.printModule (options.bundle, info);
        report.printParameters (plugin->describeParameters(), false);
        report.printLayouts (LayoutProbe::run (plugin->getInstance()));
        return Outcome::ok();
    }

    /** Brings the input to the plug-in's channel count: a mix-down to mono, or a copy to both sides. */
    juce::AudioBuffer<float> withChannels (const juce::AudioBuffer<float>& source, int numChannels)
    {
        // The same count gives a plain copy. Mono averages both sides at half gain each: left 1.0
        // and right 0.2 give 0.6. Any other count copies channel 0 into channels 0 and 1.
        const auto numSamples = source.getNumSamples();
        juce::AudioBuffer<float> result (numChannels, numSamples);

        if (numChannels == source.getNumChannels())
            result.makeCopyOf (source);
        else if (numChannels == 1)
        {
            result.copyFrom (0, 0, source.getReadPointer (0), numSamples, 0.5f);
            result.addFrom (0, 0, source, 1, 0, numSamples, 0.5f);
        }
        else
        {
            result.copyFrom (0, 0, source, 0, 0, numSamples);
            result.copyFrom (1, 0, source, 0, 0, numSamples);
        }

        return result;
    }

    Outcome render (const HostOptions& options, Report& report)
    {
        juce::AudioBuffer<float> source;
        // The rate from the option, or 48000 Hz, serves the demo signal. With an input file the
        // file's rate is used instead. A different --rate, say 44100 against a 48000 Hz file, is a
        // usage error rather than a resample.
        double sampleRate = options.sampleRate.value_or (48000.0);
        juce::String description = "the built-in demo signal";

        if (options.input != juce::File())
        {
            double fileRate = 0;

            if (auto read = AudioFiles::read (options.input, source, fileRate); read.failed())
                return read;

            if (source.getNumChannels() > 2)
                return Outcome::fail (options.input.getFullPathName() + " has " + juce::String (source.getNumChannels())
                                      + " channels; the tool renders mono or stereo");

            if (options.sampleRate.has_value() && ! juce::exactlyEqual (*options.sampleRate, fileRate))
                return Outcome::usage ("the input runs at " + juce::String (fileRate, 0) + " Hz; --rate "
                                       + juce::String (*options.sampleRate, 0) + " would need resampling, which the tool does not do");

            sampleRate = fileRate;
            description = options.input.getFullPathName();
        }
        else
        {
            // The demo is made with the asked channel count, or two.
            source = DemoSignal::create (sampleRate, options.demoSeconds, options.channels.value_or (2));
        }

        // Without a channel option the source's own count is kept. A stereo file rendered with one
        // channel is mixed down by withChannels.
        const auto numChannels = options.channels.value_or (source.getNumChannels());
        const auto input = withChannels (source, numChannels);

        std::unique_ptr<HostedPlugin> plugin;

        if (auto loaded = HostedPlugin::load (options.bundle, options.format, plugin); loaded.failed())
            return loaded;

        // The layout is settled before any change, as a DAW sets up a track before loading a session.
        if (! plugin->setChannels (numChannels))
            return Outcome::fail (juce::String ("the plug-in refuses the ") + (numChannels == 1 ? "mono" : "stereo") + " layout");

        // Changes with a position are made while rendering, the others before.
        std::vector<Renderer::Change> changes;
        // The lambdas hold plugin and changeOutcome by reference and run inside Renderer::render,
        // so both locals must outlive that call. A failing apply returns false and leaves its
        // outcome here, and this is checked once render returns.
        Outcome changeOutcome;

        for (const auto& action : options.actions)
        {
            if (action.position.has_value())
            {
                changes.push_back ({ *action.position, [&plugin, &changeOutcome, action]
                {
                    changeOutcome = plugin->apply (action);
                    return ! changeOutcome.failed();
                } });
            }
            else if (auto applied = plugin->apply (action); applied.failed())
            {
                return applied;
            }
        }

        juce::AudioBuffer<float> output;
        auto& instance = plugin->getInstance();
        const auto rendered = Renderer::render (instance, sampleRate, options.blockSizes, input, output, options.bypassToggles, changes);

        if (changeOutcome.failed())
            return changeOutcome;

        // The input copy written next is the channel-matched input the plug-in received, not the
        // raw file.
        if (auto written = AudioFiles::writeFloatWav (options.output, output, sampleRate); written.failed())
            return written;

        if (options.inputCopy != juce::File())
            if (auto written = AudioFiles::writeFloatWav (options.inputCopy, input, sampleRate); written.failed())
                return written;

        Report::RenderSummary summary;
        summary.plugin      = instance.getName() + " by " + instance.getPluginDescription().manufacturerName;
        summary.source      = description;
        summary.sampleRate  = sampleRate;
        summary.numChannels = numChannels;
        summary.numSamples  = input.getNumSamples();
        summary.latency     = rendered.latency;
        summary.latencyChanges = rendered.latencyChanges;
        summary.blockSizes  = options.blockSizes;
        summary.input       = SignalLevels::measure (input);
        summary.output      = SignalLevels::measure (output);
        summary.outputFile  = options.output;
        report.printRender (summary);

        // Checked after printing, so the summary is still shown when the output holds NaN or
        // infinite samples.
        if (summary.output.nonFiniteSamples > 0)
            return Outcome::fail ("the output holds " + juce::String (summary.output.nonFiniteSamples)
                                  + " samples that are not finite numbers");

        return Outcome::ok();
    }
}

// The plug-in pointer is shared by the cases that load here. Command::none falls out of the switch
// into the usage error.
Outcome HostCommands::run (const HostOptions& options, std::ostream& out)
{
    Report report (out, options.tsv);
    std::unique_ptr<HostedPlugin> plugin;

    switch (options.command)
    {
        case Command::info:
            return showInfo (options, report);

        case Command::params:
        case Command::loadState:
            if (auto changed = loadAndChange (options, plugin); changed.failed())
                return changed;

            report.printParameters (plugin->describeParameters(), true);
            return Outcome::ok();

        case Command::layouts:
            if (auto loaded = HostedPlugin::load (options.bundle, options.format, plugin); loaded.failed())
                return loaded;

            // For AAX the registered components stand for the layouts. Other formats are probed
            // through LayoutProbe.
            if (const auto* module = plugin->getAaxModule())
                report.printAaxComponents (*module);
            else
                report.printLayouts (LayoutProbe::run (plugin->getInstance()));

            return Outcome::ok();

        case Command::saveState:
            if (auto changed = loadAndChange (options, plugin); changed.failed())
                return changed;

            // Saved after the actions, so the state holds their changes; the parameters are
            // printed afterwards to match it.
            if (auto saved = plugin->saveState (options.stateFile); saved.failed())
                return saved;

            report.printLine ("saved", "Saved the state to " + options.stateFile.getFullPathName());
            report.printParameters (plugin->describeParameters(), true);
            return Outcome::ok();

        case Command::render:
            return render (options, report);

        case Command::editor:
            return EditorCommand::run (options, report);

        case Command::none:
            break;
    }

    return Outcome::usage ("no command given");
}
