/*
 * Hosts a VST3 plug-in without a plug-in host library: it loads the bundle's Linux shared library
 * with dlopen, makes the first audio-effect class the factory lists, and drives it through the
 * VST3 interfaces. Module owns the library and its factory, and HostContext is the host object
 * given to initialize, which also receives editor parameter edits. load calls start, which brings
 * component, controller, buses and processing up in a fixed order and sets a flag after each step
 * that succeeds. The destructor undoes only the flagged steps in reverse, so a failed start is
 * cleaned up when load's unique_ptr drops the half-built object.
 */
#include "tools/host/DirectPlugin.h"

#include <public.sdk/source/vst/hosting/hostclasses.h>

#include <dlfcn.h>

using namespace Steinberg;

//==============================================================================
/** The module's shared library, entered and left as the VST3 module rules ask on Linux. */
class DirectPlugin::Module
{
public:
    ~Module()
    {
        // The factory is released before ModuleExit and dlclose, since its code lives in the
        // library.
        factory = nullptr;

        // ModuleExit is called only if ModuleEntry succeeded, keeping the two paired.
        if (entered)
            if (auto exit = (bool (*)()) dlsym (handle, "ModuleExit"))
                exit();

        if (handle != nullptr)
            dlclose (handle);
    }

    Outcome open (const juce::File& bundle)
    {
        // For example, Foo.vst3 on x86-64 resolves to Foo.vst3/Contents/x86_64-linux/Foo.so.
        const auto library = bundle.getChildFile ("Contents").getChildFile (machineFolder())
                                   .getChildFile (bundle.getFileNameWithoutExtension() + ".so");

        if (! library.existsAsFile())
            return Outcome::fail ("no module library at " + library.getFullPathName());

        // RTLD_NOW resolves every symbol at load, so an unresolvable library fails here rather
        // than during a later call.
        handle = dlopen (library.getFullPathName().toRawUTF8(), RTLD_NOW | RTLD_LOCAL);

        if (handle == nullptr)
            return Outcome::fail ("cannot load " + library.getFullPathName() + ": " + juce::String (dlerror()));

        auto entry = (bool (*) (void*)) dlsym (handle, "ModuleEntry");
        auto getFactory = (IPluginFactory* (*)()) dlsym (handle, "GetPluginFactory");

        if (entry == nullptr || getFactory == nullptr)
            return Outcome::fail (library.getFullPathName() + " lacks ModuleEntry or GetPluginFactory");

        if (! entry (handle))
            return Outcome::fail ("ModuleEntry of " + library.getFullPathName() + " failed");

        entered = true;
        // owned adopts the reference the factory call returns without adding another.
        factory = owned (getFactory());

        if (factory == nullptr)
            return Outcome::fail ("GetPluginFactory of " + library.getFullPathName() + " gave no factory");

        return Outcome::ok();
    }

    /** The class ID of the first audio effect the factory offers. */
    bool findAudioEffect (TUID cid) const
    {
        // Requires a successful open, since factory is used without a null check; the first class
        // whose category matches wins.
        for (int32 i = 0; i < factory->countClasses(); ++i)
        {
            PClassInfo info;

            if (factory->getClassInfo (i, &info) == kResultOk && std::strcmp (info.category, kVstAudioEffectClass) == 0)
            {
                std::memcpy (cid, info.cid, sizeof (TUID));
                return true;
            }
        }

        return false;
    }

    template <typename Interface>
    IPtr<Interface> create (const TUID cid) const
    {
        Interface* object = nullptr;

        // Gives an empty pointer if the factory cannot make the class or does not offer the
        // interface.
        if (factory->createInstance (cid, Interface::iid, (void**) &object) != kResultOk)
            return {};

        return owned (object);
    }

private:
    static juce::String machineFolder()
    {
       #if defined (__aarch64__)
        return "aarch64-linux";
       #else
        return "x86_64-linux";
       #endif
    }

    void* handle = nullptr;
    bool entered = false;
    IPtr<IPluginFactory> factory;
};

