/*
 * Tests of the about box opened from the editor's logo button, each run through onMessageThread on
 * the editor built by the EditorActionsTest fixture. They check the box's centred bounds over a
 * dimming overlay at several window sizes. They also check which inputs close the box or the
 * overlay, and the hover state and colour of the close cross. Further checks cover the link's
 * cursor, brightness and the address it opens, and pixel colours of a box painted on its own. The
 * last test requires that opening the box while the editor is off screen takes no focus and prints
 * no assertion.
 */
#include "tests/common/TestPictures.h"
#include "tests/editor/EditorActionsFixture.h"

namespace
{
    using AboutBoxTest = EditorActionsTest;

    /** The box painted on its own at its size. */
    juce::Image paintedBox (AboutDialog& box)
    {
        // A snapshot at scale 1 of the box's own bounds, so pixel coordinates in the tests are the
        // box's local coordinates.
        return box.createComponentSnapshot (box.getLocalBounds(), true, 1.0f);
    }

    /** The pointer moved to a point of a component, as the window system reports it. */
    void moveTo (juce::Component& c, juce::Point<int> local)
    {
        BrowserInput::moveTo (c, local);
    }
}

//==============================================================================
TEST_F (AboutBoxTest, OpensInTheMiddleOverTheDimmingAtEveryWindowSize)
{
    struct Case { int width, height; };
    // The box is 340 x 290 around the window's centre. For 481 x 280, x is 481 / 2 - 170 = 70 and
    // y is 140 - 145 = -5, so the box may reach 5 pixels above the window rather than being
    // clamped.
    const Case cases[] = { { 960, 560 }, { 1920, 1120 }, { 481, 280 } };

    for (const auto& c : cases)
    {
        // Names the size in any failure message, since all cases share one body.
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        // Each size runs in one message-thread step and ends with Escape closing the box, so the
        // next size opens it afresh.
        onMessageThread ([&]
        {
            editor->setSize (c.width, c.height);
            clickButton (access->logoButton());

            auto* box = access->aboutDialog();
            auto* dimming = access->dimmingOverlay();
            ASSERT_NE (box, nullptr);
            ASSERT_NE (dimming, nullptr);

            EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (c.width / 2 - 170, c.height / 2 - 145, 340, 290));
            EXPECT_TRUE (box->getTransform().isIdentity());
            EXPECT_EQ (dimming->getBounds(), editor->getLocalBounds());
            EXPECT_TRUE (box->isShowing());
            EXPECT_TRUE (dimming->isShowing());
            // The box sits above the dimming and is the editor's topmost child.
            EXPECT_GT (editor->getIndexOfChildComponent (box), editor->getIndexOfChildComponent (dimming));
            EXPECT_EQ (editor->getIndexOfChildComponent (box), editor->getNumChildComponents() - 1);
            // Passing false means the box itself, not one of its children, must hold the focus.
            EXPECT_TRUE (box->hasKeyboardFocus (false));

            // In box-local coordinates, the close box's right edge is 307 + 21 = 328 and its
            // bottom is 12 + 21 = 33.
            EXPECT_EQ (box->getCloseBox(), juce::Rectangle<float> (307.0f, 12.0f, 21.0f, 21.0f));
            EXPECT_EQ (box->getLink().getBounds(), juce::Rectangle<int> (20, 258, 300, 24));

            // Resizing the window while it is open moves neither.
            const auto boxBefore = box->getBounds();
            editor->setSize (c.width + 240, c.height + 140);
            EXPECT_EQ (box->getBounds(), boxBefore);
            // The dimming keeps the size it had on opening, not the enlarged editor's bounds.
            EXPECT_EQ (dimming->getBounds(), juce::Rectangle<int> (0, 0, c.width, c.height));

            // pressKey returning true means Escape was consumed.
            EXPECT_TRUE (pressKey (juce::KeyPress (juce::KeyPress::escapeKey)));
            EXPECT_FALSE (box->isVisible());
            EXPECT_FALSE (dimming->isVisible());
        });
    }

    onMessageThread ([this]
    {
        // The same two objects come back, centred in the window as it is now.
        auto* box = access->aboutDialog();
        // Reopening after the loop returns the same objects. The editor is now the last case's
        // enlarged size, 721 x 420, and the box's centre must equal its centre (360, 210).
        clickButton (access->logoButton());
        EXPECT_EQ (access->aboutDialog(), box);
        EXPECT_EQ (box->getBounds().getCentre(), editor->getLocalBounds().getCentre());
        saveTestPicture (editor->createComponentSnapshot (editor->getLocalBounds()), "editor-about");
    });
}

