/*
 * Every print method writes either aligned text for reading or, in TSV mode, records through
 * record. record joins the fields with tabs after turning tabs and line breaks inside a field into
 * spaces, so no field can split a record. The first field of each record names its kind, which
 * lets a reader filter lines by it. The aligned layout pads columns to fixed widths with column
 * and wraps free text in quotes. The methods share only the stream and the mode, and can be called
 * in any order.
 */
#include "tools/host/Report.h"

#include <ostream>

namespace
{
    juce::String quoted (const juce::String& text)
    {
        return "\"" + text + "\"";
    }

    // Pads the text to at least width and adds one separating space. Longer text is not cut, so it
    // pushes the later columns to the right.
    juce::String column (const juce::String& text, int width)
    {
        return text.paddedRight (' ', width) + " ";
    }

    // Names for the level rows: "mono" for one channel, "left" and "right" for two, otherwise
    // 1-based numbers (channel 2 of 6 prints as "3").
    juce::String channelName (int channel, int numChannels)
    {
        if (numChannels == 1) return "mono";
        if (numChannels == 2) return channel == 0 ? "left" : "right";
        return juce::String (channel + 1);
    }

    juce::String joinSizes (const std::vector<int>& sizes)
    {
        juce::StringArray texts;

        for (auto size : sizes)
            texts.add (juce::String (size));

        return texts.joinIntoString (",");
    }
}

Report::Report (std::ostream& stream, bool tabSeparated)
    : out (stream), tsv (tabSeparated)
{
}

// replaceCharacters maps each of the three characters to the space at the same place, so "a\tb"
// becomes "a b".
void Report::record (const juce::StringArray& fields)
{
    juce::StringArray cleaned;

    for (const auto& field : fields)
        cleaned.add (field.replaceCharacters ("\t\r\n", "   "));

    out << cleaned.joinIntoString ("\t") << "\n";
}

// In TSV the name becomes the first field; plain text drops the name and prints only the text.
void Report::printLine (const juce::String& name, const juce::String& text)
{
    if (tsv)
        record ({ name, text });
    else
        out << text << "\n";
}

// In TSV this writes one module record, four factory records, then one class record per class that
// starts with its index.
void Report::printModule (const juce::File& bundle, const Vst3ModuleInfo& info)
{
    if (tsv)
    {
        record ({ "module", bundle.getFullPathName() });
        record ({ "factory", "vendor", info.vendor });
        record ({ "factory", "url", info.url });
        record ({ "factory", "email", info.email });
        record ({ "factory", "flags", juce::String (info.flags) });

        for (size_t i = 0; i < info.classes.size(); ++i)
        {
            const auto& c = info.classes[i];
            record ({ "class", juce::String ((int) i), c.category, c.name, c.subCategories, c.vendor,
                      c.version, c.sdkVersion, c.classId });
        }

        return;
    }

    out << "Module:  " << bundle.getFullPathName() << "\n"
        << "Factory: vendor " << quoted (info.vendor) << ", URL " << quoted (info.url)
        << ", e-mail " << quoted (info.email) << ", flags " << info.flags << "\n"
        << "Classes (" << info.classes.size() << "):\n";

    for (size_t i = 0; i < info.classes.size(); ++i)
    {
        const auto& c = info.classes[i];
        out << "  " << column (juce::String ((int) i), 2) << column (c.category, 28) << column (quoted (c.name), 12)
            << "sub-categories " << column (quoted (c.subCategories), 6) << "version " << column (c.version, 7)
            << "SDK " << c.sdkVersion << "\n"
            << "       class ID " << c.classId << ", vendor " << quoted (c.vendor) << "\n";
    }
}

void Report::printParameters (const std::vector<HostedPlugin::ParameterRow>& rows, bool withValues)
{
    if (tsv)
    {
        // An empty ID prints as "-", so the field is never blank. Values and defaults are written
        // with six decimals, next to the plug-in's own text for them.
        for (const auto& row : rows)
            record ({ "param", juce::String (row.index), row.id.isNotEmpty() ? row.id : "-", row.vst3Id,
                      row.name, row.label, row.defaultText, juce::String (row.defaultValue, 6),
                      row.valueText, juce::String (row.value, 6), row.isBypass ? "bypass" : "-" });
        return;
    }

    // The header widths match the row columns below. The Value heading appears only when values
    // are printed.
    out << "Parameters (" << rows.size() << "), values in the plug-in's own units:\n  "
        << column ("#", 3) << column ("ID", 18) << column ("VST3 ID", 11) << column ("Name", 20)
        << column ("Label", 23) << column ("Default", 9) << (withValues ? "Value" : "") << "\n";

    for (const auto& row : rows)
    {
        out << "  " << column (juce::String (row.index), 3) << column (row.id.isNotEmpty() ? row.id : "-", 18)
            << column (row.vst3Id, 11) << column (quoted (row.name), 20) << column (quoted (row.label), 23)
            << column (row.defaultText, 9);

        if (withValues)
            out << column (row.valueText, 9);

        if (row.isBypass)
            out << "(the host's bypass)";

        out << "\n";
    }
}

void Report::printLayouts (const std::vector<LayoutProbe::Result>& checks)
{
    if (! tsv)
        out << "Bus layouts offered (input -> output):\n";

    for (const auto& check : checks)
    {
        // Each layout check gives exactly one line, accepted or refused, in either mode.
        const auto verdict = check.accepted ? "accepted" : "refused";

        if (tsv)
            record ({ "layout", check.input, check.output, verdict });
        else
            out << "  " << column (check.input + " -> " + check.output, 18) << verdict << "\n";
    }
}

