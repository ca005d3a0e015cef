/*
 * Loads an AAX module binary through JUCE's DynamicLibrary, resolves its seven ACF entry points,
 * checks its interface version, starts it and collects what it describes into a Registration
 * through C callbacks. load() is the only way in: it opens the file and resolves the functions,
 * then registerModule() calls getVersion, startup, registerPlugin, registerComponent and
 * getClassFactory in that order, each relying on the step before. The Collector callbacks fill the
 * one shared Registration through the describer's context pointer. The destructor shuts the module
 * down only if startup succeeded, and only once the module reports that it can unload.
 */
#include "tools/host/AaxModule.h"

namespace
{
    // Indexed by stem value: stemName() reads stemNames[stem] only after checking that stem lies
    // in [0, VantorAaxStem_count).
    const char* const stemNames[] = { "none", "mono", "stereo", "LCR", "LCRS", "quad", "5.0", "5.1", "6.0", "6.1",
                                       "7.0 SDDS", "7.1 SDDS", "7.0", "7.1", "7.0.2", "7.1.2" };

    // Keeps the table and the stem count in step, so adding a stem without a name fails at compile
    // time.
    static_assert (std::size (stemNames) == VantorAaxStem_count, "one name per stem");

    // Turns a C string from the module into a juce::String; a null pointer becomes an empty string
    // instead of being dereferenced, so every field read through this tolerates a module passing
    // null.
    juce::String text (const char* utf8)
    {
        return utf8 != nullptr ? juce::String (juce::CharPointer_UTF8 (utf8)) : juce::String();
    }

    /** The describer's callbacks, filling in a Registration. */
    struct Collector
    {
        // context is the Registration given as the describer's first field in registerModule();
        // each call overwrites all effect fields, so only the last description the module gives is
        // kept.
        static VantorAaxResult describeEffect (void* context, const VantorAaxEffectDescription* effect)
        {
            if (effect == nullptr)
                return VantorAax_badArgument;

            auto& r = *static_cast<AaxModule::Registration*> (context);
            r.effectId         = text (effect->effectId);
            r.name             = text (effect->name);
            r.manufacturer     = text (effect->manufacturer);
            r.package          = text (effect->package);
            r.version          = text (effect->version);
            r.category         = text (effect->category);
            r.manufacturerCode = effect->manufacturerCode;
            r.productCode      = effect->productCode;
            return VantorAax_ok;
        }

        // Stems outside [0, VantorAaxStem_count) are refused here, so every stored component can
        // be named by stemName() and matched by findComponent() without further checks; channel
        // counts are stored as given.
        static VantorAaxResult addComponent (void* context, const VantorAaxComponentDescription* component)
        {
            if (component == nullptr || component->inputStem < 0 || component->inputStem >= VantorAaxStem_count
                || component->outputStem < 0 || component->outputStem >= VantorAaxStem_count)
                return VantorAax_badArgument;

            static_cast<AaxModule::Registration*> (context)->components.push_back ({ text (component->componentId),
                                                                                      component->inputStem, component->outputStem,
                                                                                      component->inputChannels, component->outputChannels });
            return VantorAax_ok;
        }

        static VantorAaxResult addClass (void* context, const char* classId)
        {
            // Duplicates are kept as given; registerModule() only asks whether the instance class
            // ID is among them.
            static_cast<AaxModule::Registration*> (context)->classes.add (text (classId));
            return VantorAax_ok;
        }
    };

    // Turns a module result into words for error messages; an unlisted code such as 42 reads
    // "error 42".
    juce::String describeResult (VantorAaxResult result)
    {
        switch (result)
        {
            case VantorAax_ok:               return "no error";
            case VantorAax_failed:           return "failed";
            case VantorAax_badArgument:      return "bad argument";
            case VantorAax_notStarted:       return "module not started";
            case VantorAax_busy:             return "instances still alive";
            case VantorAax_unknownComponent: return "no such component";
            case VantorAax_notPrepared:      return "not prepared";
            default:                         return "error " + juce::String (result);
        }
    }
}