TEST_F (AboutBoxTest, ClosesByItsCloseBoxAndEscapeOnlyAndTheDimmingByItsOwnClick)
{
    onMessageThread ([this]
    {
        clickButton (access->logoButton());
        auto& box = *access->aboutDialog();
        auto& dimming = *access->dimmingOverlay();

        // Clicks in the panel outside the close box, and other keys, leave it open.
        for (const auto point : { juce::Point<int> (306, 20), juce::Point<int> (170, 100), juce::Point<int> (320, 34) })
        {
            BrowserInput::click (box, point);
            EXPECT_TRUE (box.isVisible()) << point.toString();
        }

        // A letter key sent through the editor is not consumed, and Return sent straight to the
        // box's keyPressed is not consumed either.
        EXPECT_FALSE (pressKey (juce::KeyPress ('a', {}, 'a')));
        EXPECT_FALSE (box.keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
        EXPECT_TRUE (box.isVisible());

        // The dimming goes by its own click; the box stays until closed.
        BrowserInput::click (dimming, { 5, 5 });
        EXPECT_FALSE (dimming.isVisible());
        EXPECT_TRUE (box.isVisible());

        // Reopening while the box is still visible brings the dimming back.
        clickButton (access->logoButton());
        EXPECT_TRUE (dimming.isVisible());

        // The close box's corner is inside, its far edges are not.
        BrowserInput::click (box, { 328, 33 });
        EXPECT_TRUE (box.isVisible());
        // (307, 12) is the close box's top-left corner and lies inside; (328, 33) lies one pixel
        // past the far corner and so outside.
        BrowserInput::click (box, { 307, 12 });
        EXPECT_FALSE (box.isVisible());
        EXPECT_FALSE (dimming.isVisible());
    });
}

TEST_F (AboutBoxTest, TheCloseCrossLightsUnderThePointer)
{
    onMessageThread ([this]
    {
        clickButton (access->logoButton());
        auto& box = *access->aboutDialog();
        const auto centre = box.getCloseBox().getCentre().toInt();

        struct Step { juce::Point<int> at; bool lit; juce::uint32 crossColour; };
        // The steps go from mid-panel to the centre, then to just inside the top-left corner at
        // (308, 13), one pixel left of the box at 306, and just inside the far corner at (327,
        // 32). Lit expects the brighter cross colour; unlit expects the resting one.
        const Step steps[] =
        {
            { { 200, 150 }, false, 0xff888888 },
            { centre, true, 0xffffffff },
            { { 308, 13 }, true, 0xffffffff },
            { { 306, 13 }, false, 0xff888888 },
            { { 327, 32 }, true, 0xffffffff },
        };

        for (const auto& step : steps)
        {
            moveTo (box, step.at);
            EXPECT_EQ (box.isCloseHovered(), step.lit) << step.at.toString();
            // Each check paints a fresh snapshot, so the colour reflects the hover state left by
            // the last move.
            EXPECT_EQ (paintedBox (box).getPixelAt (centre.x, centre.y).getARGB(), step.crossColour) << step.at.toString();
        }

        // Leaving the box over the cross's side of the panel puts the cross out.
        moveTo (*editor, box.getBounds().getTopRight() + juce::Point<int> (20, 20));
        EXPECT_FALSE (box.isCloseHovered());
    });
}

TEST_F (AboutBoxTest, TheLinkShowsTheHostAndOpensTheAddress)
{
    onMessageThread ([this]
    {
        clickButton (access->logoButton());
        auto& link = access->aboutDialog()->getLink();

        std::vector<juce::String> opened;
        // Replaces openAddress with a recorder, so a click stores the URL string instead of
        // opening it.
        link.openAddress = [&opened] (const juce::URL& url) { opened.push_back (url.toString (true)); };

        EXPECT_EQ (link.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
        const auto resting = link.createComponentSnapshot (link.getLocalBounds(), true, 1.0f);
        // The resting link's brightest alpha must be within 2 of 178; under the pointer it becomes
        // fully opaque at 255.
        EXPECT_NEAR (brightestAlpha (resting), 178, 2);

        moveTo (link, { 150, 12 });
        const auto hovered = link.createComponentSnapshot (link.getLocalBounds(), true, 1.0f);
        EXPECT_EQ (brightestAlpha (hovered), 255);
        saveTestPicture (hovered, "about-link-hovered", 3);

        // One click must open exactly once, passing the address string through unchanged.
        BrowserInput::click (link, { 150, 12 });
        ASSERT_EQ (opened.size(), 1u);
        EXPECT_EQ (opened.front(), AboutDialog::websiteAddress);
        EXPECT_EQ (juce::URL (AboutDialog::websiteAddress).getDomain(), "www.example.com");
    });
}

TEST_F (AboutBoxTest, PanelColoursAndLayout)
{
    onMessageThread ([this]
    {
        // A box built on its own, outside the editor, so no dimming or window affects its pixels.
        AboutDialog box;
        box.setSize (340, 290);
        const auto picture = paintedBox (box);
        saveTestPicture (picture, "about-box", 2);

        struct Probe { int x, y; juce::uint32 argb; const char* what; };
        const Probe probes[] =
        {
            { 0, 0, 0xff1a1a1a, "corner outside the border" },
            { 339, 289, 0xff1a1a1a, "opposite corner" },
            { 170, 0, 0xff7abec1, "border, top" },
            { 170, 1, 0xff7abec1, "border, top" },
            { 0, 145, 0xff7abec1, "border, left" },
            { 339, 145, 0xff7abec1, "border, right" },
            { 317, 22, 0xff888888, "close cross" },
        };

        // Within 2 per channel: a stroked outline may miss full cover by a hair.
        for (const auto& p : probes)
        {
            const auto got = picture.getPixelAt (p.x, p.y);
            const juce::Colour expected (p.argb);

            // Compares each channel through a structured binding over pairs; a failure names the
            // probe and shows the pixel's full colour.
            for (auto [a, b] : { std::pair (got.getRed(), expected.getRed()), std::pair (got.getGreen(), expected.getGreen()),
                                 std::pair (got.getBlue(), expected.getBlue()), std::pair (got.getAlpha(), expected.getAlpha()) })
                EXPECT_NEAR ((int) a, (int) b, 2) << p.what << ": " << got.toDisplayString (true);
        }

        // The glow lifts the panel only a little, towards the accent's hue.
        const auto glow = picture.getPixelAt (68, 43);
        EXPECT_GT (glow.getBrightness(), juce::Colour (0xff1a1a1a).getBrightness());
        EXPECT_LT (glow.getBrightness(), 0.2f);
        EXPECT_GT (glow.getBlue(), glow.getRed());

        // The logo sits 34 x 32 at (152, 22); the rows' values are white, the captions grey.
        auto countWhere = [&] (juce::Rectangle<int> area, auto predicate)
        {
            int n = 0;
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    n += predicate (picture.getPixelAt (x, y)) ? 1 : 0;
            return n;
        };

        const auto bright = [] (juce::Colour c) { return c.getBrightness() > 0.5f; };
        EXPECT_GT (countWhere ({ 152, 22, 34, 32 }, bright), 50);
        // The 30-pixel strip left of the logo, x 120 to 149, must have no bright pixel.
        EXPECT_EQ (countWhere ({ 120, 22, 30, 32 }, bright), 0);
        // The values area spans x 135 to 334 and y 78 to 177, which is 22 * 4 + 12 = 100 pixels
        // tall; pure white pixels there are value text. The caption area from x 30 has no pixel
        // brighter than 0.6.
        EXPECT_GT (countWhere ({ 135, 78, 200, 22 * 4 + 12 }, [] (juce::Colour c) { return c.getARGB() == 0xffffffff; }), 20);
        EXPECT_EQ (countWhere ({ 30, 78, 100, 100 }, [] (juce::Colour c) { return c.getBrightness() > 0.6f; }), 0);
        // The band at y 186 to 207 must contain at least one pixel of exactly this grey.
        EXPECT_GT (countWhere ({ 30, 186, 250, 22 }, [] (juce::Colour c) { return c.getARGB() == 0xff666666; }), 0);
    });
}

TEST_F (AboutBoxTest, TakesTheKeyboardFocusOnlyWhenOnScreen)
{
    onMessageThread ([this]
    {
        // A host may open the box's editor before its window is on screen: no focus to take
        // then, and no complaint from the framework (its debug build reports one on stderr).
        editor->removeFromDesktop();
        ASSERT_FALSE (editor->isShowing());

        // Collects everything written to stderr while the box opens, so a framework assertion
        // message would show up in complaints.
        testing::internal::CaptureStderr();
        editor->onAboutClicked();
        const auto complaints = testing::internal::GetCapturedStderr();

        auto* box = access->aboutDialog();
        ASSERT_NE (box, nullptr);
        EXPECT_TRUE (box->isVisible());
        EXPECT_FALSE (box->hasKeyboardFocus (false));
        EXPECT_EQ (complaints.find ("Assertion"), std::string::npos) << complaints;

        // Back on the desktop and visible, a logo click gives the same box the focus.
        editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
        editor->setVisible (true);
        clickButton (access->logoButton());
        EXPECT_TRUE (box->hasKeyboardFocus (false));
    });
}
