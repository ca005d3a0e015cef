// The AAX module's entry points and instance interface, called directly as a host calls them,
// with the module opened by the system's dynamic loader.

#include "modules/aax/AaxInterface.h"

#include <juce_core/juce_core.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    // The module binary is named by VANTOR_AAX_MODULE, and every Module opens it through
    // juce::DynamicLibrary, so each test goes through the system's dynamic loader rather than
    // linking the module in.
    juce::File moduleBinary()   { return juce::File (VANTOR_AAX_MODULE); }

    /** The seven entry points of one opened module. */
    struct Module
    {
        // Opens the library, then looks up each of the seven entry points by its exported name.
        // Each failure is a non-fatal expectation that carries the path or symbol name, so a
        // missing symbol leaves only that member null.
        Module()
        {
            EXPECT_TRUE (library.open (moduleBinary().getFullPathName())) << moduleBinary().getFullPathName();
            startup          = resolve<decltype (&ACFStartup)> ("ACFStartup");
            shutdown         = resolve<decltype (&ACFShutdown)> ("ACFShutdown");
            version          = resolve<decltype (&ACFGetSDKVersion)> ("ACFGetSDKVersion");
            registerPlugin   = resolve<decltype (&ACFRegisterPlugin)> ("ACFRegisterPlugin");
            registerClasses  = resolve<decltype (&ACFRegisterComponent)> ("ACFRegisterComponent");
            classFactory     = resolve<decltype (&ACFGetClassFactory)> ("ACFGetClassFactory");
            canUnloadNow     = resolve<decltype (&ACFCanUnloadNow)> ("ACFCanUnloadNow");
        }

        // The entry point's own pointer type comes from decltype on its declaration in
        // AaxInterface.h, so every call through the member is checked against the header's
        // signature.
        template <typename Function>
        Function resolve (const char* name)
        {
            auto* function = reinterpret_cast<Function> (library.getFunction (name));
            EXPECT_NE (function, nullptr) << name;
            return function;
        }

        // Each call asks the class factory again for the instance interface by class ID and
        // interface version. The tests keep the returned reference and call create, process and
        // the rest through it.
        const VantorAaxInstanceInterface& api()
        {
            const VantorAaxInstanceInterface* result = nullptr;
            EXPECT_EQ (classFactory (VantorAaxInstanceClassId, VantorAaxInterfaceVersion, &result), VantorAax_ok);
            return *result;
        }

        // The resolved pointers are only usable while this handle is open. The first test closes
        // it by hand before building a second Module.
        juce::DynamicLibrary library;
        decltype (&ACFStartup) startup = nullptr;
        decltype (&ACFShutdown) shutdown = nullptr;
        decltype (&ACFGetSDKVersion) version = nullptr;
        decltype (&ACFRegisterPlugin) registerPlugin = nullptr;
        decltype (&ACFRegisterComponent) registerClasses = nullptr;
        decltype (&ACFGetClassFactory) classFactory = nullptr;
        decltype (&ACFCanUnloadNow) canUnloadNow = nullptr;
    };

    /** Counts what a registration call describes. */
    struct Tally
    {
        // Each counter goes up by one for each matching callback, across every registration call
        // made with this Tally's describer.
        int effects = 0, components = 0, classes = 0;

        // Passes this Tally as the context pointer along with three captureless lambdas, which
        // convert to plain function pointers. Each lambda casts the context back and bumps one
        // counter, and all three answer ok. The Tally must outlive every registration call that
        // uses the describer.
        VantorAaxDescriber describer()
        {
            return { this,
                     [] (void* c, const VantorAaxEffectDescription*) { ++static_cast<Tally*> (c)->effects; return (VantorAaxResult) VantorAax_ok; },
                     [] (void* c, const VantorAaxComponentDescription*) { ++static_cast<Tally*> (c)->components; return (VantorAaxResult) VantorAax_ok; },
                     [] (void* c, const char*) { ++static_cast<Tally*> (c)->classes; return (VantorAaxResult) VantorAax_ok; } };
        }
    };

    /** A HOME of its own for one test, put back afterwards. */
    struct ScopedHome
    {
        // previous is declared before folder, so both read HOME before the constructor body points
        // HOME at the fresh folder. Locations derived from HOME, such as presetFolder(), then
        // start out absent.
        ScopedHome() : previous (juce::SystemStats::getEnvironmentVariable ("HOME", {}))
        {
            folder.createDirectory();
            setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        }

        ~ScopedHome()
        {
            // Puts HOME back before deleting the folder, so nothing later in the process sees the
            // deleted path.
            setenv ("HOME", previous.toRawUTF8(), 1);
            folder.deleteRecursively();
        }

        juce::String previous;
        // Falls back to /tmp when HOME is unset. getNonexistentChildFile picks a child name not
        // yet in use, so an existing folder is never reused or deleted.
        juce::File folder { juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", "/tmp"))
                                .getNonexistentChildFile ("home", "", false) };
    };

    // Resolved at each call, so it follows whatever HOME is at that moment.
    juce::File presetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("NH Presets/Vantorv3");
    }

    // The MemoryBlock copies the bytes, so the result can be compared after later setChunk calls
    // have changed the instance.
    juce::MemoryBlock chunkOf (const VantorAaxInstanceInterface& api, VantorAaxInstance* instance)
    {
        const void* data = nullptr;
        int32_t size = 0;
        EXPECT_EQ (api.getChunk (instance, &data, &size), VantorAax_ok);
        return { data, (size_t) size };
    }
}

