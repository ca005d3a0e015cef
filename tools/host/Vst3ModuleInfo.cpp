/*
 * Loads a VST3 module's binary and reads its factory description: vendor, URL, e-mail, flags and
 * class list. findBinary turns a bundle folder into the platform binary. read then opens that
 * binary as a dynamic library, finds GetPluginFactory, runs the module's entry function through
 * ModuleSession and queries the factory. For each class it prefers IPluginFactory2's extended info
 * and falls back to the basic info. The session is declared after the library, so it is destroyed
 * first and the exit function runs while the library is still loaded.
 */
#include "tools/host/Vst3ModuleInfo.h"

#include <juce_audio_processors/juce_audio_processors.h>

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wsign-conversion", "-Wzero-as-null-pointer-constant",
                                     "-Wnon-virtual-dtor", "-Wextra-semi", "-Wold-style-cast")
#include <pluginterfaces/base/ipluginbase.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    // strnlen stops at the capacity, so a 64-byte array with no terminator yields all 64 bytes.
    // trim then drops the padding around the text.
    juce::String fromChars (const char* text, size_t capacity)
    {
        // Factory strings are fixed-size arrays that need not end with a terminator.
        return juce::String::fromUTF8 (text, (int) strnlen (text, capacity)).trim();
    }

    // The capacity comes from the array type, so callers cannot pass a wrong size.
    template <size_t n>
    juce::String fromChars (const Steinberg::char8 (&text)[n])
    {
        return fromChars (text, n);
    }

    juce::String classIdToString (const Steinberg::TUID cid)
    {
        // The zeroed buffer is larger than the text FUID::toString writes, and that text ends with
        // a terminator.
        char text[64] = {};
        Steinberg::FUID::fromTUID (cid).toString (text);
        return text;
    }

    // These are the architecture folder names inside a VST3 bundle's Contents folder; other
    // platforms get an empty name.
    const char* architectureFolder()
    {
       #if JUCE_LINUX || JUCE_BSD
        #if JUCE_ARM && JUCE_64BIT
         return "aarch64-linux";
        #elif JUCE_ARM
         return "armv7l-linux";
        #elif JUCE_64BIT
         return "x86_64-linux";
        #else
         return "i386-linux";
        #endif
       #elif JUCE_WINDOWS
        #if JUCE_ARM
         return "arm64-win";
        #elif JUCE_64BIT
         return "x86_64-win";
        #else
         return "x86-win";
        #endif
       #else
        return "";
       #endif
    }

    /** The module's entry and exit points around the factory, as the VST3 module rules ask. */
    struct ModuleSession
    {
        // On Linux and BSD, a missing ModuleEntry leaves entered false, so read fails. On Windows,
        // a missing InitDll counts as entered. On any other platform no entry function is called
        // and entered stays false.
        explicit ModuleSession (juce::DynamicLibrary& lib) : library (lib)
        {
           #if JUCE_LINUX || JUCE_BSD
            if (auto* entry = reinterpret_cast<bool (*) (void*)> (library.getFunction ("ModuleEntry")))
                entered = entry (library.getNativeHandle());
           #elif JUCE_WINDOWS
            if (auto* entry = reinterpret_cast<bool (*)()> (library.getFunction ("InitDll")))
                entered = entry();
            else
                entered = true;
           #endif
        }

        // The exit function is called only after a successful entry.
        ~ModuleSession()
        {
            if (! entered)
                return;

           #if JUCE_LINUX || JUCE_BSD
            if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ModuleExit")))
                exit();
           #elif JUCE_WINDOWS
            if (auto* exit = reinterpret_cast<bool (*)()> (library.getFunction ("ExitDll")))
                exit();
           #endif
        }

        juce::DynamicLibrary& library;
        bool entered = false;
    };
}

juce::File Vst3ModuleInfo::findBinary (const juce::File& bundle)
{
    // A path to a file is used as the binary itself; only a folder is treated as a bundle.
    if (bundle.existsAsFile())
        return bundle;

    const auto folder = bundle.getChildFile ("Contents").getChildFile (architectureFolder());

   #if JUCE_WINDOWS
    // On Windows the binary has the bundle's own name; elsewhere the extension becomes ".so". For
    // example, "Foo.vst3" on 64-bit x86 Linux gives Contents/x86_64-linux/Foo.so.
    return folder.getChildFile (bundle.getFileName());
   #else
    return folder.getChildFile (bundle.getFileNameWithoutExtension() + ".so");
   #endif
}

Outcome Vst3ModuleInfo::read (const juce::File& bundle, Vst3ModuleInfo& result)
{
    using namespace Steinberg;

    const auto binary = findBinary (bundle);

    if (! binary.existsAsFile())
        return Outcome::fail ("no module binary for this platform in " + bundle.getFullPathName()
                              + " (looked for " + binary.getFullPathName() + ")");

    juce::DynamicLibrary library;

    if (! library.open (binary.getFullPathName()))
        return Outcome::fail ("cannot load " + binary.getFullPathName());

    using GetFactory = IPluginFactory* (PLUGIN_API*)();
    auto* getFactory = reinterpret_cast<GetFactory> (library.getFunction ("GetPluginFactory"));

    if (getFactory == nullptr)
        return Outcome::fail (binary.getFullPathName() + " has no GetPluginFactory entry point");

    // The entry function runs after the factory function is found but before the factory is
    // requested.
    ModuleSession session (library);

    if (! session.entered)
        return Outcome::fail ("the module's entry point refused to start");

    auto* factory = getFactory();

    if (factory == nullptr)
        return Outcome::fail ("the module returned no factory");

    PFactoryInfo factoryInfo;
    factory->getFactoryInfo (&factoryInfo);
    result.vendor = fromChars (factoryInfo.vendor);
    result.url    = fromChars (factoryInfo.url);
    result.email  = fromChars (factoryInfo.email);
    result.flags  = (int) factoryInfo.flags;

    IPluginFactory2* factory2 = nullptr;

    // A successful query adds a reference, which is released after the loop. The pointer is reset
    // on failure, so it is released only when it was obtained.
    if (factory->queryInterface (IPluginFactory2::iid, reinterpret_cast<void**> (&factory2)) != kResultOk)
        factory2 = nullptr;

    for (int32 i = 0; i < factory->countClasses(); ++i)
    {
        ClassInfo info;
        PClassInfo2 info2;

        // A class whose info cannot be read either way is skipped, so a class's place in the
        // result can differ from its factory index.
        if (factory2 != nullptr && factory2->getClassInfo2 (i, &info2) == kResultOk)
        {
            info = { fromChars (info2.category), fromChars (info2.name), fromChars (info2.subCategories),
                     fromChars (info2.vendor), fromChars (info2.version), fromChars (info2.sdkVersion),
                     classIdToString (info2.cid) };
        }
        else
        {
            PClassInfo basic;

            if (factory->getClassInfo (i, &basic) != kResultOk)
                continue;

            info.category = fromChars (basic.category);
            info.name     = fromChars (basic.name);
            info.classId  = classIdToString (basic.cid);
        }

        result.classes.push_back (info);
    }

    if (factory2 != nullptr)
        factory2->release();

    // The factory is released before the session's exit function runs, when read returns.
    factory->release();
    return Outcome::ok();
}
