// The module's seven entry points and the instance interface behind ACFGetClassFactory. The
// linker exports exactly the seven (see exports.map and exports.def beside this file).

#include "modules/aax/AaxInstance.h"
#include "modules/aax/AaxRegistration.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <cstring>
#include <mutex>

namespace
{
    // startups counts ACFStartup calls not yet matched by ACFShutdown, and the lock keeps the
    // count and the JUCE start and shutdown together.
    std::mutex startupLock;
    int startups = 0;
    // liveInstances counts instances created and not yet destroyed; it is atomic because create
    // and destroy do not take startupLock.
    std::atomic<int> liveInstances { 0 };

    bool isStarted()
    {
        const std::lock_guard<std::mutex> lock (startupLock);
        return startups > 0;
    }

    // Handles given to the host are AaxInstance pointers cast to the opaque type, so this cast
    // back holds only for handles from createInstance that have not been destroyed.
    AaxInstance* toInstance (VantorAaxInstance* handle)
    {
        return reinterpret_cast<AaxInstance*> (handle);
    }

    //==============================================================================
    VantorAaxResult createInstance (int32_t inputStem, int32_t outputStem, VantorAaxInstance** result)
    {
        if (result == nullptr)
            return VantorAax_badArgument;

        *result = nullptr;

        // *result was cleared first, so every failure from here on leaves the host a null handle.
        if (! isStarted())
            return VantorAax_notStarted;

        VantorAaxResult outcome = VantorAax_failed;
        // When create returns null it has set outcome to failed or unknownComponent, and that
        // reason is passed back unchanged.
        auto instance = AaxInstance::create (inputStem, outputStem, outcome);

        if (instance == nullptr)
            return outcome;

        // The count rises only after a successful create, so a refused stem pair never blocks
        // shutdown.
        ++liveInstances;
        *result = reinterpret_cast<VantorAaxInstance*> (instance.release());
        return VantorAax_ok;
    }

    void destroyInstance (VantorAaxInstance* handle)
    {
        if (handle == nullptr)
            return;

        // Deleting runs the destructor, which releases a prepared processor; the count falls only
        // after that finishes.
        delete toInstance (handle);
        --liveInstances;
    }

    // Each wrapper from here on checks the handle and any pointer it writes through, and returns
    // badArgument, or 0 for counts and latency; IDs, text buffers and audio pointers are checked
    // by AaxInstance.
    VantorAaxResult prepare (VantorAaxInstance* handle, double sampleRate, int32_t maximumBlockSize)
    {
        return handle != nullptr ? toInstance (handle)->prepare (sampleRate, maximumBlockSize) : VantorAax_badArgument;
    }

    void release (VantorAaxInstance* handle)
    {
        if (handle != nullptr)
            toInstance (handle)->release();
    }

    int32_t getLatency (VantorAaxInstance* handle)
    {
        return handle != nullptr ? toInstance (handle)->getLatency() : 0;
    }

    VantorAaxResult process (VantorAaxInstance* handle, const float* const* inputs, float* const* outputs, int32_t numSamples)
    {
        return handle != nullptr ? toInstance (handle)->process (inputs, outputs, numSamples) : VantorAax_badArgument;
    }

    int32_t getParameterCount (VantorAaxInstance* handle)
    {
        return handle != nullptr ? toInstance (handle)->getParameterCount() : 0;
    }

    VantorAaxResult getParameterInfo (VantorAaxInstance* handle, int32_t index, VantorAaxParameterInfo* info)
    {
        return handle != nullptr && info != nullptr ? toInstance (handle)->getParameterInfo (index, *info) : VantorAax_badArgument;
    }

    VantorAaxResult getParameter (VantorAaxInstance* handle, const char* id, float* value)
    {
        return handle != nullptr && value != nullptr ? toInstance (handle)->getParameter (id, *value) : VantorAax_badArgument;
    }

    VantorAaxResult setParameter (VantorAaxInstance* handle, const char* id, float value)
    {
        return handle != nullptr ? toInstance (handle)->setParameter (id, value) : VantorAax_badArgument;
    }

    VantorAaxResult getParameterText (VantorAaxInstance* handle, const char* id, float value, char* text, int32_t textSize)
    {
        return handle != nullptr ? toInstance (handle)->getParameterText (id, value, text, textSize) : VantorAax_badArgument;
    }

