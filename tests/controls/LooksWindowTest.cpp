#include "controls/CustomLookAndFeelTT.h"
#include "controls/DarkAlertLookAndFeel.h"
#include "controls/InfoButtonLookAndFeel.h"
#include "controls/PresetLookAndFeel.h"
#include "controls/PresetNavButtonLookAndFeel.h"
#include "tests/common/DrivenTime.h"
#include "tests/common/MessageThreadObject.h"
#include "tests/common/TestPictures.h"
#include "tests/controls/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>

namespace
{
    /** The desktop windows other than the test window: menus, dialogs, tooltips. */
    juce::Array<juce::Component*> otherDesktopWindows (const juce::Component& testWindow)
    {
        juce::Array<juce::Component*> found;
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c != &testWindow && c->isShowing())
                found.add (c);

        return found;
    }

    // A window with the controls the looks are made for. Looks are declared first so that they
    // outlive the components that use them.
    class LooksWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            onMessageThread ([this]
            {
                window = makeOnMessageThread<TestWindow> (juce::Rectangle<int> (40, 40, 560, 300));

                previous = makeOnMessageThread<juce::TextButton> ("<");
                previous->setLookAndFeel (&presetNavLook);
                window->addAndMakeVisible (*previous);
                previous->setBounds (20, 20, 80, 60);

                info = makeOnMessageThread<juce::TextButton>();
                info->setLookAndFeel (&infoLook);
                info->setClickingTogglesState (true);
                window->addAndMakeVisible (*info);
                info->setBounds (120, 30, 40, 40);

                // Screen bounds (300, 200, 120, 24).
                box = makeOnMessageThread<juce::ComboBox>();
                box->setLookAndFeel (&presetLook);
                box->addItemList ({ "off", "2x", "4x", "8x" }, 1);
                box->setSelectedId (2, juce::dontSendNotification);
                window->addAndMakeVisible (*box);
                box->setBounds (260, 160, 120, 24);
            });
        }

        void TearDown() override
        {
            onMessageThread ([this]
            {
                juce::PopupMenu::dismissAllActiveMenus();
                window->hoverAt ({ 5, 290 });
                TestWindow::parkPointer();
                box.reset();
                info.reset();
                previous.reset();
                window.reset();
            });
            // The menus' and dialogs' deferred deletions run before the next test's windows.
            flushMessageThread();
        }

        juce::Image snapshotOf (juce::Component& c)
        {
            return onMessageThread ([&c] { return c.createComponentSnapshot (c.getLocalBounds()); });
        }

        void hover (juce::Component& c)
        {
            onMessageThread ([&] { window->hoverAt (window->centreOf (c)); });
        }

        PresetNavButtonLookAndFeel presetNavLook;
        InfoButtonLookAndFeel infoLook;
        PresetLookAndFeel presetLook;

        MessageThreadObject<TestWindow> window;
        MessageThreadObject<juce::TextButton> previous, info;
        MessageThreadObject<juce::ComboBox> box;
    };
}

TEST_F (LooksWindowTest, LargeButtonLightensUnderTheMouse)
{
    EXPECT_EQ (snapshotOf (*previous).getPixelAt (10, 30), juce::Colour (0xff2a2a2a));

    hover (*previous);
    EXPECT_EQ (snapshotOf (*previous).getPixelAt (10, 30), juce::Colour (0xff454545));

    onMessageThread ([this] { window->pressAt (window->centreOf (*previous)); });
    EXPECT_EQ (snapshotOf (*previous).getPixelAt (10, 30), juce::Colour (0xff232323));
    onMessageThread ([this] { window->releaseAt (window->centreOf (*previous)); });
}

TEST_F (LooksWindowTest, InfoButtonBrightensUnderTheMouse)
{
    EXPECT_NEAR (brightestAlpha (snapshotOf (*info)), 89, 1);    // off: 0.35

    hover (*info);
    EXPECT_NEAR (brightestAlpha (snapshotOf (*info)), 140, 1);   // off and hovered: 0.55

    onMessageThread ([this]
    {
        window->pressAt (window->centreOf (*info));
        window->releaseAt (window->centreOf (*info));
    });
    ASSERT_TRUE (onMessageThread ([this] { return info->getToggleState(); }));
    EXPECT_EQ (brightestAlpha (snapshotOf (*info)), 255);         // on and hovered: 1.0

    onMessageThread ([this] { window->hoverAt ({ 5, 290 }); });
    EXPECT_NEAR (brightestAlpha (snapshotOf (*info)), 204, 1);   // on: 0.8
}

