#include "tests/integration/SharedSettingsGuard.h"

#include "editor/EditorSettings.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

SharedSettingsGuard::SharedSettingsGuard()
{
    // One guard at a time across processes (test programs run in parallel, each with its own
    // HOME), else one would put back or delete the file while another's run uses it.
    lockFd = ::open ("/tmp/vantorv3-shared-settings.lock", O_RDWR | O_CREAT | O_CLOEXEC, 0666);

    if (lockFd >= 0)
        while (::flock (lockFd, LOCK_EX) != 0 && errno == EINTR)
        {}

    auto options = EditorSettings::productOptions();
    options.commonToAllUsers = true;
    settingsFile = options.getDefaultFile();
    folderExisted = settingsFile.getParentDirectory().isDirectory();
    hadFile = settingsFile.existsAsFile();

    // A rename within the folder: the kept file is the very same file, contents and mode.
    if (hadFile)
    {
        const auto aside = settingsFile.getSiblingFile (settingsFile.getFileName() + ".kept-by-test")
                                       .getNonexistentSibling (false);

        if (settingsFile.moveFileTo (aside))
            keptFile = aside;
    }
}

SharedSettingsGuard::~SharedSettingsGuard()
{
    // Only what the runs wrote is deleted: a file that could not be moved aside stays.
    if (! hadFile || keptFile != juce::File())
        settingsFile.deleteFile();

    if (keptFile != juce::File())
        keptFile.moveFileTo (settingsFile);

    const auto folder = settingsFile.getParentDirectory();

    if (! folderExisted && folder.isDirectory() && folder.findChildFiles (juce::File::findFilesAndDirectories, false).isEmpty())
        folder.deleteFile();

    if (lockFd >= 0)
        ::close (lockFd);   // releases the lock
}
