#include "tests/editor/EditorWindowFixture.h"

#if JUCE_LINUX || JUCE_BSD

#include "tests/common/ServerSideInput.h"
#include "tests/common/WindowSystemEvents.h"

#include <optional>
#include <utility>

// The size a host or the user gives the editor, kept from one opening to the next as hosts open
// it: a new editor at every opening, inside a window of the host's (another X client's), which
// the host may destroy under the open editor.

namespace
{
    struct Size
    {
        int width, height;

        bool operator== (const Size& other) const    { return width == other.width && height == other.height; }
    };

    std::ostream& operator<< (std::ostream& s, const Size& size)
    {
        return s << size.width << " x " << size.height;
    }

    // Sizes the constrainer gives: the issue's, the width that once lost a pixel to a float, one
    // whose height falls on a half pixel, one pixel from the default, and both limits.
    constexpr Size sizes[] { { 1359, 793 }, { 1000, 583 }, { 1362, 794 }, { 961, 561 }, { 480, 280 }, { 2880, 1680 } };
    constexpr Size defaultSize { 960, 560 };
    constexpr int reopenings = 4;
}

class EditorSizeTest : public EditorWindowFixture
{
protected:
    void TearDown() override
    {
        onMessageThread ([this] { close(); });
        EditorWindowFixture::TearDown();
    }

    /** A new editor in a new window of the host's, placed and on the screen as a host shows it;
        with settle false, what the window system answers is left waiting in the queue.
    */
    Size openInHostWindow (bool settle = true)
    {
        return onMessageThread ([this, settle]
        {
            hostWindow = input.createHostWindow ({ 0, 0, 2880, 1680 });
            editor = makeOnMessageThread<GuipluginAudioProcessorEditor> (*processor, options);
            editor->stopTimer();
            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (0, hostWindow);
            editor->setVisible (true);

            if (settle)
                dispatchWindowSystemEvents();
            else
                sendWindowSystemRequests();

            return sizeOfEditor();
        });
    }

    /** The host closes the editor, then its window. Call on the message thread. */
    void close()
    {
        editor.reset();

        if (hostWindow != nullptr)
            input.destroyWindow (std::exchange (hostWindow, nullptr));
    }

    /** The host destroys its window with the editor still open in it, and the editor hears of
        it; then the host closes the editor. Call on the message thread.
    */
    void destroyHostWindowUnderTheEditor()
    {
        input.destroyWindow (std::exchange (hostWindow, nullptr));
        dispatchWindowSystemEvents();
        editor.reset();
    }

    Size sizeOfEditor() const    { return { editor->getWidth(), editor->getHeight() }; }

    /** Opens and closes the editor again and again, as the host would; the sizes it opened at. */
    std::vector<Size> reopen()
    {
        std::vector<Size> opened;

        for (int i = 0; i < reopenings; ++i)
        {
            opened.push_back (openInHostWindow());
            onMessageThread ([this] { close(); });
        }

        return opened;
    }

    ServerSideInput input;
    void* hostWindow = nullptr;
};

TEST_F (EditorSizeTest, TheSizeTheHostGaveOpensAtEveryLaterOpening)
{
    ASSERT_TRUE (input.isAvailable()) << "no X server";

    for (const auto size : sizes)
    {
        SCOPED_TRACE (::testing::PrintToString (size));
        options = testSettingsOptions ("settings-" + juce::String (size.width));

        // The host sizes the editor on the screen, as its onSize does; the editor closes with it.
        EXPECT_EQ (openInHostWindow(), defaultSize);
        onMessageThread ([this, size]
        {
            editor->setSize (size.width, size.height);
            dispatchWindowSystemEvents();
            close();
        });

        EXPECT_EQ (reopen(), std::vector<Size> (reopenings, size));
    }
}

TEST_F (EditorSizeTest, AHostDestroyingItsWindowUnderTheEditorLeavesTheSizeAsItWas)
{
    ASSERT_TRUE (input.isAvailable()) << "no X server";

    struct Case
    {
        const char* what;
        std::optional<Size> hostSize;   // given to the editor before the host destroys its window
        bool answersWaiting;            // the window system's answers to the editor's last requests
                                        // still wait to be handled when the window goes
    };

    const Case cases[]
    {
        { "at the default size, right after opening", std::nullopt, true },
        { "at the default size, settled", std::nullopt, false },
        { "right after the host's resize", Size { 1359, 793 }, true },
        { "after the host's resize, settled", Size { 1359, 793 }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        options = testSettingsOptions ("settings-" + juce::String ((int) (&c - cases)));

        openInHostWindow (! c.answersWaiting || c.hostSize.has_value());

        onMessageThread ([this, &c]
        {
            if (c.hostSize.has_value())
            {
                editor->setSize (c.hostSize->width, c.hostSize->height);

                if (c.answersWaiting)
                    sendWindowSystemRequests();
                else
                    dispatchWindowSystemEvents();
            }

            destroyHostWindowUnderTheEditor();
        });

        EXPECT_EQ (reopen(), std::vector<Size> (reopenings, c.hostSize.value_or (defaultSize)));
    }
}

#endif