void Report::printRender (const RenderSummary& s)
{
    // A zero or negative rate gives 0 ms instead of dividing by it. For example, 512 samples at
    // 48000 Hz gives 10.667 ms.
    const auto latencyMs = s.sampleRate > 0 ? 1000.0 * s.latency / s.sampleRate : 0.0;

    if (tsv)
    {
        record ({ "plugin", s.plugin });
        record ({ "input", s.source });
        record ({ "rate", juce::String (s.sampleRate, 0) });
        record ({ "channels", juce::String (s.numChannels) });
        record ({ "samples", juce::String (s.numSamples) });
        record ({ "blocks", joinSizes (s.blockSizes) });
        record ({ "latency", juce::String (s.latency) });

        for (const auto& change : s.latencyChanges)
            record ({ "latency-change", juce::String (change.position), juce::String (change.latency) });
    }
    else
    {
        out << "Plug-in:  " << s.plugin << "\n"
            << "Input:    " << s.source << ", " << juce::String (s.numSamples / s.sampleRate, 3) << " s, "
            << (s.numChannels == 1 ? "mono" : "stereo") << ", " << juce::String (s.sampleRate, 0) << " Hz\n"
            << "Blocks:   " << (s.blockSizes.size() == 1 ? juce::String (s.blockSizes[0]) + " samples"
                                                          : "cycling through " + joinSizes (s.blockSizes) + " samples") << "\n"
            << "Latency:  " << s.latency << " samples (" << juce::String (latencyMs, 3) << " ms)\n";

        for (const auto& change : s.latencyChanges)
            out << "          changed to " << change.latency << " samples at sample " << change.position
                << " (the plug-in told of it and was reactivated)\n";

        out
            << "Levels:   " << column ("", 13) << column ("peak dBFS", 10) << column ("peak", 10)
            << column ("RMS dBFS", 10) << "RMS\n";
    }

    // Walks the input levels, then the output levels, through pointers so that neither is copied.
    // There is one row per channel, and the channel count comes from the peak list.
    for (const auto& [name, levels] : { std::pair { "input", &s.input }, std::pair { "output", &s.output } })
    {
        for (size_t ch = 0; ch < levels->peak.size(); ++ch)
        {
            const auto channel = channelName ((int) ch, (int) levels->peak.size());
            // The RMS list is indexed the same way as the peak list; measure fills both with one
            // entry per channel.
            const auto peak = levels->peak[ch], rms = levels->rms[ch];

            if (tsv)
                record ({ "level", name, channel, juce::String (peak, 6), SignalLevels::toDecibels (peak),
                          juce::String (rms, 6), SignalLevels::toDecibels (rms) });
            else
                out << "          " << column (juce::String (name) + " " + channel, 13)
                    << column (SignalLevels::toDecibels (peak), 10) << column (juce::String (peak, 6), 10)
                    << column (SignalLevels::toDecibels (rms), 10) << juce::String (rms, 6) << "\n";
        }
    }

    // The output file comes last in both modes.
    if (tsv)
        record ({ "output", s.outputFile.getFullPathName() });
    else
        out << "Output:   " << s.outputFile.getFullPathName() << " (32-bit float WAV)\n";
}

//==============================================================================
void Report::printAaxModule (const juce::File& bundle, const AaxModule& module)
{
    const auto& r = module.getRegistration();
    const auto manufacturerCode = AaxModule::fourCharacterCode (r.manufacturerCode);
    const auto productCode = AaxModule::fourCharacterCode (r.productCode);

    if (tsv)
    {
        record ({ "module", bundle.getFullPathName() });
        record ({ "binary", module.getBinary().getFullPathName() });
        // The interface version is widened to a 64-bit integer so that both String and the stream
        // print it as a number.
        record ({ "interface", juce::String ((juce::int64) r.interfaceVersion) });
        record ({ "effect", "id", r.effectId });
        record ({ "effect", "name", r.name });
        record ({ "effect", "manufacturer", r.manufacturer });
        record ({ "effect", "package", r.package });
        record ({ "effect", "version", r.version });
        record ({ "effect", "category", r.category });
        record ({ "effect", "manufacturer-code", manufacturerCode });
        record ({ "effect", "product-code", productCode });

        for (const auto& c : r.classes)
            record ({ "aax-class", c });

        return;
    }

    out << "Module:  " << bundle.getFullPathName() << "\n"
        << "Binary:  " << module.getBinary().getFullPathName() << " (interface version " << (juce::int64) r.interfaceVersion << ")\n"
        << "Effect:  " << quoted (r.effectId) << ", name " << quoted (r.name) << ", manufacturer " << quoted (r.manufacturer)
        << ", package " << quoted (r.package) << "\n"
        << "         version " << r.version << ", category " << r.category << ", manufacturer code " << quoted (manufacturerCode)
        << ", product code " << quoted (productCode) << "\n"
        << "Classes: " << r.classes.joinIntoString (", ") << "\n";
}

void Report::printAaxComponents (const AaxModule& module)
{
    const auto& components = module.getRegistration().components;

    if (! tsv)
        out << "Components registered (input -> output stem), " << components.size() << ":\n";

    for (const auto& c : components)
    {
        // Both stems are turned into names once and used in either mode.
        const auto input = AaxModule::stemName (c.inputStem), output = AaxModule::stemName (c.outputStem);

        // The TSV record also carries the channel counts, which the aligned text leaves out.
        if (tsv)
            record ({ "component", input, output, c.id, juce::String (c.inputChannels), juce::String (c.outputChannels) });
        else
            out << "  " << column (input + " -> " + output, 18) << c.id << "\n";
    }
}
