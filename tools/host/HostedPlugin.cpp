#include "tools/host/HostedPlugin.h"

#include "tools/host/AaxPluginInstance.h"
#include "tools/host/StateFile.h"

#include <cmath>

namespace
{
    /** Larger state files are refused before they are read. */
    constexpr juce::int64 maxStateFileBytes = 64 * 1024 * 1024;

    juce::String vst3IdOf (const juce::AudioProcessorParameter& parameter)
    {
        if (auto* hosted = dynamic_cast<const juce::HostedAudioProcessorParameter*> (&parameter))
            return hosted->getParameterID();

        return juce::String (parameter.getParameterIndex());
    }

    /** The bytes of the plug-in component's own state inside a hosted state document. */
    juce::MemoryBlock componentStateOf (const juce::XmlElement& document)
    {
        juce::MemoryBlock component;

        if (auto* element = document.getChildByName ("IComponent"))
            component.fromBase64Encoding (element->getAllSubText());

        return component;
    }

    /** Byte equality that never hands JUCE's comparison two empty blocks (it would pass their
        null pointers to memcmp).
    */
    bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b)
    {
        return a.getSize() == b.getSize() && (a.isEmpty() || a == b);
    }

    juce::MemoryBlock componentStateOf (juce::AudioPluginInstance& instance)
    {
        juce::MemoryBlock data;
        instance.getStateInformation (data);

        if (auto xml = juce::AudioProcessor::getXmlFromBinary (data.getData(), (int) data.getSize()))
            return componentStateOf (*xml);

        return {};
    }
}

HostedPlugin::HostedPlugin (std::unique_ptr<juce::AudioPluginInstance> p)
    : instance (std::move (p))
{
    learnParameterIds();
}

HostOptions::Format HostedPlugin::formatOf (const juce::File& bundle, HostOptions::Format requested)
{
    if (requested != HostOptions::Format::automatic)
        return requested;

    return bundle.hasFileExtension (".aaxplugin") ? HostOptions::Format::aax : HostOptions::Format::vst3;
}

const AaxModule* HostedPlugin::getAaxModule() const
{
    if (auto* aax = dynamic_cast<const AaxPluginInstance*> (instance.get()))
        return &aax->getModule();

    return nullptr;
}

Outcome HostedPlugin::load (const juce::File& bundle, HostOptions::Format requested, std::unique_ptr<HostedPlugin>& result)
{
    if (formatOf (bundle, requested) == HostOptions::Format::aax)
    {
        std::shared_ptr<AaxModule> module;

        if (auto loaded = AaxModule::load (bundle, module); loaded.failed())
            return loaded;

        std::unique_ptr<AaxPluginInstance> created;

        if (auto made = AaxPluginInstance::create (module, created); made.failed())
            return made;

        result.reset (new HostedPlugin (std::move (created)));
        return Outcome::ok();
    }

    juce::VST3PluginFormat format;
    const auto path = bundle.getFullPathName();

    if (! bundle.exists())
        return Outcome::fail ("no module at " + path);

    if (! format.fileMightContainThisPluginType (path))
        return Outcome::fail (path + " is not a VST3 module (a .vst3 bundle)");

    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, path);

    if (types.isEmpty())
        return Outcome::fail ("found no plug-in in " + path);

    juce::String error;
    auto created = format.createInstanceFromDescription (*types.getFirst(), 48000.0, 512, error);

    if (created == nullptr)
        return Outcome::fail ("could not create the plug-in from " + path
                              + (error.isNotEmpty() ? ": " + error : juce::String()));

    result.reset (new HostedPlugin (std::move (created)));
    return Outcome::ok();
}

