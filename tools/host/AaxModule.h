#pragma once

#include "modules/aax/AaxInterface.h"
#include "tools/host/Outcome.h"

#include <memory>
#include <vector>

/** A loaded AAX module: its binary opened with the system's dynamic loader, its seven entry
    points, what it registered, and its instance interface. Started on load; shut down and
    closed when the last holder lets go, after every instance made from it is gone.
*/
class AaxModule
{
public:
    struct Component
    {
        juce::String id;
        int inputStem = 0, outputStem = 0, inputChannels = 0, outputChannels = 0;
    };

    struct Registration
    {
        juce::String effectId, name, manufacturer, package, version, category;
        juce::uint32 manufacturerCode = 0, productCode = 0;
        std::vector<Component> components;
        juce::StringArray classes;
        uint64_t interfaceVersion = 0;
    };

    /** Opens an ".aaxplugin" bundle, or the binary inside it. */
    static Outcome load (const juce::File& bundleOrBinary, std::shared_ptr<AaxModule>& result);

    ~AaxModule();

    const juce::File& getBinary() const noexcept                      { return binary; }
    const Registration& getRegistration() const noexcept              { return registration; }
    const VantorAaxInstanceInterface& getInterface() const noexcept  { return *instanceInterface; }

    /** The registered component for a channel count (1 mono, 2 stereo), or null. */
    const Component* findComponent (int numChannels) const;

    /** The binary inside a bundle: Contents/<platform>/<name>.<suffix>. */
    static juce::File findBinary (const juce::File& bundleOrBinary);

    /** A stem's name for people: "mono", "stereo", "5.1", ... */
    static juce::String stemName (int stem);

    static juce::String fourCharacterCode (juce::uint32 code);

private:
    AaxModule() = default;
    Outcome open (const juce::File& file);
    Outcome registerModule();

    juce::File binary;
    std::unique_ptr<juce::DynamicLibrary> library = std::make_unique<juce::DynamicLibrary>();
    bool started = false;

    decltype (&ACFStartup)           startup = nullptr;
    decltype (&ACFShutdown)          shutdown = nullptr;
    decltype (&ACFGetSDKVersion)     getVersion = nullptr;
    decltype (&ACFRegisterPlugin)    registerPlugin = nullptr;
    decltype (&ACFRegisterComponent) registerComponent = nullptr;
    decltype (&ACFGetClassFactory)   getClassFactory = nullptr;
    decltype (&ACFCanUnloadNow)      canUnloadNow = nullptr;

    Registration registration;
    const VantorAaxInstanceInterface* instanceInterface = nullptr;

    JUCE_DECLARE_NON_COPYABLE (AaxModule)
};