TEST_F (LooksWindowTest, ComboBoxListOpensWideToTheRightOfTheBox)
{

    ASSERT_EQ (onMessageThread ([this] { return box->getScreenBounds(); }), juce::Rectangle<int> (300, 200, 120, 24));

    // Like a window the user has clicked into: a menu closes at once when no window of the
    // process has the keyboard focus. The menu is made and shown within showPopup, and is looked
    // at in the same message-thread turn, before its own mouse-watching timer ticks.
    const auto [menuBounds, screenWidth, picture] = onMessageThread ([this]
    {
        window->grabKeyboardFocus();
        box->showPopup();

        const auto windows = otherDesktopWindows (*window);
        const auto bounds = windows.size() == 1 ? windows.getFirst()->getScreenBounds() : juce::Rectangle<int>();
        const auto width = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea.getWidth();

        // Move onto the third item ("4x") so that it lights up: the pointer, and the move the
        // window system would send the menu.
        if (windows.size() == 1)
        {
            const auto local = juce::Point<int> (100, bounds.getHeight() * 5 / 8);
            juce::Desktop::setMousePosition (bounds.getPosition() + local);

            if (auto* peer = windows.getFirst()->getPeer())
                peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, local.toFloat(), {},
                                        juce::MouseInputSource::defaultPressure,
                                        juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
        }

        return std::tuple (bounds, width,
                           TestWindow::screenshot (juce::Rectangle<int> (40, 40, 560, 300).getUnion (bounds)));
    });

    ASSERT_FALSE (menuBounds.isEmpty());

    // At least 800 px wide (or as wide as the screen allows), hung below the target area that
    // starts 50 px right of the box.
    EXPECT_GE (menuBounds.getWidth(), juce::jmin (800, screenWidth - 24));
    EXPECT_GE (menuBounds.getY(), 224);

    if (screenWidth >= 1200)
    {
        EXPECT_EQ (menuBounds.getX(), 350);
    }

    const auto file = saveTestPicture (picture, "combo-list-open");
    SCOPED_TRACE (file.getFullPathName().toStdString());

    // The list's background and, somewhere on it, the highlighted item.
    const auto origin = juce::Rectangle<int> (40, 40, 560, 300).getUnion (menuBounds).getPosition();
    const auto inMenu = menuBounds - origin;
    int backgroundPixels = 0, highlightPixels = 0;

    for (int y = inMenu.getY(); y < inMenu.getBottom(); ++y)
    {
        for (int x = inMenu.getX(); x < inMenu.getRight(); ++x)
        {
            const auto c = picture.getPixelAt (x, y);
            backgroundPixels += c == juce::Colour (0xff706145) ? 1 : 0;
            highlightPixels += c == juce::Colour (0xff3c3325) ? 1 : 0;
        }
    }

    EXPECT_GT (backgroundPixels, inMenu.getWidth() * 10);
    EXPECT_GT (highlightPixels, inMenu.getWidth() * 5);
}

TEST_F (LooksWindowTest, DarkAlertWindow)
{
    DarkAlertLookAndFeel alertLook;
    MessageThreadObject<juce::AlertWindow> alert;

    onMessageThread ([&]
    {
        alert = makeOnMessageThread<juce::AlertWindow> ("Save preset", "Enter a name for the new preset",
                                                     juce::MessageBoxIconType::QuestionIcon);
        alert->setLookAndFeel (&alertLook);
        alert->addTextEditor ("name", "Warm vocal");
        alert->addButton ("Save", 1);
        alert->addButton ("Cancel", 0);
        alert->setTopLeftPosition (150, 120);
        alert->enterModalState (true, nullptr, false);
    });

    // The window and its layout are complete once it is modal; the picture is painted from it.
    const auto [bounds, picture] = onMessageThread ([&]
    {
        const auto b = alert->getScreenBounds();
        return std::pair (b, TestWindow::screenshot (b));
    });
    saveTestPicture (picture, "alert-window");

    // Dark rounded box with its outline; no icon where the framework would put one.
    EXPECT_EQ (picture.getPixelAt (bounds.getWidth() / 2, 0), juce::Colour (0xff444444));
    EXPECT_EQ (picture.getPixelAt (bounds.getWidth() - 10, bounds.getHeight() / 2), juce::Colour (0xff1a1a1a));
    EXPECT_EQ (picture.getPixelAt (20, 20), juce::Colour (0xff1a1a1a));

    onMessageThread ([&]
    {
        alert->exitModalState (0);
        alert->setLookAndFeel (nullptr);
        alert.reset();
    });
}

TEST_F (LooksWindowTest, TooltipWindowBelowLeftOfTheMouse)
{
    CustomLookAndFeelTT tooltipLook;
    MessageThreadObject<juce::TooltipWindow> tooltips;

    // The tooltip window hides an unrequested tip on its next timer tick, so it is looked at
    // in the same message-thread turn it was shown in.
    const auto [bounds, picture] = onMessageThread ([&]
    {
        tooltips = makeOnMessageThread<juce::TooltipWindow> (nullptr, 100000);
        tooltips->setLookAndFeel (&tooltipLook);
        tooltips->displayTip ({ 400, 120 }, "Input gain");
        return std::pair (tooltips->getScreenBounds(), TestWindow::screenshot ({ 40, 40, 560, 300 }));
    });
    saveTestPicture (picture, "tooltip-window");

    const auto textWidth = juce::GlyphArrangement::getStringWidthInt (juce::FontOptions (20.0f), "Input gain");
    EXPECT_EQ (bounds, juce::Rectangle<int> (350, 170, textWidth + 20, 40));

    // Near-black box where the tip stands.
    const auto inside = picture.getPixelAt (bounds.getRight() - 3 - 40, bounds.getBottom() - 5 - 40);
    EXPECT_LT (inside.getRed(), 0x10);

    onMessageThread ([&]
    {
        tooltips->setLookAndFeel (nullptr);
        tooltips.reset();
    });
}