//==============================================================================
void HostedPlugin::learnParameterIds()
{
    if (getAaxModule() != nullptr)
    {
        // AAX parameters carry their IDs.
        for (auto* parameter : instance->getParameters())
            idsByVst3Id.emplace (vst3IdOf (*parameter), vst3IdOf (*parameter));

        return;
    }

    // VST3 knows parameters only by number. A JUCE plug-in derives that number from its own
    // string ID and usually keeps the string in its state, so every piece of text in the state
    // whose derived number matches a parameter names that parameter. This is for display only.
    std::map<juce::uint32, juce::String> wanted;

    for (auto* parameter : instance->getParameters())
        wanted[(juce::uint32) vst3IdOf (*parameter).getLargeIntValue()] = vst3IdOf (*parameter);

    const auto consider = [&] (const juce::String& candidate)
    {
        for (const auto studioOneCompatible : { true, false })
        {
            const auto number = juce::VST3ClientExtensions::convertJuceParameterId (candidate, studioOneCompatible);

            if (auto found = wanted.find (number); found != wanted.end())
                idsByVst3Id.emplace (found->second, candidate);
        }
    };

    const auto state = componentStateOf (*instance);
    const auto* bytes = static_cast<const char*> (state.getData());
    std::string run;

    for (size_t i = 0; i <= state.getSize(); ++i)
    {
        const auto c = i < state.getSize() ? bytes[i] : '\0';
        const auto isText = c >= 0x20 && c < 0x7f && juce::String ("\"'<>=&").indexOfChar (c) < 0;

        if (isText)
        {
            run += c;
            continue;
        }

        if (! run.empty() && run.size() < 256)
            consider (juce::String (run));

        run.clear();
    }
}

std::vector<HostedPlugin::ParameterRow> HostedPlugin::describeParameters() const
{
    std::vector<ParameterRow> rows;
    const auto* bypass = instance->getBypassParameter();

    for (auto* parameter : instance->getParameters())
    {
        ParameterRow row;
        row.index        = parameter->getParameterIndex();
        row.vst3Id       = getAaxModule() != nullptr ? juce::String ("-") : vst3IdOf (*parameter);
        row.name         = parameter->getName (1024);
        row.label        = parameter->getLabel();
        row.defaultValue = parameter->getDefaultValue();
        row.defaultText  = parameter->getText (row.defaultValue, 1024);
        row.value        = parameter->getValue();
        row.valueText    = parameter->getText (row.value, 1024);
        row.isBypass     = parameter == bypass;

        if (auto found = idsByVst3Id.find (vst3IdOf (*parameter)); found != idsByVst3Id.end())
            row.id = found->second;

        rows.push_back (row);
    }

    return rows;
}

juce::AudioProcessorParameter* HostedPlugin::findParameter (const juce::String& key) const
{
    const auto& parameters = instance->getParameters();

    for (auto* parameter : parameters)
        if (auto found = idsByVst3Id.find (vst3IdOf (*parameter)); found != idsByVst3Id.end() && found->second == key)
            return parameter;

    // A JUCE plug-in's ID that its state did not show, or the VST3 number itself.
    const auto derived = juce::String (juce::VST3ClientExtensions::convertJuceParameterId (key, true));

    for (auto* parameter : parameters)
        if (vst3IdOf (*parameter) == key || vst3IdOf (*parameter) == derived)
            return parameter;

    juce::AudioProcessorParameter* byName = nullptr;

    for (auto* parameter : parameters)
    {
        if (parameter->getName (1024) == key)
        {
            if (byName != nullptr)
                return nullptr;   // ambiguous

            byName = parameter;
        }
    }

    return byName;
}

Outcome HostedPlugin::apply (const PluginAction& action)
{
    if (action.kind == PluginAction::Kind::loadState)
        return loadState (action.file);

    return setParameter (action.parameter, action.value);
}

