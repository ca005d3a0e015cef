/*
 * Drives a real editor window opened through the fixture's open(). The tests check that knobs,
 * switches, the oversampling box and the bypass button move the processor's parameters and the
 * host's gesture counts, and that parameter changes move the controls back. Mouse input is sent
 * through the window's peer, timed by the fixture's own clock, and pictures are checked through
 * component snapshots. Work on the window runs in onMessageThread lambdas. Host automation is also
 * made from the test thread, and flushMessageThread runs the updates it posts before the controls
 * are read. The editor's timer is stopped, so tests that need a tick call timerCallback
 * themselves.
 */
#include "controls/FilmStrip.h"
#include "tests/common/TestPictures.h"
#include "tests/editor/EditorWindowFixture.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numeric>

namespace
{
    using EditorWindowTest = EditorWindowFixture;

    // Brightness of a pixel's colour, used to compare the dimmed window with the lit one at the
    // same point.
    float brightness (juce::Colour c)    { return c.getBrightness(); }
}

//==============================================================================
TEST_F (EditorWindowTest, EveryControlShowsItsParameterOnOpening)
{
    // Every float away from its default; every switch flipped, so that the switches on by
    // default open off and the ones off by default open on.
    onMessageThread ([this]
    {
        // knobID gives the IDs in knob order, so knob n's slider is later checked against the same
        // parameter it was set through.
        for (int n = 1; n <= 16; ++n)
            setNormalised (knobID (n), 0.3f);

        // A switch counts as on at normalised 0.5 or above; setting it to the opposite end flips
        // it whatever its current state.
        for (const auto* id : { ParameterIDs::power, ParameterIDs::driveType, ParameterIDs::prePost, ParameterIDs::driveOn,
                                ParameterIDs::lowCutOn, ParameterIDs::lowOn, ParameterIDs::midOn, ParameterIDs::highOn,
                                ParameterIDs::airOn })
            setNormalised (id, parameter (id).getValue() >= 0.5f ? 0.0f : 1.0f);

        // Plain value 2 is the third choice; the checks below expect item index 2 with the text
        // 4x.
        setNormalised (ParameterIDs::oversampling, parameter (ParameterIDs::oversampling).convertTo0to1 (2.0f));
    });

    // The editor is made only after every parameter is set, so these checks test what it reads on
    // opening, not change notifications.
    open();

    onMessageThread ([this]
    {
        // Sliders hold plain values, so each is compared with the plain value converted back from
        // the normalised one, within 1e-4 for float rounding.
        for (int n = 1; n <= 16; ++n)
            EXPECT_NEAR (access->knob (n).getValue(), plainValue (knobID (n)), 1e-4) << "knob" << n;

        for (auto& [id, button] : access->switches())
            EXPECT_EQ (button->getToggleState(), parameter (id).getValue() >= 0.5f) << id;

        EXPECT_EQ (access->oversamplingBox().getSelectedItemIndex(), 2);
        EXPECT_EQ (access->oversamplingBox().getText(), "4x");
        // The glow follows the drive knob, so it must also hold the plain heat value.
        EXPECT_NEAR ((double) access->driveGlow().value.getValue(), plainValue (ParameterIDs::heat), 1e-6);

        // The preset bar names the current preset, and its menu dims the whole window.
        EXPECT_EQ (access->presetBar().selector.text, "Default");
        EXPECT_EQ (access->presetBar().selector.hostComponent.getComponent(), editor.get());
    });
}

TEST_F (EditorWindowTest, KnobDragAndHostAutomationMoveEachOther)
{
    open();

    // dragBy is the pointer's offset from the knob's centre, in editor pixels.
    struct Case { int knob; juce::Point<float> dragBy; };
    const Case cases[] =
    {
        { 1, { 0.0f, -40.0f } },     // film-strip knobs turn with vertical drags
        { 5, { 0.0f, -40.0f } },
        { 16, { 0.0f, -40.0f } },
        { 13, { 0.0f, 30.0f } },     // the self-painted trim knobs too (down turns it down)
        { 15, { 0.0f, -30.0f } },
        { 12, { 30.0f, 0.0f } },     // the low-cut fader slides sideways
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE ("knob" + juce::String (c.knob));
        const auto* id = knobID (c.knob);

        onMessageThread ([&]
        {
            // Starts each case at normalised 0.5, so a drag in either direction moves the knob
            // from the middle of its range.
            setNormalised (id, 0.5f);
            auto& knob = access->knob (c.knob);
            const auto before = knob.getValue();
            // Counts from this point, because gestures from earlier cases are already recorded.
            const auto gesturesBefore = host->gestureBegins;

            // The fixture's drag presses, moves in eight steps and releases, which must open and
            // close exactly one host gesture.
            drag (centreOf (knob), centreOf (knob) + c.dragBy);

            EXPECT_NE (knob.getValue(), before);
            // The parameter must end where the slider ended, not merely change.
            EXPECT_NEAR (plainValue (id), knob.getValue(), 1e-4);
            EXPECT_EQ (host->gestureBegins, gesturesBefore + 1);
            EXPECT_EQ (host->gestureEnds, host->gestureBegins);
        });

        // Automation arrives from the host's own thread.
        setNormalised (id, 0.8f);
        // Without this, the check below could read the slider before the update posted by the
        // change above has run.
        flushMessageThread();

        onMessageThread ([&]
        {
            // Compared with the plain value of normalised 0.8, since the slider shows plain
            // values.
            EXPECT_NEAR (access->knob (c.knob).getValue(), parameter (id).convertFrom0to1 (0.8f), 1e-4);
        });
    }
}

