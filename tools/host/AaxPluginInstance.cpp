/*
 * Wraps one instance of an AAX module as a juce::AudioPluginInstance. create() picks the stereo
 * component, or the mono one if there is no stereo one, and the constructor makes the module
 * instance and wraps each reported parameter in a Parameter that calls through the owner's current
 * handle. processorLayoutsChanged() can replace that handle with one for another component,
 * carrying the chunk and the bypass value across and preparing again if the old one was prepared.
 * prepareToPlay, processBlock and the state calls all check handle and the prepared flag, and the
 * latency is read again after each change the host makes.
 */
#include "tools/host/AaxPluginInstance.h"

#include "tools/host/StateFile.h"

//==============================================================================
/** One parameter of the module, by its ID; it asks whichever module instance is current. */
class AaxPluginInstance::Parameter final : public juce::HostedAudioProcessorParameter
{
public:
    // Copies the id, name and label out of info, so the parameter does not depend on how long the
    // module keeps those strings alive.
    Parameter (AaxPluginInstance& ownerIn, const VantorAaxParameterInfo& info)
        : owner (ownerIn),
          id (juce::CharPointer_UTF8 (info.id)),
          name (juce::CharPointer_UTF8 (info.name)),
          label (juce::CharPointer_UTF8 (info.label)),
          numSteps (info.numSteps),
          defaultValue (info.defaultValue),
          isBypassParameter (info.isBypass != 0)
    {
    }

    // Reads through owner.handle at call time, so after a layout change it reports the new module
    // instance's value; a failed call reads as 0.
    float getValue() const override
    {
        float value = 0;
        return owner.api.getParameter (owner.handle, id.toRawUTF8(), &value) == VantorAax_ok ? value : 0.0f;
    }

    void setValue (float value) override
    {
        // Values outside 0..1 are clamped before they reach the module: 1.3 is sent as 1.0.
        owner.api.setParameter (owner.handle, id.toRawUTF8(), juce::jlimit (0.0f, 1.0f, value));
        // A parameter change can change the module's latency, so the latency is read again
        // straight away.
        owner.refreshLatency();
    }

    float getDefaultValue() const override                       { return defaultValue; }
    juce::String getName (int maximumLength) const override      { return name.substring (0, maximumLength); }
    juce::String getLabel() const override                       { return label; }
    juce::String getParameterID() const override                 { return id; }
    bool isDiscrete() const override                             { return numSteps > 0; }
    bool isBoolean() const override                              { return isBypassParameter; }
    // A parameter that reports 0 steps is continuous and takes JUCE's default step count.
    int getNumSteps() const override                             { return numSteps > 0 ? numSteps : AudioProcessor::getDefaultNumParameterSteps(); }

    juce::String getText (float value, int maximumLength) const override
    {
        // Zero-filled so the text is terminated even if the module writes nothing; the module is
        // told it may use all 256 bytes.
        char text[256] = {};

        if (owner.api.getParameterText (owner.handle, id.toRawUTF8(), juce::jlimit (0.0f, 1.0f, value), text, (int32_t) sizeof (text)) != VantorAax_ok)
            return {};

        return juce::String (juce::CharPointer_UTF8 (text)).substring (0, maximumLength);
    }

    float getValueForText (const juce::String& text) const override
    {
        float value = 0;
        // Text the module cannot parse falls back to the default value rather than to 0.
        return owner.api.getValueForText (owner.handle, id.toRawUTF8(), text.toRawUTF8(), &value) == VantorAax_ok ? value : defaultValue;
    }

    bool isBypass() const noexcept   { return isBypassParameter; }

private:
    AaxPluginInstance& owner;
    const juce::String id, name, label;
    const int numSteps;
    const float defaultValue;
    const bool isBypassParameter;
};

//==============================================================================
namespace
{
    // Maps a channel count to JUCE's canonical set: 1 gives mono, 2 gives stereo.
    juce::AudioChannelSet setOf (int numChannels)
    {
        return juce::AudioChannelSet::canonicalChannelSet (numChannels);
    }
}

