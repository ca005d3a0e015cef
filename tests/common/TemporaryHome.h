#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

/** Gives the test process a HOME of its own for its lifetime, so nothing a test does (preset
    folders, settings) reaches the real user's folders, and no test depends on what another left
    behind. The folder is deleted again at the end.
*/
class TemporaryHome
{
public:
    TemporaryHome()
    {
        char pattern[] = "/tmp/vantor-test-home-XXXXXX";

        if (const char* made = mkdtemp (pattern))
        {
            folder = made;
            setenv ("HOME", made, 1);
            unsetenv ("XDG_CONFIG_HOME");
            unsetenv ("XDG_DATA_HOME");
        }
    }

    ~TemporaryHome()
    {
        if (isValid())
            juce::File (folder).deleteRecursively();
    }

    bool isValid() const noexcept    { return folder.isNotEmpty(); }

private:
    juce::String folder;

    JUCE_DECLARE_NON_COPYABLE (TemporaryHome)
};