    VantorAaxResult getValueForText (VantorAaxInstance* handle, const char* id, const char* text, float* value)
    {
        return handle != nullptr && value != nullptr ? toInstance (handle)->getValueForText (id, text, *value) : VantorAax_badArgument;
    }

    VantorAaxResult getChunk (VantorAaxInstance* handle, const void** data, int32_t* size)
    {
        if (handle == nullptr || data == nullptr || size == nullptr)
            return VantorAax_badArgument;

        // On failure the instance leaves length at 0, so the host gets size 0 and its data pointer
        // is untouched.
        int length = 0;
        const auto result = toInstance (handle)->getChunk (*data, length);
        *size = length;
        return result;
    }

    VantorAaxResult setChunk (VantorAaxInstance* handle, const void* data, int32_t size)
    {
        return handle != nullptr ? toInstance (handle)->setChunk (data, size) : VantorAax_badArgument;
    }

    // One static table is handed to every caller; the initialiser order must match the fields of
    // VantorAaxInstanceInterface, version first.
    const VantorAaxInstanceInterface instanceInterface
    {
        VantorAaxInterfaceVersion,
        createInstance, destroyInstance,
        prepare, release, getLatency, process,
        getParameterCount, getParameterInfo, getParameter, setParameter, getParameterText, getValueForText,
        getChunk, setChunk
    };
}

//==============================================================================
extern "C" VantorAaxResult ACFStartup()
{
    // Each call is counted, so a host may start the module more than once; only the first call
    // initialises JUCE.
    const std::lock_guard<std::mutex> lock (startupLock);

    // The calling thread becomes the framework's message thread, as a host's main thread does.
    if (startups++ == 0)
        juce::initialiseJuce_GUI();

    return VantorAax_ok;
}

extern "C" VantorAaxResult ACFShutdown()
{
    const std::lock_guard<std::mutex> lock (startupLock);

    if (startups == 0)
        return VantorAax_notStarted;

    // While any instance lives, shutdown is refused and the count is left as it was, so JUCE is
    // never shut down under a live processor.
    if (liveInstances.load() > 0)
        return VantorAax_busy;

    // Only the call that brings the count back to zero shuts JUCE down.
    if (--startups == 0)
        juce::shutdownJuce_GUI();

    return VantorAax_ok;
}

extern "C" VantorAaxResult ACFGetSDKVersion (uint64_t* version)
{
    // Reports the same constant that ACFGetClassFactory demands, widened to 64 bits.
    if (version == nullptr)
        return VantorAax_badArgument;

    *version = VantorAaxInterfaceVersion;
    return VantorAax_ok;
}

extern "C" VantorAaxResult ACFRegisterPlugin (const VantorAaxDescriber* describer)
{
    if (describer == nullptr)
        return VantorAax_badArgument;

    // Registration requires a started module, as create does.
    if (! isStarted())
        return VantorAax_notStarted;

    return AaxRegistration::registerEffect (*describer);
}

extern "C" VantorAaxResult ACFRegisterComponent (const VantorAaxDescriber* describer)
{
    if (describer == nullptr)
        return VantorAax_badArgument;

    if (! isStarted())
        return VantorAax_notStarted;

    return AaxRegistration::registerClasses (*describer);
}

extern "C" VantorAaxResult ACFGetClassFactory (const char* classId, uint32_t interfaceVersion,
                                               const VantorAaxInstanceInterface** factory)
{
    if (factory == nullptr)
        return VantorAax_badArgument;

    *factory = nullptr;

    // Only the one class ID with exactly the current version is accepted, so the right ID with
    // version 2 still gets badArgument and a null factory.
    if (classId == nullptr || std::strcmp (classId, VantorAaxInstanceClassId) != 0
        || interfaceVersion != VantorAaxInterfaceVersion)
        return VantorAax_badArgument;

    *factory = &instanceInterface;
    return VantorAax_ok;
}

extern "C" VantorAaxResult ACFCanUnloadNow()
{
    // Answers from the live count alone, whether or not the module is started.
    return liveInstances.load() == 0 ? VantorAax_ok : VantorAax_busy;
}
