/*
 * Builds what a host is told when it scans the module: the effect's identity, taken from the
 * plug-in configuration, and one component for each pair of input and output stems the processor
 * accepts on its main buses. registerEffect makes a throw-away processor the same way the AAX
 * wrapper does and asks it for its name. It then passes the effect description to the describer,
 * tries every stem pair through accepts, and hands each accepted pair to the describer under an ID
 * from componentId. The first result other than ok from the describer ends registration and is
 * returned unchanged.
 */
#include "modules/aax/AaxRegistration.h"

#include "modules/aax/AaxStems.h"

#include <juce_audio_plugin_client/detail/juce_CreatePluginFilter.h>

namespace
{
    // The effect's identity comes from the plug-in configuration, shared with the VST3 module.
    constexpr const char* effectId     = JUCE_STRINGIFY (JucePlugin_AAXIdentifier);
    constexpr const char* manufacturer = JucePlugin_Manufacturer;
    constexpr const char* package      = JucePlugin_Name;
    constexpr const char* version      = JucePlugin_VersionString;
    constexpr const char* category     = "EQ";

    constexpr juce::uint32 manufacturerCode = JucePlugin_ManufacturerCode;
    constexpr juce::uint32 productCode      = JucePlugin_PluginCode;
}

std::unique_ptr<juce::AudioProcessor> AaxRegistration::createProcessor()
{
    return juce::createPluginFilterOfType (juce::AudioProcessor::wrapperType_AAX);
}

bool AaxRegistration::accepts (const juce::AudioProcessor& processor, int inputStem, int outputStem)
{
    // Stems outside the enum's range are refused before any layout is built.
    if (! AaxStems::isValid (inputStem) || ! AaxStems::isValid (outputStem))
        return false;

    // Only the main buses are offered; any further bus keeps its current set.
    auto layout = processor.getBusesLayout();

    // A processor with no main input or no main output bus has nothing to replace, so it accepts
    // no pair.
    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    // Only bus 0 of each side is swapped, and only in a copy of the current layout; the processor
    // is asked, not changed.
    layout.inputBuses.getReference (0)  = AaxStems::channelSet (inputStem);
    layout.outputBuses.getReference (0) = AaxStems::channelSet (outputStem);
    return processor.checkBusesLayoutSupported (layout);
}

juce::String AaxRegistration::componentId (int inputStem, int outputStem)
{
    // For mono in and stereo out this gives the effect ID, a dot, then "mono-stereo".
    return juce::String (effectId) + "." + AaxStems::key (inputStem) + "-" + AaxStems::key (outputStem);
}

VantorAaxResult AaxRegistration::registerEffect (const VantorAaxDescriber& describer)
{
    // Both callbacks are checked before anything is built, so a bad describer costs no processor.
    if (describer.describeEffect == nullptr || describer.addComponent == nullptr)
        return VantorAax_badArgument;

    // A full processor, built and deleted again: its constructor also creates the preset
    // folder and the default preset when they are missing, as under a real host's scan.
    const auto probe = createProcessor();

    if (probe == nullptr)
        return VantorAax_failed;

    // name lives to the end of the function, so the raw UTF-8 pointer taken from it stays valid
    // through describeEffect.
    const auto name = probe->getName();

    const VantorAaxEffectDescription effect { effectId, name.toRawUTF8(), manufacturer, package, version, category,
                                              manufacturerCode, productCode };

    if (const auto described = describer.describeEffect (describer.context, &effect); described != VantorAax_ok)
        return described;

    // all() leaves out "none", so the 15 other stems give 225 pairs to try, with inputs in the
    // outer loop.
    for (const auto input : AaxStems::all())
    {
        for (const auto output : AaxStems::all())
        {
            if (! accepts (*probe, input, output))
                continue;

            const auto id = componentId (input, output);
            // Channel counts come from the stems' sets: for example 6 for 5.1 and 2 for stereo.
            const VantorAaxComponentDescription component { id.toRawUTF8(), input, output,
                                                            AaxStems::channelSet (input).size(),
                                                            AaxStems::channelSet (output).size() };

            if (const auto added = describer.addComponent (describer.context, &component); added != VantorAax_ok)
                return added;
        }
    }

    return VantorAax_ok;
}

VantorAaxResult AaxRegistration::registerClasses (const VantorAaxDescriber& describer)
{
    if (describer.addClass == nullptr)
        return VantorAax_badArgument;

    return describer.addClass (describer.context, VantorAaxInstanceClassId);
}