TEST_F (EditorWindowTest, DoubleClickAndAltClickSetOnlyTheGivenValues)
{
    open();

    // NaN marks a knob whose value must stay where it was; std::isnan picks it out below, because
    // NaN never compares equal.
    constexpr auto unchanged = std::numeric_limits<double>::quiet_NaN();

    // The low-cut fader is left out: a press on a fader moves it to the pointer.
    struct Case { int knob; double value; };
    // Knobs 5 and 6 reset to 1.0 and knobs 13 to 15 to 0.0; neither gesture may touch any other
    // knob.
    const Case cases[] =
    {
        { 1, unchanged }, { 2, unchanged }, { 3, unchanged }, { 4, unchanged },
        { 5, 1.0 }, { 6, 1.0 }, { 7, unchanged }, { 8, unchanged },
        { 9, unchanged }, { 10, unchanged }, { 11, unchanged },
        { 13, 0.0 }, { 14, 0.0 }, { 15, 0.0 }, { 16, unchanged },
    };

    for (const auto& c : cases)
    {
        // Each knob gets both gestures, and each gesture starts again from the same value.
        for (const bool altClick : { false, true })
        {
            SCOPED_TRACE ("knob" + juce::String (c.knob) + (altClick ? " alt-click" : " double-click"));

            onMessageThread ([&]
            {
                const auto* id = knobID (c.knob);
                // Resetting to 0.85 before every gesture keeps one case's result from carrying
                // into the next.
                setNormalised (id, 0.85f);
                const auto before = plainValue (id);
                auto& knob = access->knob (c.knob);

                // Alt is passed as the held keys, and the fixture makes them the current modifiers
                // for this click only.
                if (altClick)
                    click (centreOf (knob), 1, juce::ModifierKeys (juce::ModifierKeys::altModifier));
                else
                    click (centreOf (knob), 2);

                // For unchanged knobs, the expected value is the plain value read before the
                // click.
                const auto expected = std::isnan (c.value) ? (double) before : c.value;
                EXPECT_NEAR (plainValue (id), expected, 1e-4);
                // The slider is checked as well, so a reset that reached the parameter but not the
                // slider still fails.
                EXPECT_NEAR (knob.getValue(), expected, 1e-4);
            });
        }
    }
}