Outcome HostedPlugin::setParameter (const juce::String& key, const juce::String& text)
{
    auto* parameter = findParameter (key);

    if (parameter == nullptr)
        return Outcome::usage ("unknown parameter '" + key + "' (the 'params' command lists them)");

    const auto setting = key + "=" + text;
    const auto steps = parameter->getNumSteps();
    float normalised = 0;
    double number = 0;
    const auto isNumber = CommandLine::parseNumber (text, number);

    if (parameter->isDiscrete() && steps >= 2 && steps <= 4096)
    {
        // A switch or a choice: one of its texts, or its index counted from 0.
        juce::StringArray texts;

        for (int i = 0; i < steps; ++i)
            texts.add (parameter->getText ((float) i / (float) (steps - 1), 1024));

        auto index = texts.indexOf (text.trim(), true);

        if (index < 0 && isNumber && juce::exactlyEqual (number, std::floor (number)) && number >= 0 && number < steps)
            index = (int) number;

        if (index < 0)
            return Outcome::usage (setting + ": takes one of " + texts.joinIntoString (", ")
                                   + " or an index from 0 to " + juce::String (steps - 1));

        normalised = (float) index / (float) (steps - 1);
    }
    else
    {
        if (! isNumber)
            return Outcome::usage (setting + ": the value must be a number in the parameter's units");

        // The plug-in shows its range as the texts of the two ends.
        const auto low  = parameter->getText (0.0f, 1024);
        const auto high = parameter->getText (1.0f, 1024);
        double lowNumber = 0, highNumber = 0;

        if (CommandLine::parseNumber (low, lowNumber) && CommandLine::parseNumber (high, highNumber))
        {
            const auto tolerance = 1.0e-4 * std::abs (highNumber - lowNumber);

            if (number < std::min (lowNumber, highNumber) - tolerance || number > std::max (lowNumber, highNumber) + tolerance)
                return Outcome::usage (setting + ": out of range (" + low + " to " + high + ")");
        }

        normalised = parameter->getValueForText (text.trim());
    }

    parameter->setValueNotifyingHost (normalised);
    return Outcome::ok();
}

//==============================================================================
Outcome HostedPlugin::saveState (const juce::File& file) const
{
    juce::MemoryBlock data;
    instance->getStateInformation (data);

    if (data.isEmpty())
        return Outcome::fail ("the plug-in gave no state");

    // Moving the finished file into place would replace an empty folder of that name.
    if (file.isDirectory())
        return Outcome::fail (file.getFullPathName() + " is a folder; give the name of a file to write");

    // Written beside the target and then moved over it, so a failed write leaves the old file.
    if (! file.getParentDirectory().createDirectory())
        return Outcome::fail ("cannot create the folder " + file.getParentDirectory().getFullPathName());

    juce::TemporaryFile temporary (file);

    if (! temporary.getFile().replaceWithData (data.getData(), data.getSize())
        || ! temporary.overwriteTargetFileWithTemporary())
        return Outcome::fail ("cannot write " + file.getFullPathName());

    return Outcome::ok();
}

Outcome HostedPlugin::loadState (const juce::File& file)
{
    const auto path = file.getFullPathName();

    if (! file.existsAsFile())
        return Outcome::fail ("no state file " + path);

    if (file.getSize() > maxStateFileBytes)
        return Outcome::fail (path + " is too large for a plug-in state");

    juce::MemoryBlock data;

    if (! file.loadFileAsData (data))
        return Outcome::fail ("cannot read " + path);

    // A state saved through the other format's module is converted, as both hold the same
    // processor state.
    const auto target = getAaxModule() != nullptr ? StateFile::Format::aax : StateFile::Format::vst3;
    juce::MemoryBlock state;

    if (auto converted = StateFile::convert (data, target, state); converted.failed())
        return Outcome::fail (path + " " + converted.message);

    // VST3 gives no answer to a state it refuses, so the plug-in's own part is compared: a state
    // that asks for something else but leaves the plug-in exactly as it was was not taken.
    // (The converted bytes were checked by StateFile before JUCE's XML parser saw them.) An AAX
    // state file has no VST3 component part, so there is nothing to compare.
    const auto document = juce::AudioProcessor::getXmlFromBinary (state.getData(), (int) state.getSize());
    const bool hasComponentPart = document != nullptr && document->getChildByName ("IComponent") != nullptr;
    const auto wanted = hasComponentPart ? componentStateOf (*document) : juce::MemoryBlock();
    const auto before = componentStateOf (*instance);

    instance->setStateInformation (state.getData(), (int) state.getSize());

    if (hasComponentPart && ! sameBytes (wanted, before) && sameBytes (componentStateOf (*instance), before))
        return Outcome::fail ("the plug-in ignored the state in " + path);

    return Outcome::ok();
}

//==============================================================================
bool HostedPlugin::setChannels (int numChannels)
{
    auto layout = instance->getBusesLayout();

    if (layout.inputBuses.isEmpty() || layout.outputBuses.isEmpty())
        return false;

    const auto set = juce::AudioChannelSet::canonicalChannelSet (numChannels);
    layout.inputBuses.getReference (0) = set;
    layout.outputBuses.getReference (0) = set;
    return instance->setBusesLayout (layout);
}