Outcome AaxPluginInstance::create (std::shared_ptr<AaxModule> loaded, std::unique_ptr<AaxPluginInstance>& result)
{
    // Stereo is tried before mono.
    const auto* component = loaded->findComponent (2);

    if (component == nullptr)
        component = loaded->findComponent (1);

    if (component == nullptr)
        return Outcome::fail (loaded->getBinary().getFullPathName() + " registers neither a mono nor a stereo component");

    // A module instance that could not be made shows only as a null handle, which is checked right
    // after construction.
    std::unique_ptr<AaxPluginInstance> instance (new AaxPluginInstance (loaded, *component));

    if (instance->handle == nullptr)
        return Outcome::fail ("the module could not create an instance of " + component->id);

    result = std::move (instance);
    return Outcome::ok();
}

// api is bound to the interface held by module; it is initialised after module because module is
// declared first in the class, and the shared_ptr keeps that module loaded for the lifetime of
// this object.
AaxPluginInstance::AaxPluginInstance (std::shared_ptr<AaxModule> m, const AaxModule::Component& component)
    : AudioPluginInstance (BusesProperties()
                               .withInput  ("Input",  setOf (component.inputChannels),  true)
                               .withOutput ("Output", setOf (component.outputChannels), true)),
      module (std::move (m)),
      api (module->getInterface())
{
    // Without a module instance no parameters are added, and create() then discards the object.
    if (! createModuleInstance (component))
        return;

    const auto count = api.getParameterCount (handle);

    for (int32_t i = 0; i < count; ++i)
    {
        VantorAaxParameterInfo info {};

        // Parameters whose info cannot be read, or that have no ID, are skipped, so the hosted
        // parameter indices need not match the module's.
        if (api.getParameterInfo (handle, i, &info) != VantorAax_ok || info.id == nullptr)
            continue;

        auto parameter = std::make_unique<Parameter> (*this, info);

        // If more than one parameter is flagged as bypass, the last one is kept.
        if (parameter->isBypass())
            bypass = parameter.get();

        addHostedParameter (std::move (parameter));
    }
}

AaxPluginInstance::~AaxPluginInstance()
{
    // Runs in the body, before the members are destroyed, so the module shared_ptr is released
    // only afterwards and the module is never shut down while an instance is still alive.
    destroyModuleInstance();
}

bool AaxPluginInstance::createModuleInstance (const AaxModule::Component& component)
{
    VantorAaxInstance* created = nullptr;

    if (api.create (component.inputStem, component.outputStem, &created) != VantorAax_ok)
        return false;

    handle = created;
    componentId = component.id;
    return true;
}

void AaxPluginInstance::destroyModuleInstance()
{
    // std::exchange clears handle before destroy is called, so a second call does nothing.
    if (handle != nullptr)
        api.destroy (std::exchange (handle, nullptr));
}

//==============================================================================
void AaxPluginInstance::fillInPluginDescription (juce::PluginDescription& d) const
{
    const auto& r = module->getRegistration();
    d.name              = r.name;
    d.descriptiveName   = r.name;
    d.pluginFormatName  = "AAX";
    d.category          = r.category;
    d.manufacturerName  = r.manufacturer;
    d.version           = r.version;
    d.fileOrIdentifier  = module->getBinary().getFullPathName();
    // The 32-bit product code is cast to the int that JUCE stores.
    d.uniqueId          = (int) r.productCode;
    d.isInstrument      = false;
    d.numInputChannels  = getTotalNumInputChannels();
    d.numOutputChannels = getTotalNumOutputChannels();
}

const juce::String AaxPluginInstance::getName() const
{
    return module->getRegistration().name;
}

//==============================================================================
bool AaxPluginInstance::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto input = layout.getMainInputChannelSet(), output = layout.getMainOutputChannelSet();

    // Only layouts with the same enabled set on input and output are accepted.
    if (input != output || input.isDisabled())
        return false;

    const auto* component = module->findComponent (input.size());
    // A component must exist for that channel count, and its input count must give the same
    // canonical set: a stereo layout needs a stereo component whose inputChannels is 2.
    return component != nullptr && setOf (component->inputChannels) == input;
}