TEST_F (EditorWindowTest, DriveGlowStepsThroughItsFramesWithTheDriveKnob)
{
    open();

    onMessageThread ([this]
    {
        auto& glow = access->driveGlow();
        // The glow reads the drive knob's value object directly rather than holding a value of its
        // own.
        EXPECT_TRUE (glow.value.refersToSameSourceAs (access->knob (16).getValueObject()));
        EXPECT_FLOAT_EQ (glow.range.start, 1.0f);
        EXPECT_FLOAT_EQ (glow.range.end, 2.0f);

        // The strip has 20 frames, the same frame count passed to FilmStrip below.
        const auto strip = juce::ImageCache::getFromMemory (BinaryData::tubeglow_20_png, BinaryData::tubeglow_20_pngSize);
        std::vector<int> frames;

        // Host automation from 1 to 2 in 19 steps: one frame per step, and the picture is that frame.
        for (int step = 0; step <= 19; ++step)
        {
            // Step 0 gives 1.0, step 10 about 1.526 and step 19 gives 2.0: twenty values spread
            // evenly over the glow's range.
            const auto heat = 1.0f + (float) step / 19.0f;
            setNormalised (ParameterIDs::heat, parameter (ParameterIDs::heat).convertTo0to1 (heat));

            // The frame comes from the glow's own value mapped to 0 to 1 across its range, so the
            // expected picture follows whatever the glow holds.
            const auto frame = FilmStrip::frameIndexFor (glow.range.convertTo0to1 ((float) (double) glow.value.getValue()), 20);
            frames.push_back (frame);

            // A cleared image the size of the glow, with the expected frame drawn into it by the
            // same routine the glow uses.
            juce::Image expected (juce::Image::ARGB, glow.getWidth(), glow.getHeight(), true);
            {
                juce::Graphics g (expected);
                FilmStrip::drawStripFrame (strip, 20, frame, g, glow.getLocalBounds());
            }

            // Only the centre pixel is compared, between the glow's snapshot and the expected
            // frame.
            const auto shown = glow.createComponentSnapshot (glow.getLocalBounds(), false);
            const auto centre = glow.getLocalBounds().getCentre();
            EXPECT_EQ (shown.getPixelAt (centre.x, centre.y).getARGB(), expected.getPixelAt (centre.x, centre.y).getARGB())
                << "step " << step;
        }

        // The frames seen must be 0 to 19 in order, each once: every step shows the next frame and
        // none is skipped.
        std::vector<int> everyFrame (20);
        std::iota (everyFrame.begin(), everyFrame.end(), 0);
        EXPECT_EQ (frames, everyFrame);
    });
}

TEST_F (EditorWindowTest, OversamplingBoxSetsTheFactor)
{
    open();

    // The item ID minus one is the factor's plain value, so ID 4 (8x) stores 3 and ID 1 (off)
    // stores 0. The order is mixed so that every choice is a change.
    const std::pair<int, const char*> items[] = { { 4, "8x" }, { 1, "off" }, { 3, "4x" }, { 2, "2x" } };

    for (auto [itemID, text] : items)
    {
        // itemID and text are copied into named captures because C++17 lambdas cannot capture
        // structured bindings.
        onMessageThread ([&, itemID = itemID, text = text]
        {
            // What choosing the item in the drop-down list does.
            access->oversamplingBox().setSelectedId (itemID, juce::sendNotificationSync);
            EXPECT_EQ (access->oversamplingBox().getText(), text);
            // The plain value is a float, so it is rounded before being compared with the ID minus
            // one.
            EXPECT_EQ (juce::roundToInt (plainValue (ParameterIDs::oversampling)), itemID - 1) << text;
        });
    }
}

TEST_F (EditorWindowTest, BypassButtonAndPowerSwitchTrackEachOther)
{
    open();

    onMessageThread ([this]
    {
        auto& powerSwitch = access->switchFor (ParameterIDs::power);
        auto& bypass = access->bypassButton();

        // clicked is the control the pointer presses, and powerAfter is the power state expected
        // after that click.
        struct Step { juce::Component* clicked; bool powerAfter; };
        // Bypass and the power switch alternate, so each control must follow a change made through
        // the other; for example, the fourth step's bypass click turns on the power that the
        // switch had turned off.
        const Step steps[] = { { &bypass, false }, { &bypass, true }, { &powerSwitch, false },
                               { &bypass, true }, { &powerSwitch, false }, { &powerSwitch, true } };

        for (const auto& step : steps)
        {
            click (centreOf (*step.clicked));
            // Both the parameter and the switch are checked, so the switch must also follow a
            // bypass click.
            EXPECT_EQ (parameter (ParameterIDs::power).getValue() >= 0.5f, step.powerAfter);
            EXPECT_EQ (powerSwitch.getToggleState(), step.powerAfter);
        }

        // Each click is one host gesture, so hosts record it.
        EXPECT_EQ (host->gestureBegins, 6);
        EXPECT_EQ (host->gestureEnds, 6);
    });
}

