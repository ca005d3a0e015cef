#pragma once

#include "tools/host/AaxModule.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** A plug-in instance of an AAX module, driven through the module's instance interface and
    presented as a JUCE plug-in instance, so the tool's commands treat it like a VST3 one.
    The module instance is made for the component of the current layout (mono or stereo) and
    made again, keeping its state and bypass, when the layout changes.
*/
class AaxPluginInstance final : public juce::AudioPluginInstance
{
public:
    /** Creates an instance of the module's stereo component (mono when there is no stereo one). */
    static Outcome create (std::shared_ptr<AaxModule> loaded, std::unique_ptr<AaxPluginInstance>& result);

    ~AaxPluginInstance() override;

    const AaxModule& getModule() const noexcept   { return *module; }

    //==============================================================================
    void fillInPluginDescription (juce::PluginDescription& description) const override;
    const juce::String getName() const override;

    void prepareToPlay (double sampleRate, int maximumBlockSize) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    using juce::AudioPluginInstance::processBlock;

    double getTailLengthSeconds() const override               { return 0.0; }
    bool acceptsMidi() const override                          { return false; }
    bool producesMidi() const override                         { return false; }
    juce::AudioProcessorEditor* createEditor() override        { return nullptr; }
    bool hasEditor() const override                            { return false; }
    int getNumPrograms() override                              { return 1; }
    int getCurrentProgram() override                           { return 0; }
    void setCurrentProgram (int) override                      {}
    const juce::String getProgramName (int) override           { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    /** The tool's AAX state document, holding the module's chunk. */
    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    juce::AudioProcessorParameter* getBypassParameter() const override;

protected:
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    void processorLayoutsChanged() override;

private:
    class Parameter;

    AaxPluginInstance (std::shared_ptr<AaxModule>, const AaxModule::Component&);
    bool createModuleInstance (const AaxModule::Component&);
    void destroyModuleInstance();
    void refreshLatency();

    std::shared_ptr<AaxModule> module;
    const VantorAaxInstanceInterface& api;
    VantorAaxInstance* handle = nullptr;
    juce::String componentId;
    Parameter* bypass = nullptr;
    bool prepared = false;
};
