#pragma once

#include <juce_core/juce_core.h>

#if JUCE_LINUX
 #include <dlfcn.h>
#endif

/** JUCE loads the X libraries at run time (the preset menus load XInput's too) and unloads them
    when its window system goes, which leaves what they still hold looking like leaks from an
    unknown module. Pinning them keeps that memory reachable, so the leak checker reports only
    real leaks. Call before JUCE loads them.
*/
inline void keepWindowSystemLibrariesLoaded()
{
   #if JUCE_LINUX
    for (auto* name : { "libX11.so.6", "libXext.so.6", "libXcursor.so.1", "libXinerama.so.1",
                        "libXrender.so.1", "libXrandr.so.2", "libXi.so.6" })
        dlopen (name, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
   #endif
}