// The instance stays alive across the busy checks, and only destroying it lets canUnloadNow and
// shutdown succeed.
TEST (AaxEntryPoints, StartUpAndShutDownTwiceAndUnloadOnlyWithNoInstanceLeft)
{
    Module module;
    uint64_t version = 0;
    ASSERT_EQ (module.version (&version), VantorAax_ok);
    EXPECT_EQ (version, (uint64_t) VantorAaxInterfaceVersion);

    Tally tally;
    const auto describer = tally.describer();
    VantorAaxInstance* instance = nullptr;

    // Nothing works before startup.
    EXPECT_EQ (module.registerPlugin (&describer), VantorAax_notStarted);
    // The factory answers even before startup, but create is refused until startup.
    EXPECT_EQ (module.api().create (VantorAaxStem_stereo, VantorAaxStem_stereo, &instance), VantorAax_notStarted);
    EXPECT_EQ (module.shutdown(), VantorAax_notStarted);

    // A second round shows that startup works again after a clean shutdown in the same loaded
    // module.
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE ("round " + std::to_string (round));
        ASSERT_EQ (module.startup(), VantorAax_ok);
        ASSERT_EQ (module.registerPlugin (&describer), VantorAax_ok);
        ASSERT_EQ (module.registerClasses (&describer), VantorAax_ok);

        ASSERT_EQ (module.api().create (VantorAaxStem_stereo, VantorAaxStem_stereo, &instance), VantorAax_ok);
        EXPECT_EQ (module.canUnloadNow(), VantorAax_busy);
        EXPECT_EQ (module.shutdown(), VantorAax_busy);

        module.api().destroy (instance);
        EXPECT_EQ (module.canUnloadNow(), VantorAax_ok);
        EXPECT_EQ (module.shutdown(), VantorAax_ok);
    }

    // Both rounds used one Tally. Each round gives 1 effect, 2 components and 1 class, which
    // doubles to 2, 4 and 2.
    EXPECT_EQ (tally.effects, 2);
    EXPECT_EQ (tally.components, 4);
    EXPECT_EQ (tally.classes, 2);

    // Closing the handle first means the second Module opens the module afresh rather than reusing
    // this handle.
    module.library.close();

    // Opened again after unloading, it registers as before.
    Module again;
    Tally second;
    const auto secondDescriber = second.describer();
    ASSERT_EQ (again.startup(), VantorAax_ok);
    EXPECT_EQ (again.registerPlugin (&secondDescriber), VantorAax_ok);
    // Here registerPlugin alone is called, once, so the two components are those of a single
    // registration.
    EXPECT_EQ (second.components, 2);
    EXPECT_EQ (again.shutdown(), VantorAax_ok);
}