//==============================================================================
/** What the plug-in sees of the host: its name, the messages it may create for its
    component and controller to talk, and the handler for parameter edits from the editor.
*/
class DirectPlugin::HostContext final : public Vst::IHostApplication,
                                        public Vst::IComponentHandler,
                                        private RefCounted<HostContext>
{
public:
    tresult PLUGIN_API getName (Vst::String128 name) override
    {
        juce::String ("vantor-host").copyToUTF16 (reinterpret_cast<juce::CharPointer_UTF16::CharType*> (name),
                                                   sizeof (Vst::String128));
        return kResultOk;
    }

    tresult PLUGIN_API createInstance (TUID cid, TUID iid, void** obj) override
    {
        *obj = nullptr;

        // Only messages and attribute lists are made, and only when both the class and interface
        // IDs name the same one.
        if (FUnknownPrivate::iidEqual (cid, Vst::IMessage::iid) && FUnknownPrivate::iidEqual (iid, Vst::IMessage::iid))
        {
            *obj = static_cast<Vst::IMessage*> (new Vst::HostMessage());
            return kResultTrue;
        }

        if (FUnknownPrivate::iidEqual (cid, Vst::IAttributeList::iid) && FUnknownPrivate::iidEqual (iid, Vst::IAttributeList::iid))
        {
            *obj = Vst::HostAttributeList::make().take();
            return kResultTrue;
        }

        return kResultFalse;
    }

    // The plug-in's own editor changes its parameters; the host only counts what it is told.
    tresult PLUGIN_API beginEdit (Vst::ParamID) override                        { return kResultOk; }
    // Counts each edit reported, read back by numEditsReported; the value itself is ignored.
    tresult PLUGIN_API performEdit (Vst::ParamID, Vst::ParamValue) override     { ++edits; return kResultOk; }
    tresult PLUGIN_API endEdit (Vst::ParamID) override                          { return kResultOk; }
    tresult PLUGIN_API restartComponent (int32) override                        { return kResultOk; }

    tresult PLUGIN_API queryInterface (const TUID iid, void** obj) override
    {
        if (offerInterface<Vst::IHostApplication> (this, iid, obj)
            || offerInterface<Vst::IComponentHandler> (this, iid, obj))
            return kResultOk;

        *obj = nullptr;
        return kNoInterface;
    }

    uint32 PLUGIN_API addRef() override   { return addReference(); }
    uint32 PLUGIN_API release() override  { return releaseReference(); }

    int edits = 0;

private:
    friend class RefCounted<HostContext>;
    // Private so that the object is deleted only through release when its count reaches zero.
    ~HostContext() = default;
};

//==============================================================================
Outcome DirectPlugin::load (const juce::File& bundle, double sampleRate, int blockSizeToUse,
                            std::unique_ptr<DirectPlugin>& result)
{
    // If start fails, this pointer destroys the partial object and its destructor unwinds what was
    // set up.
    std::unique_ptr<DirectPlugin> plugin (new DirectPlugin());

    if (auto started = plugin->start (bundle, sampleRate, blockSizeToUse); started.failed())
        return started;

    result = std::move (plugin);
    return Outcome::ok();
}

Outcome DirectPlugin::start (const juce::File& bundle, double sampleRate, int blockSizeToUse)
{
    // Stored first because setupProcessing and process both use it as the largest block.
    blockSize = blockSizeToUse;
    module = std::make_unique<Module>();

    if (auto opened = module->open (bundle); opened.failed())
        return opened;

    TUID cid;

    if (! module->findAudioEffect (cid))
        return Outcome::fail ("found no audio effect in " + bundle.getFullPathName());

    host = owned (new HostContext());
    component = module->create<Vst::IComponent> (cid);

    if (component == nullptr || component->initialize (static_cast<Vst::IHostApplication*> (host.get())) != kResultOk)
        return Outcome::fail ("the plug-in's component did not start");

    // A single-object plug-in is its own controller; otherwise the factory makes the one it names.
    controller = FUnknownPtr<Vst::IEditController> (component);
    // Records this so the destructor terminates a single-object plug-in only once, through the
    // component.
    controllerIsComponent = controller != nullptr;

    if (! controllerIsComponent)
    {
        TUID controllerId;

        if (component->getControllerClassId (controllerId) == kResultOk)
            controller = module->create<Vst::IEditController> (controllerId);

        if (controller == nullptr || controller->initialize (static_cast<Vst::IHostApplication*> (host.get())) != kResultOk)
            return Outcome::fail ("the plug-in's edit controller did not start");

        FUnknownPtr<Vst::IConnectionPoint> componentPoint (component), controllerPoint (controller);

        if (componentPoint != nullptr && controllerPoint != nullptr)
        {
            // Connected both ways so component and controller can message each other; the flag
            // lets the destructor disconnect.
            componentPoint->connect (controllerPoint);
            controllerPoint->connect (componentPoint);
            connected = true;
        }
    }

    // Set in both cases, so edits from the editor reach HostContext.
    controller->setComponentHandler (host.get());

    processor = FUnknownPtr<Vst::IAudioProcessor> (component);

    if (processor == nullptr)
        return Outcome::fail ("the plug-in's component processes no audio");

    Vst::SpeakerArrangement stereo = Vst::SpeakerArr::kStereo;

    // Exactly one stereo input and one stereo output bus; the plug-in must answer kResultTrue.
    if (processor->setBusArrangements (&stereo, 1, &stereo, 1) != kResultTrue)
        return Outcome::fail ("the plug-in refuses stereo in and out");

    component->activateBus (Vst::kAudio, Vst::kInput, 0, true);
    component->activateBus (Vst::kAudio, Vst::kOutput, 0, true);

    // Realtime mode, 32-bit float samples, the block size as the maximum, and the requested rate.
    Vst::ProcessSetup setup { Vst::kRealtime, Vst::kSample32, blockSize, sampleRate };

    if (processor->setupProcessing (setup) != kResultOk)
        return Outcome::fail ("the plug-in refuses " + juce::String (sampleRate, 0) + " Hz with blocks of " + juce::String (blockSize));

    active = component->setActive (true) == kResultOk;

    if (! active)
        return Outcome::fail ("the plug-in's component did not activate");

    // The flag is set before the call so that setProcessing (false) is sent on teardown whatever
    // the answer.
    processing = true;
    processor->setProcessing (true);   // may answer kNotImplemented, which is allowed
    return Outcome::ok();
}