void AaxPluginInstance::processorLayoutsChanged()
{
    const auto* component = module->findComponent (getMainBusNumInputChannels());

    // Nothing happens when the layout still maps to the current component, or when there is no
    // instance or no matching component.
    if (handle == nullptr || component == nullptr || component->id == componentId)
        return;

    // A host swaps the component for a new track format; the settings go across in the chunk.
    juce::MemoryBlock chunk;
    const void* data = nullptr;
    int32_t size = 0;
    float bypassValue = 0;

    // The chunk pointer belongs to the old instance, so the bytes are copied before it is
    // destroyed; if getChunk fails, an empty chunk goes to the new instance.
    if (api.getChunk (handle, &data, &size) == VantorAax_ok)
        chunk.replaceAll (data, (size_t) size);

    if (bypass != nullptr)
        bypassValue = bypass->getValue();

    // Captured before releaseResources() clears prepared.
    const auto wasPrepared = prepared;
    releaseResources();
    destroyModuleInstance();

    // On failure handle stays null, and processBlock then outputs silence.
    if (! createModuleInstance (*component))
        return;

    api.setChunk (handle, chunk.getData(), (int32_t) chunk.getSize());

    if (bypass != nullptr)
        bypass->setValue (bypassValue);

    // Reuses the rate and block size stored by the last prepareToPlay.
    if (wasPrepared)
        prepareToPlay (getSampleRate(), getBlockSize());
}

//==============================================================================
void AaxPluginInstance::prepareToPlay (double sampleRate, int maximumBlockSize)
{
    // Stored even without a module instance, so that processorLayoutsChanged() can prepare again
    // with the same values.
    setRateAndBufferSizeDetails (sampleRate, maximumBlockSize);

    if (handle == nullptr)
        return;

    prepared = api.prepare (handle, sampleRate, maximumBlockSize) == VantorAax_ok;
    // A failed prepare reports zero latency and leaves processBlock clearing the buffer.
    setLatencySamples (prepared ? (int) api.getLatency (handle) : 0);
}

void AaxPluginInstance::releaseResources()
{
    // release is sent only to an instance that was actually prepared.
    if (handle != nullptr && prepared)
        api.release (handle);

    prepared = false;
}

void AaxPluginInstance::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    // Any of the three failures clears the whole buffer, so the input never passes through as if
    // it had been processed; the module processes in place, reading and writing the same channels.
    if (handle == nullptr || ! prepared
        || api.process (handle, buffer.getArrayOfReadPointers(), buffer.getArrayOfWritePointers(), buffer.getNumSamples()) != VantorAax_ok)
        buffer.clear();
}

//==============================================================================
void AaxPluginInstance::getStateInformation (juce::MemoryBlock& destData)
{
    const void* data = nullptr;
    int32_t size = 0;
    // destData stays empty when there is no instance, when the chunk cannot be read or when it is
    // empty.
    destData.reset();

    if (handle != nullptr && api.getChunk (handle, &data, &size) == VantorAax_ok && size > 0)
        destData = StateFile::makeAaxDocument (juce::MemoryBlock (data, (size_t) size));
}

void AaxPluginInstance::setStateInformation (const void* data, int sizeInBytes)
{
    juce::MemoryBlock chunk;

    // Data that is not the tool's AAX state document is ignored without touching the instance.
    if (handle != nullptr && StateFile::readAaxDocument (data, sizeInBytes, chunk))
    {
        api.setChunk (handle, chunk.getData(), (int32_t) chunk.getSize());
        refreshLatency();
    }
}

void AaxPluginInstance::refreshLatency()
{
    // The module's interface has no call back to the host: an active instance is asked after
    // every change the host makes, and a new latency reaches the host's listeners.
    if (handle != nullptr && prepared)
        setLatencySamples ((int) api.getLatency (handle));
}

juce::AudioProcessorParameter* AaxPluginInstance::getBypassParameter() const
{
    // Null when the module flags no parameter as bypass.
    return bypass;
}