TEST (AaxEntryPoints, RegistrationAloneMakesThePresetFolderAndDefaultPreset)
{
    ScopedHome home;
    // The folder must be missing under the fresh HOME, so the checks below show that registration
    // itself created it.
    ASSERT_FALSE (presetFolder().exists());

    Module module;
    Tally tally;
    const auto describer = tally.describer();
    ASSERT_EQ (module.startup(), VantorAax_ok);
    ASSERT_EQ (module.registerPlugin (&describer), VantorAax_ok);

    // The temporary processor is gone again, and left the folder behind.
    EXPECT_EQ (module.canUnloadNow(), VantorAax_ok);
    // canUnloadNow just answered ok, so any processor made during registration has already been
    // released, yet the default preset file is still there.
    EXPECT_TRUE (presetFolder().getChildFile ("Default.rcp").existsAsFile());
    EXPECT_EQ (module.shutdown(), VantorAax_ok);
}

TEST (AaxEntryPoints, RefusesStemPairsItDidNotRegisterAndBadArguments)
{
    Module module;
    ASSERT_EQ (module.startup(), VantorAax_ok);
    const auto& api = module.api();

    struct Case { int input, output; };
    // Only the mono>mono and stereo>stereo pairs are accepted. These are every other mixed or
    // unsupported pair, the none stem on either side, a negative value, and the first value past
    // the stem list.
    const Case refused[] = { { VantorAaxStem_mono, VantorAaxStem_stereo }, { VantorAaxStem_stereo, VantorAaxStem_mono },
                             { VantorAaxStem_5_1, VantorAaxStem_5_1 },      { VantorAaxStem_none, VantorAaxStem_stereo },
                             { VantorAaxStem_stereo, VantorAaxStem_none },  { -1, 2 }, { VantorAaxStem_count, VantorAaxStem_count } };

    for (const auto& c : refused)
    {
        SCOPED_TRACE (std::to_string (c.input) + " -> " + std::to_string (c.output));
        // The instance starts as a non-null dummy address, so the nullptr check below shows that a
        // refused create writes null rather than leaving the pointer alone.
        VantorAaxInstance* instance = reinterpret_cast<VantorAaxInstance*> (&module);
        EXPECT_EQ (api.create (c.input, c.output, &instance), VantorAax_unknownComponent);
        EXPECT_EQ (instance, nullptr);
    }

    const VantorAaxInstanceInterface* factory = nullptr;
    // The first call passes an unknown class ID and the second the next interface version. Neither
    // may set factory.
    EXPECT_EQ (module.classFactory ("com.Nordhaven.Other", VantorAaxInterfaceVersion, &factory), VantorAax_badArgument);
    EXPECT_EQ (module.classFactory (VantorAaxInstanceClassId, VantorAaxInterfaceVersion + 1, &factory), VantorAax_badArgument);
    EXPECT_EQ (factory, nullptr);

    VantorAaxInstance* instance = nullptr;
    ASSERT_EQ (api.create (VantorAaxStem_mono, VantorAaxStem_mono, &instance), VantorAax_ok);
    // One mono channel of 16 samples serves as both input and output.
    float block[16] = {};
    float* channels[] = { block };

    // Processing is refused until prepare has succeeded, and prepare rejects a zero or NaN rate
    // and a zero block size.
    EXPECT_EQ (api.process (instance, channels, channels, 16), VantorAax_notPrepared);
    EXPECT_EQ (api.prepare (instance, 0.0, 512), VantorAax_badArgument);
    EXPECT_EQ (api.prepare (instance, std::nan (""), 512), VantorAax_badArgument);
    EXPECT_EQ (api.prepare (instance, 48000.0, 0), VantorAax_badArgument);
    EXPECT_EQ (api.setParameter (instance, "no such parameter", 0.5f), VantorAax_badArgument);
    // Out-of-range and NaN values are refused, as is a null chunk with a nonzero size.
    EXPECT_EQ (api.setParameter (instance, "knob16", 1.5f), VantorAax_badArgument);
    EXPECT_EQ (api.setParameter (instance, "knob16", std::nanf ("")), VantorAax_badArgument);
    EXPECT_EQ (api.setChunk (instance, nullptr, 4), VantorAax_badArgument);

    // The buffer is filled with non-zero bytes so a missing terminator would show. A strlen of 3
    // in a 4-byte buffer means the text was cut to size minus one and terminated.
    char tiny[4] = { 'x', 'x', 'x', 'x' };
    ASSERT_EQ (api.getParameterText (instance, "knob13", 1.0f, tiny, (int32_t) sizeof (tiny)), VantorAax_ok);
    EXPECT_EQ (std::strlen (tiny), 3u);

    api.destroy (instance);
    EXPECT_EQ (module.shutdown(), VantorAax_ok);
}