TEST_F (EditorWindowTest, BypassNoticeFollowsPowerWithinOneTick)
{
    open();

    onMessageThread ([this]
    {
        // A picture of the powered window, used as the reference for the dimming check.
        const auto lit = snapshot();
        // A point a quarter of the way across and a third of the way down: 240, 186 at 960 by 560.
        const auto corner = juce::Point<int> (editor->getWidth() / 4, editor->getHeight() / 3);

        // Automation turns power off: the notice shows with the next tick, not before.
        setNormalised (ParameterIDs::power, 0.0f);
        // The timer is stopped, so no tick has run yet.
        EXPECT_FALSE (editor->isShowingBypassNotice());
        editor->timerCallback();
        EXPECT_TRUE (editor->isShowingBypassNotice());

        const auto dimmed = snapshot();
        saveTestPicture (dimmed, "editor-bypassed");
        // The dimmed point must be about a fifth as bright as before, within 0.03.
        EXPECT_NEAR (brightness (dimmed.getPixelAt (corner.x, corner.y)),
                     0.2f * brightness (lit.getPixelAt (corner.x, corner.y)), 0.03f);

        // Counts near-white pixels along the middle third of the row 10 pixels above the centre,
        // which at 960 wide is columns 320 to 639.
        int whiteInTheMiddle = 0;
        for (int x = editor->getWidth() / 3; x < editor->getWidth() * 2 / 3; ++x)
            whiteInTheMiddle += dimmed.getPixelAt (x, editor->getHeight() / 2 - 10).getBrightness() > 0.9f ? 1 : 0;
        EXPECT_GT (whiteInTheMiddle, 10) << "BYPASSED is written across the middle";

        // A click on a knob stays the knob's: power stays off and the knob does not move.
        const auto knobBefore = plainValue (knobID (1));
        click (centreOf (access->knob (1)));
        EXPECT_FALSE (parameter (ParameterIDs::power).getValue() >= 0.5f);
        // An exact comparison: the knob's parameter must not move at all.
        EXPECT_EQ (plainValue (knobID (1)), knobBefore);

        // A click on the background turns power on, and the host is told, in one gesture as
        // for "BYPASS".
        host->changes.clear();
        const auto gesturesBefore = host->gestureBegins;
        // Design point 60, 700 scaled by the window's width over 1920, which is 30, 350 at 960
        // wide.
        click (designPoint (60, 700));
        EXPECT_TRUE (parameter (ParameterIDs::power).getValue() >= 0.5f);
        // Exactly one parameter change, to normalised 1.0, meaning power is on.
        ASSERT_EQ (host->changes.size(), 1u);
        EXPECT_EQ (host->changes.front().second, 1.0f);
        EXPECT_EQ (host->gestureBegins, gesturesBefore + 1);
        EXPECT_EQ (host->gestureEnds, host->gestureBegins);

        // Power is back on, but the notice stays up until the next tick.
        EXPECT_TRUE (editor->isShowingBypassNotice());
        editor->timerCallback();
        EXPECT_FALSE (editor->isShowingBypassNotice());

        // With power on, a background click changes nothing.
        host->changes.clear();
        // The same point again: with power on, the host sees no change and no new gesture.
        click (designPoint (60, 700));
        EXPECT_TRUE (host->changes.empty());
        EXPECT_EQ (host->gestureBegins, gesturesBefore + 1);
    });
}

TEST_F (EditorWindowTest, EveryChildScalesWithTheWindowButTheStatusText)
{
    open();

    // Each ratio sets the window to 1920 by 1120 times that ratio: 960 by 560, 1920 by 1120 and
    // 2880 by 1680.
    for (const auto ratio : { 0.5f, 1.0f, 1.5f })
    {
        SCOPED_TRACE ("ratio " + juce::String (ratio));

        onMessageThread ([&]
        {
            editor->setSize ((int) (1920.0f * ratio), (int) (1120.0f * ratio));
            // The editor itself is not transformed; the scaling lies between the editor and its
            // children.
            EXPECT_TRUE (editor->getTransform().isIdentity());

            for (auto& [child, design] : access->designLayout())
            {
                EXPECT_EQ (child->getBounds(), design);
                // getLocalArea carries the child's bounds through every transform up to the
                // editor, which gives the area as shown on screen.
                const auto shown = editor->getLocalArea (child, child->getLocalBounds()).toFloat();
                // One pixel of slack for rounding: at ratio 0.5, for example, a design x of 520
                // shows at 260.
                EXPECT_NEAR (shown.getX(), (float) design.getX() * ratio, 1.0f);
                EXPECT_NEAR (shown.getY(), (float) design.getY() * ratio, 1.0f);
                EXPECT_NEAR (shown.getWidth(), (float) design.getWidth() * ratio, 1.0f);
                EXPECT_NEAR (shown.getHeight(), (float) design.getHeight() * ratio, 1.0f);
            }

            auto& status = access->statusLabel();
            // The status label is sized in editor pixels instead of design pixels: at ratio 0.5
            // its bounds are 100, 535, 700, 17, and its font stays 14 high.
            EXPECT_TRUE (status.getTransform().isIdentity());
            EXPECT_EQ (status.getBounds(), juce::Rectangle<int> ((int) (200.0f * ratio), (int) (1070.0f * ratio),
                                                                 (int) (1400.0f * ratio), (int) (34.0f * ratio)));
            EXPECT_FLOAT_EQ (status.getFont().getHeight(), 14.0f);
        });
    }
}