//==============================================================================
juce::File AaxModule::findBinary (const juce::File& bundleOrBinary)
{
    // A plain file, or a path that does not exist, comes back unchanged; load() has already
    // checked existence and then requires existsAsFile().
    if (! bundleOrBinary.isDirectory())
        return bundleOrBinary;

    // Contents/<platform>/<bundle name>.<suffix>; the platform folder differs by system, so the
    // first one that holds the binary is taken.
    const auto contents = bundleOrBinary.getChildFile ("Contents");
    // For Foo.aaxplugin the stem is "Foo", so any Contents/<folder>/Foo.<anything> matches,
    // whatever suffix the platform's binary carries.
    const auto stem = bundleOrBinary.getFileNameWithoutExtension();

    for (const auto& platform : contents.findChildFiles (juce::File::findDirectories, false))
        for (const auto& file : platform.findChildFiles (juce::File::findFiles, false))
            if (file.getFileNameWithoutExtension() == stem)
                return file;

    // An empty File makes load() report the bundle as not an AAX module.
    return {};
}

juce::String AaxModule::stemName (int stem)
{
    return stem >= 0 && stem < VantorAaxStem_count ? juce::String (stemNames[stem]) : "stem " + juce::String (stem);
}

juce::String AaxModule::fourCharacterCode (juce::uint32 code)
{
    juce::String result;

    for (int shift = 24; shift >= 0; shift -= 8)
    {
        // Takes the most significant byte first: 0x41424344 gives 'A','B','C','D'; a byte outside
        // printable ASCII, such as 0x00, shows as '?', so the result always has four characters.
        const auto c = (char) ((code >> shift) & 0xff);
        result += (c >= 0x20 && c < 0x7f) ? juce::String::charToString (c) : juce::String ("?");
    }

    return result;
}

const AaxModule::Component* AaxModule::findComponent (int numChannels) const
{
    // Only 1 and 2 channels map to a stem; any other count gives -1, which no stored component can
    // have because addComponent() rejects negative stems, so the result is null.
    const auto stem = numChannels == 1 ? VantorAaxStem_mono : numChannels == 2 ? VantorAaxStem_stereo : -1;

    // The first component whose input and output are both that stem wins, in registration order.
    for (const auto& component : registration.components)
        if (component.inputStem == stem && component.outputStem == stem)
            return &component;

    return nullptr;
}

//==============================================================================
Outcome AaxModule::load (const juce::File& bundleOrBinary, std::shared_ptr<AaxModule>& result)
{
    const auto path = bundleOrBinary.getFullPathName();

    if (! bundleOrBinary.exists())
        return Outcome::fail ("no module at " + path);

    const auto file = findBinary (bundleOrBinary);

    if (! file.existsAsFile())
        return Outcome::fail (path + " is not an AAX module (an .aaxplugin bundle holding its binary)");

    // The constructor is private, so make_shared cannot reach it; the module is built here and
    // handed out only once it is fully registered.
    std::shared_ptr<AaxModule> module (new AaxModule());

    // If either step fails, the shared_ptr is dropped here, and the destructor shuts down a module
    // that had already started.
    if (auto opened = module->open (file); opened.failed())
        return opened;

    if (auto registered = module->registerModule(); registered.failed())
        return registered;

    // result is left untouched on every failure path.
    result = std::move (module);
    return Outcome::ok();
}

