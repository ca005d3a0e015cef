#include "tests/editor/EditorActionsFixture.h"

#if JUCE_LINUX || JUCE_BSD

#include "tests/common/MessageThreadObject.h"
#include "tests/common/ServerSideInput.h"
#include "tests/common/WindowManagerStandIn.h"
#include "tests/common/WindowSystemEvents.h"

// The preset dialogs of an editor inside a host's window, on a desktop with a window manager:
// a dialog's window appears only when the window manager maps it, some time after it was asked
// for, and keys typed go through the X server to the window that has the focus.

namespace
{
    const juce::String minus (juce::CharPointer_UTF8 ("\xe2\x88\x92"));

    struct WindowManagerCase
    {
        const char* what;
        bool focusesNewWindows;
    };

    const WindowManagerCase windowManagers[]
    {
        { "a window manager that gives new windows the focus", true },
        { "a window manager that leaves the focus with the host", false },
    };
}

class DialogsUnderWindowManagerTest : public EditorActionsTest
{
protected:
    void SetUp() override
    {
        EditorActionsTest::SetUp();

        onMessageThread ([this]
        {
            ASSERT_TRUE (input.isAvailable()) << "no X server with the XTest extension";

            // The editor goes inside the host's window; one already on the desktop keeps its
            // place when added again, so it is taken off first.
            hostWindow = input.createHostWindow ({ 0, 0, 960, 560 });
            editor->removeFromDesktop();
            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (0, hostWindow);

            windowManager = makeOnMessageThread<WindowManagerStandIn>();
            ASSERT_TRUE (windowManager->isAvailable()) << "another window manager holds the display";

            // The host's window has the focus, as after the user's click on it.
            windowManager->setFocus (hostWindow);
            dispatchWindowSystemEvents();
        });
    }

    void TearDown() override
    {
        onMessageThread ([this]
        {
            access->presetDialogs().close();
            windowManager.reset();
            editor->removeFromDesktop();

            if (hostWindow != nullptr)
                input.destroyWindow (hostWindow);
        });

        EditorActionsTest::TearDown();
    }

    /** Clicks a preset button; its dialog's window waits for the window manager, which then
        maps it and gives it the focus or not; then the user's hand moves onto the dialog. (Left
        inside the editor, the pointer would take the keys to the editor's window, whatever has
        the focus, and an editor blocked by a dialog hands them to the dialog's window.)
    */
    void openDialogUnder (const WindowManagerCase& windowManagerCase, const juce::String& presetButtonText)
    {
        clickAndSettle (presetButtonText);

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            EXPECT_EQ (windowManager->numWaitingWindows(), 1);
            EXPECT_FALSE (dialog()->getPeer()->isShowing()) << "the window manager has not mapped it yet";

            windowManager->mapWaitingWindows (windowManagerCase.focusesNewWindows);
            dispatchWindowSystemEvents();
            EXPECT_TRUE (dialog()->getPeer()->isShowing());

            input.moveTo (dialog()->getScreenBounds().getCentre());
            dispatchWindowSystemEvents();
        });

        flush();
    }

    /** Keys through the X server, to the window with the focus, handled as they arrive. */
    void type (const juce::String& text)
    {
        onMessageThread ([&] { input.type (text); dispatchWindowSystemEvents(); });
        flush();
    }

    void pressEscape()
    {
        onMessageThread ([&] { input.key (juce::KeyPress::escapeKey); dispatchWindowSystemEvents(); });
        flush();
    }

    /** The host's window takes the focus back, as after the user's next click on it. */
    void focusHostWindow()
    {
        onMessageThread ([this] { windowManager->setFocus (hostWindow); dispatchWindowSystemEvents(); });
    }

    ServerSideInput input;
    void* hostWindow = nullptr;
    MessageThreadObject<WindowManagerStandIn> windowManager;
};

TEST_F (DialogsUnderWindowManagerTest, ANameTypedAsTheSaveDialogAppearsIsSaved)
{
    for (const auto& windowManagerCase : windowManagers)
    {
        SCOPED_TRACE (windowManagerCase.what);
        const auto name = juce::String ("Warm Mix ") + juce::String ((int) (&windowManagerCase - windowManagers) + 1);

        openDialogUnder (windowManagerCase, "+");

        // No click into the field: the typed name replaces the current one.
        type (name);

        onMessageThread ([&]
        {
            ASSERT_NE (dialog(), nullptr);
            EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), dialog()->getTextEditor ("name"));
            EXPECT_EQ (dialog()->getTextEditorContents ("name"), name);
            clickDialogButton ("Save");
        });

        flush();

        onMessageThread ([&]
        {
            EXPECT_EQ (dialog(), nullptr);
            EXPECT_TRUE (userPreset (name).existsAsFile());
            EXPECT_EQ (currentName(), name);
        });

        focusHostWindow();
    }
}

TEST_F (DialogsUnderWindowManagerTest, EachDialogHasTheKeysAsSoonAsItAppears)
{
    for (const auto& windowManagerCase : windowManagers)
    {
        for (const auto& presetButtonText : { juce::String ("+"), minus })
        {
            SCOPED_TRACE (juce::String (windowManagerCase.what) + ", " + presetButtonText);

            openDialogUnder (windowManagerCase, presetButtonText);

            onMessageThread ([&]
            {
                ASSERT_NE (dialog(), nullptr);
                EXPECT_TRUE (dialog()->getPeer()->isFocused()) << "the dialog's window has the keyboard";

                // The name field of the save dialog, the first button of the delete dialog.
                auto* expected = presetButtonText == "+" ? static_cast<juce::Component*> (dialog()->getTextEditor ("name"))
                                                         : dialog()->getButton (0);
                EXPECT_EQ (juce::Component::getCurrentlyFocusedComponent(), expected);
            });

            pressEscape();

            onMessageThread ([&]
            {
                EXPECT_EQ (dialog(), nullptr);
                EXPECT_TRUE (folder.getChildFile ("Default.rcp").existsAsFile());
                EXPECT_EQ (currentName(), "Default");
            });

            focusHostWindow();
        }
    }
}

#endif