DirectPlugin::~DirectPlugin()
{
    // Teardown runs in reverse of start: stop processing, deactivate, disconnect, detach the
    // handler, terminate.
    if (processor != nullptr && processing)
        processor->setProcessing (false);

    if (component != nullptr && active)
        component->setActive (false);

    if (connected)
    {
        FUnknownPtr<Vst::IConnectionPoint> componentPoint (component), controllerPoint (controller);
        componentPoint->disconnect (controllerPoint);
        controllerPoint->disconnect (componentPoint);
    }

    if (controller != nullptr)
    {
        controller->setComponentHandler (nullptr);

        if (! controllerIsComponent)
            controller->terminate();
    }

    if (component != nullptr)
        component->terminate();

    // Pointers are released before the module so that no plug-in object outlives its library's
    // code.
    processor = nullptr;
    controller = nullptr;
    component = nullptr;
    host = nullptr;
    module.reset();
}

//==============================================================================
Outcome DirectPlugin::process (juce::AudioBuffer<float>& audio)
{
    if (audio.getNumChannels() != 2)
        return Outcome::fail ("the editor's audio runs in stereo");

    // Input is copied apart because output writes back into the same buffer, and the plug-in may
    // write output before it reads input.
    juce::AudioBuffer<float> input (2, blockSize);

    for (int start = 0; start < audio.getNumSamples(); start += blockSize)
    {
        // The last block can be short: 1000 samples at 512 run as 512 then 488.
        const auto n = juce::jmin (blockSize, audio.getNumSamples() - start);

        for (int ch = 0; ch < 2; ++ch)
            input.copyFrom (ch, 0, audio, ch, start, n);

        float* in[] = { input.getWritePointer (0), input.getWritePointer (1) };
        float* out[] = { audio.getWritePointer (0, start), audio.getWritePointer (1, start) };

        Vst::AudioBusBuffers inputBus, outputBus;
        inputBus.numChannels = outputBus.numChannels = 2;
        inputBus.channelBuffers32 = in;
        outputBus.channelBuffers32 = out;

        Vst::ProcessData data;
        data.processMode = Vst::kRealtime;
        data.symbolicSampleSize = Vst::kSample32;
        data.numSamples = n;
        data.numInputs = data.numOutputs = 1;
        data.inputs = &inputBus;
        data.outputs = &outputBus;

        // Stops at the first failing block, leaving earlier blocks already processed in place.
        if (processor->process (data) != kResultOk)
            return Outcome::fail ("the plug-in failed to process a block");
    }

    return Outcome::ok();
}

IPtr<IPlugView> DirectPlugin::createView()
{
    // Empty when the plug-in offers no editor.
    if (auto* view = controller->createView (Vst::ViewType::kEditor))
        return owned (view);

    return {};
}

int DirectPlugin::numEditsReported() const noexcept
{
    return host->edits;
}