TEST (AaxEntryPoints, AGarbageChunkLeavesTheInstanceWorkingAndUnchanged)
{
    Module module;
    ASSERT_EQ (module.startup(), VantorAax_ok);
    const auto& api = module.api();

    VantorAaxInstance* instance = nullptr;
    ASSERT_EQ (api.create (VantorAaxStem_stereo, VantorAaxStem_stereo, &instance), VantorAax_ok);
    // Non-default values make the saved chunk tell apart the state being checked from a fresh one.
    ASSERT_EQ (api.setParameter (instance, "knob16", 0.75f), VantorAax_ok);
    ASSERT_EQ (api.setParameter (instance, "dswitcH power", 1.0f), VantorAax_ok);
    const auto before = chunkOf (api, instance);

    // A fixed seed gives the same 3000 noise bytes on every run.
    juce::Random random (17);
    juce::MemoryBlock noise (3000);

    for (size_t i = 0; i < noise.getSize(); ++i)
        noise[i] = (char) random.nextInt (256);

    // Noise, a truncated good chunk, and a good chunk with its end cut off and noise after it.
    const juce::MemoryBlock garbage[] = { noise, juce::MemoryBlock (before.getData(), before.getSize() / 2),
                                          [&] { auto b = juce::MemoryBlock (before.getData(), before.getSize() - 9); b.append (noise.getData(), 40); return b; }() };

    // Prepared once, before any garbage is loaded, so the process calls below also show that bad
    // chunks do not undo preparation.
    ASSERT_EQ (api.prepare (instance, 48000.0, 256), VantorAax_ok);

    for (const auto& bytes : garbage)
    {
        // A garbage chunk is still answered with ok, but the state read back must equal the one
        // saved before.
        EXPECT_EQ (api.setChunk (instance, bytes.getData(), (int32_t) bytes.getSize()), VantorAax_ok);
        EXPECT_EQ (chunkOf (api, instance), before);

        // A 300-sample sine of amplitude 0.5 is processed in place, and every output sample must
        // be finite.
        float left[300], right[300];

        for (int i = 0; i < 300; ++i)
            left[i] = right[i] = 0.5f * std::sin (0.05f * (float) i);

        float* channels[] = { left, right };
        ASSERT_EQ (api.process (instance, channels, channels, 300), VantorAax_ok);

        for (int i = 0; i < 300; ++i)
            ASSERT_TRUE (std::isfinite (left[i]) && std::isfinite (right[i]));
    }

    api.destroy (instance);
    EXPECT_EQ (module.shutdown(), VantorAax_ok);
}