TEST_F (EditorWindowTest, CornerDragKeepsTheAspectAndTheLimits)
{
    open();

    // Each drag starts from 960 x 560.
    struct Case { int dx, dy; int width, height; };
    const Case cases[] =
    {
        { 240, 140, 1200, 700 },
        { -240, -140, 720, 420 },
        { 100, 0, 1060, 618 },         // a sideways drag takes the height along
        { -4000, -4000, 480, 280 },
        { 4000, 4000, 2880, 1680 },
    };

    for (const auto& c : cases)
    {
        onMessageThread ([&]
        {
            // Each case starts from the default size, so the targets in the table hold whatever
            // ran before.
            editor->setSize (960, 560);
            // Six pixels in from the bottom-right corner, where the drag grabs the window's
            // corner.
            const auto grip = juce::Point<float> ((float) editor->getWidth() - 6.0f, (float) editor->getHeight() - 6.0f);
            drag (grip, grip + juce::Point<float> ((float) c.dx, (float) c.dy));

            // Two pixels of slack. In the sideways case, 100, 0 widens the window to 1060, and the
            // height follows to 1060 times 1120 over 1920, about 618.3.
            EXPECT_NEAR (editor->getWidth(), c.width, 2) << c.dx << ", " << c.dy;
            EXPECT_NEAR (editor->getHeight(), c.height, 2) << c.dx << ", " << c.dy;
            // The aspect must stay at 1920 over 1120, about 1.714, within 0.006; the 4000 pixel
            // drags end at the limits of 480 by 280 and 2880 by 1680.
            EXPECT_NEAR ((double) editor->getWidth() / editor->getHeight(), 1920.0 / 1120.0, 0.006);
        });
    }
}

TEST_F (EditorWindowTest, PaintedWindowAtHalfAndFullSize)
{
    open();

    for (const auto ratio : { 0.5f, 1.0f })
    {
        onMessageThread ([&]
        {
            editor->setSize ((int) (1920.0f * ratio), (int) (1120.0f * ratio));
            const auto picture = snapshot();
            saveTestPicture (picture, "editor-" + juce::String (ratio, 1));

            // The status bar is black below the panel; the panel above it is not.
            const auto barTop = (int) (1080.0f * ratio);
            EXPECT_EQ (picture.getPixelAt (4, barTop + 2).getARGB(), 0xff000000u);
            // A point 30 pixels in from the right and 2 up from the bottom must also be opaque
            // black.
            EXPECT_EQ (picture.getPixelAt (picture.getWidth() - 30, picture.getHeight() - 2).getARGB(), 0xff000000u);

            // Samples every seventh pixel along the row halfway down to the bar and counts those
            // brighter than 0.05.
            int lit = 0;
            for (int x = 0; x < picture.getWidth(); x += 7)
                lit += picture.getPixelAt (x, barTop / 2).getBrightness() > 0.05f ? 1 : 0;
            // At 960 wide there are 138 samples, and more than 68 of them must be lit.
            EXPECT_GT (lit, picture.getWidth() / 14);
        });
    }
}

TEST_F (EditorWindowTest, ClosingWithAValueBubbleShowingOrADragHeldLeavesNothingBehind)
{
    // Runs once with the pointer only resting on a knob, and once with a drag started and never
    // released.
    for (const bool holdDrag : { false, true })
    {
        open();

        onMessageThread ([&]
        {
            auto& knob = access->knob (5);
            // A move with no button held brings the pointer onto knob 5.
            send (centreOf (knob), {});

            if (holdDrag)
            {
                // Presses, then drags 20 pixels up without releasing.
                send (centreOf (knob), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
                send (centreOf (knob) + juce::Point<float> (0.0f, -20.0f), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            }

            // access holds a reference to the editor, so it must go first.
            access.reset();
            editor.reset();
        });

        // Whatever the bubble's fade or the slider had queued now runs against nothing.
        flushMessageThread();

        onMessageThread ([&]
        {
            // No window is left on the desktop: neither the editor nor anything it put there.
            EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0);

            // A host keeps a parameter touched until its gesture ends: closing mid-drag ends it.
            EXPECT_EQ (host->gestureBegins, holdDrag ? 1 : 0);
            // Every gesture that began has ended, even though no mouse-up was sent.
            EXPECT_EQ (host->gestureEnds, host->gestureBegins);
        });
    }
}
