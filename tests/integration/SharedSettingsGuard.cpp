#include "tests/integration/SharedSettingsGuard.h"

#include "editor/EditorSettings.h"

SharedSettingsGuard::SharedSettingsGuard()
{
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
}
