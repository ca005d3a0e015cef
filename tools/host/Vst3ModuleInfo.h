#pragma once

#include "tools/host/Outcome.h"

#include <vector>

/** What a VST3 module's factory says about itself and its classes, read by loading the module's
    binary and calling its entry points, as a DAW's plug-in scanner does.
*/
struct Vst3ModuleInfo
{
    struct ClassInfo
    {
        juce::String category, name, subCategories, vendor, version, sdkVersion, classId;
    };

    juce::String vendor, url, email;
    int flags = 0;
    std::vector<ClassInfo> classes;

    /** Reads the factory of the module in the given .vst3 bundle (or single-file module). */
    static Outcome read (const juce::File& bundle, Vst3ModuleInfo& result);

    /** The module's binary inside a bundle for this platform and architecture. */
    static juce::File findBinary (const juce::File& bundle);
};
