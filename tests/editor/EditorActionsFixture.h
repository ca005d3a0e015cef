#pragma once

#include "presets/store/ProcessorPresetManager.h"
#include "tests/editor/EditorWindowFixture.h"
#include "tests/presets/BrowserInput.h"

#include <map>
#include <optional>

#if JUCE_LINUX
 #include <fcntl.h>
 #include <linux/fs.h>
 #include <sys/ioctl.h>
 #include <unistd.h>
#endif

/** Makes a folder refuse new, renamed and deleted entries while it lives, for root too: the
    permission bits stop a user, but root ignores them, so root gets the immutable attribute.
*/
class ReadOnlyFolder
{
public:
    explicit ReadOnlyFolder (juce::File f) : folder (std::move (f))
    {
       #if JUCE_LINUX
        applied = geteuid() == 0 ? setImmutable (true) : folder.setReadOnly (true);
       #endif
    }

    ~ReadOnlyFolder()
    {
       #if JUCE_LINUX
        if (applied)
            geteuid() == 0 ? setImmutable (false) : folder.setReadOnly (false);
       #endif
    }

    bool isApplied() const noexcept    { return applied; }

private:
   #if JUCE_LINUX
    bool setImmutable (bool on)
    {
        const auto fd = ::open (folder.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY);

        if (fd < 0)
            return false;

        int flags = 0;
        auto ok = ioctl (fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ok && ioctl (fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close (fd);
        return ok;
    }
   #endif

    juce::File folder;
    bool applied = false;
};

using FolderContents = std::map<juce::String, juce::String>;

/** Every file below a folder, by relative path, with its text. */
inline FolderContents contentsOf (const juce::File& folder)
{
    FolderContents contents;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
        contents[entry.getFile().getRelativePathFrom (folder)] = entry.isDirectory() ? "<folder>" : entry.getFile().loadFileAsString();

    return contents;
}

/** The editor of a fresh processor, alone on the desktop, with an empty preset folder but
    for "Default". Its 30 Hz timer and the preset bar's timer are stopped; tests step them.
*/
class EditorActionsTest : public EditorWindowFixture
{
protected:
    void SetUp() override
    {
        EditorWindowFixture::SetUp();
        onMessageThread ([this] { folder = store().presetFolder; });
        openEditor();
    }

    void TearDown() override
    {
        EditorWindowFixture::TearDown();
        flush();
        folder.deleteRecursively();
    }

    /** Opens the editor with the preset bar's timer stopped after one look at the shown name,
        as 500 ms after opening (the real timer may or may not have ticked by now).
    */
    void openEditor()
    {
        open();

        onMessageThread ([this]
        {
            access->presetBar().stopTimer();
            access->presetBar().timerCallback();
        });
    }

    /** Clicks a preset button on the message thread and lets the dialog it opens settle: a new
        text field takes its first text in a posted step, which would undo anything typed before.
    */
    void clickAndSettle (const juce::String& presetButtonText)
    {
        onMessageThread ([&] { clickButton (access->presetButton (presetButtonText)); });
        flush();
    }

    /** Opens a dialog with a preset button, types over its name field (when given a name),
        answers with one of its buttons and lets the answer arrive.
    */
    void openAndAnswer (const juce::String& presetButtonText, const juce::String& answer,
                        std::optional<juce::String> name = std::nullopt)
    {
        clickAndSettle (presetButtonText);

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);

            if (name.has_value())
                typeOver (*name);

            clickDialogButton (answer);
        });

        flush();
    }

    /** Lets the answers of dialogs and other posted steps run. */
    void flush()    { flushMessageThread(); }

    ProcessorPresetManager& store()          { return processor->getPresetManager(); }
    juce::String currentName()               { return store().getCurrentPresetName(); }
    juce::AlertWindow* dialog()              { return access->presetDialogs().getWindow(); }
    juce::File userPreset (const juce::String& name)    { return folder.getChildFile ("User").getChildFile (name + ".rcp"); }

    void clickButton (juce::Component& button)
    {
        BrowserInput::click (button, button.getLocalBounds().getCentre());
    }

    void clickDialogButton (const juce::String& name)
    {
        auto* button = dialog()->getButton (name);
        ASSERT_NE (button, nullptr) << name.toStdString();
        clickButton (*button);
    }

    /** A key as the window system delivers it, to whatever has the keyboard focus. */
    bool pressKey (const juce::KeyPress& key)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();
        return focused != nullptr && focused->getPeer() != nullptr && focused->getPeer()->handleKeyPress (key);
    }

    /** Replaces the focused text field's text by typing, as a user would. */
    void typeOver (const juce::String& text)
    {
        pressKey (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 0));
        pressKey (juce::KeyPress (juce::KeyPress::backspaceKey));

        for (auto c : text)
            pressKey (juce::KeyPress ((int) c, {}, c));
    }

    /** How many states the undo history holds. */
    size_t undoDepth()    { return access->undoHistory().getUndoStack().size(); }

    juce::File folder;
};