Outcome AaxModule::open (const juce::File& file)
{
    // Stored before opening so that registerModule() and its error messages can name the file.
    binary = file;
    const auto path = file.getFullPathName();

    if (! library->open (path))
        return Outcome::fail ("cannot load " + path + " as a shared library");

    // Casts the looked-up symbol to the exact pointer type of the member it fills, taken from the
    // decltype declarations; returns false when the symbol is absent.
    const auto resolve = [this] (auto& function, const char* name)
    {
        function = reinterpret_cast<std::remove_reference_t<decltype (function)>> (library->getFunction (name));
        return function != nullptr;
    };

    // Every entry point is tried before failing, so one error lists all of the missing ones.
    juce::StringArray missing;

    if (! resolve (startup,           "ACFStartup"))           missing.add ("ACFStartup");
    if (! resolve (shutdown,          "ACFShutdown"))          missing.add ("ACFShutdown");
    if (! resolve (getVersion,        "ACFGetSDKVersion"))     missing.add ("ACFGetSDKVersion");
    if (! resolve (registerPlugin,    "ACFRegisterPlugin"))    missing.add ("ACFRegisterPlugin");
    if (! resolve (registerComponent, "ACFRegisterComponent")) missing.add ("ACFRegisterComponent");
    if (! resolve (getClassFactory,   "ACFGetClassFactory"))   missing.add ("ACFGetClassFactory");
    if (! resolve (canUnloadNow,      "ACFCanUnloadNow"))      missing.add ("ACFCanUnloadNow");

    if (! missing.isEmpty())
        return Outcome::fail (path + " lacks the AAX entry points " + missing.joinIntoString (", "));

    return Outcome::ok();
}

Outcome AaxModule::registerModule()
{
    const auto path = binary.getFullPathName();

    // The version is read before startup, so a module speaking another interface is never started;
    // a failed call and a mismatch give the same message.
    if (getVersion (&registration.interfaceVersion) != VantorAax_ok || registration.interfaceVersion != VantorAaxInterfaceVersion)
        return Outcome::fail (path + " speaks interface version " + juce::String (registration.interfaceVersion)
                              + "; this tool speaks " + juce::String ((int) VantorAaxInterfaceVersion));

    if (const auto result = startup(); result != VantorAax_ok)
        return Outcome::fail (path + ": ACFStartup: " + describeResult (result));

    // Set only after startup succeeds, so the destructor calls canUnloadNow and shutdown only on a
    // started module, including one whose later registration steps fail.
    started = true;
    // The describer passes the Registration as context to the Collector callbacks, so
    // registerPlugin and registerComponent both write into the same Registration.
    const VantorAaxDescriber describer { &registration, Collector::describeEffect, Collector::addComponent, Collector::addClass };

    if (const auto result = registerPlugin (&describer); result != VantorAax_ok)
        return Outcome::fail (path + ": ACFRegisterPlugin: " + describeResult (result));

    if (const auto result = registerComponent (&describer); result != VantorAax_ok)
        return Outcome::fail (path + ": ACFRegisterComponent: " + describeResult (result));

    // getClassFactory is only asked for a class that the module declared through addClass.
    if (! registration.classes.contains (VantorAaxInstanceClassId))
        return Outcome::fail (path + " registers no instance class");

    // A success result with a null interface still fails, because getInterface() dereferences
    // instanceInterface without checking it.
    if (const auto result = getClassFactory (VantorAaxInstanceClassId, VantorAaxInterfaceVersion, &instanceInterface);
        result != VantorAax_ok || instanceInterface == nullptr)
        return Outcome::fail (path + ": ACFGetClassFactory: " + describeResult (result));

    return Outcome::ok();
}

AaxModule::~AaxModule()
{
    // A module that never started has nothing to shut down; the DynamicLibrary's own destructor
    // still closes the library.
    if (! started)
        return;

    // A module that still has instances stays loaded, on purpose: their code lives in it.
    if (canUnloadNow() != VantorAax_ok || shutdown() != VantorAax_ok)
    {
        // Reached when canUnloadNow() fails, in which case shutdown() is never called because ||
        // stops at the first failure, or when shutdown() itself fails.
        jassertfalse;
        // The unique_ptr gives up the DynamicLibrary without deleting it, so the destructor that
        // would close it never runs and the binary stays mapped.
        library.release();
    }
}
