#pragma once

#include <juce_core/juce_core.h>

/** Keeps the plug-in's all-users settings file out of a test's way. The editor run inside the
    host tool (as root) keeps its size in that file whatever HOME is, so one run's size would be
    the next run's default, and a developer's own file would be overwritten.

    Guards in other processes wait for this one to end. While a guard lives, the file the developer had waits beside it under another name; when the
    guard ends, whatever the test's runs wrote is deleted and the developer's file comes back as
    it was (or the folder goes again, if the runs made it).
*/
class SharedSettingsGuard
{
public:
    SharedSettingsGuard();
    ~SharedSettingsGuard();

    /** True when the file is out of the way: the runs start from the editor's defaults. */
    bool isClear() const    { return ! settingsFile.exists(); }

    const juce::File& getFile() const noexcept    { return settingsFile; }

private:
    juce::File settingsFile, keptFile;
    bool folderExisted = false, hadFile = false;
    int lockFd = -1;

    JUCE_DECLARE_NON_COPYABLE (SharedSettingsGuard)
};
