#include "controls/CustomRotaryKnob.h"
#include "controls/FadeinPopupSlider.h"
#include "tests/common/DrivenTime.h"
#include "tests/common/MessageThreadObject.h"
#include "tests/common/TestPictures.h"
#include "tests/controls/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    // A window with a fader and a knob side by side, made and torn down on the message thread.
    // The bubbles' fades run on their own clock; a test looks at a fade in the same message-thread
    // turn as the action that started it, or ends it with finishFades().
    class ControlsWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            onMessageThread ([this]
            {
                window = makeOnMessageThread<TestWindow> (juce::Rectangle<int> (40, 40, 520, 240));

                fader = makeOnMessageThread<FadeinPopupSlider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
                fader->setRange (20.0, 400.0);
                fader->setValue (120.0);
                fader->setTextValueSuffix (" Hz");
                window->addAndMakeVisible (*fader);
                fader->setBounds (20, 100, 200, 30);

                knob = makeOnMessageThread<CustomRotaryKnob> (CustomRotaryKnob::bipolar);
                knob->setRange (-24.0, 24.0, 0.1);
                knob->setValue (-6.0);
                knob->setTextValueSuffix (" dB");
                knob->setLabel ("I");
                window->addAndMakeVisible (*knob);
                knob->setBounds (300, 70, 90, 90);
            });
        }

        void TearDown() override
        {
            onMessageThread ([this]
            {
                window->hoverAt ({ 5, 5 });
                TestWindow::parkPointer();
                knob.reset();
                fader.reset();
                window.reset();
            });
        }

        // These run on the message thread.
        static SliderValueBubble& bubbleOf (const juce::Slider& slider)
        {
            if (auto* k = dynamic_cast<const CustomRotaryKnob*> (&slider))
                return const_cast<SliderValueBubble&> (k->getPopup());

            return const_cast<SliderValueBubble&> (dynamic_cast<const FadeinPopupSlider&> (slider).getPopup());
        }

        static bool bubbleShowsIn (const juce::Slider& slider, juce::Component& parent)
        {
            const auto& b = bubbleOf (slider);
            return b.getParentComponent() == &parent && b.isVisible();
        }

        static bool fading (const juce::Slider& slider)    { return bubbleOf (slider).getAnimator().isAnimating(); }
        static float alphaOf (const juce::Slider& slider)  { return bubbleOf (slider).getAlpha(); }

        void hover (juce::Slider& slider)   { window->hoverAt (window->centreOf (slider)); }
        void leaveAll()                     { window->hoverAt ({ 5, 5 }); }
        int childCount()                    { return window->getNumChildComponents(); }

        /** Ends the fades of both bubbles, as their animators' timers would at the fades' end. */
        void finishFades()
        {
            for (auto* slider : { static_cast<juce::Slider*> (fader.get()), static_cast<juce::Slider*> (knob.get()) })
                if (slider != nullptr)
                    finishAnimations (bubbleOf (*slider).getAnimator());
        }

        MessageThreadObject<TestWindow> window;
        MessageThreadObject<FadeinPopupSlider> fader;
        MessageThreadObject<CustomRotaryKnob> knob;
    };
}

TEST_F (ControlsWindowTest, HoverFadesTheBubbleInAndLeavingFadesItOut)
{
    onMessageThread ([this]
    {
        hover (*fader);
        EXPECT_TRUE (bubbleShowsIn (*fader, *window));
        EXPECT_TRUE (fading (*fader));
        EXPECT_FLOAT_EQ (alphaOf (*fader), 0.0f);

        finishFades();
        EXPECT_FLOAT_EQ (alphaOf (*fader), 1.0f);

        // The fader is wide, but its bubble still stands to its right.
        EXPECT_EQ (fader->getPopup().getX(), fader->getRight() - 5);

        // The bubble leaves at once; a snapshot of it fades out in its place until the fade ends.
        leaveAll();
        EXPECT_FALSE (bubbleShowsIn (*fader, *window));
        EXPECT_TRUE (fading (*fader));
        EXPECT_EQ (childCount(), 3);

        finishFades();
        EXPECT_EQ (childCount(), 2);
    });
}

TEST_F (ControlsWindowTest, MovingFromOneControlToTheNextSwapsTheBubbles)
{
    onMessageThread ([this]
    {
        hover (*fader);
        finishFades();
        hover (*knob);

        EXPECT_FALSE (bubbleShowsIn (*fader, *window));
        EXPECT_TRUE (bubbleShowsIn (*knob, *window));

        finishFades();
        EXPECT_FLOAT_EQ (alphaOf (*knob), 1.0f);
        EXPECT_EQ (childCount(), 3);
    });
}

TEST_F (ControlsWindowTest, EnteringWhileItFadesOutFadesInAgainFromZero)
{
    onMessageThread ([this]
    {
        hover (*knob);
        finishFades();
        leaveAll();
        ASSERT_TRUE (fading (*knob));
        ASSERT_EQ (childCount(), 3);   // the fader, the knob and the fading snapshot

        hover (*knob);
        EXPECT_TRUE (bubbleShowsIn (*knob, *window));
        EXPECT_FLOAT_EQ (alphaOf (*knob), 0.0f);

        // The snapshot of the earlier fade-out went when the fade-in began.
        EXPECT_EQ (childCount(), 3);

        finishFades();
        EXPECT_FLOAT_EQ (alphaOf (*knob), 1.0f);
        EXPECT_EQ (childCount(), 3);
    });
}

TEST_F (ControlsWindowTest, DeletingAControlWhileItsBubbleShowsOrFadesLeavesNothing)
{
    onMessageThread ([this]
    {
        hover (*fader);
        ASSERT_TRUE (fading (*fader));
        fader.reset();
        EXPECT_EQ (childCount(), 1);

        hover (*knob);
        finishFades();
        leaveAll();
        EXPECT_EQ (childCount(), 2);   // the knob and the fading snapshot
        knob.reset();
        EXPECT_EQ (childCount(), 0);
    });

    // Whatever the deleted controls left posted runs now, and brings nothing back.
    flushMessageThread();
    EXPECT_EQ (onMessageThread ([this] { return childCount(); }), 0);
}

TEST_F (ControlsWindowTest, ClosingTheWindowFirstLeavesTheControlsSafe)
{
    onMessageThread ([this]
    {
        hover (*knob);
        ASSERT_TRUE (fading (*knob));

        window.reset();
        EXPECT_EQ (knob->getPopup().getParentComponent(), nullptr);
        EXPECT_EQ (knob->getParentComponent(), nullptr);

        // The fade the window's closing cut short ends on a bubble without a window.
        finishFades();
    });

    flushMessageThread();

    // A window that takes the controls over later gets a working bubble again.
    onMessageThread ([this]
    {
        window = makeOnMessageThread<TestWindow> (juce::Rectangle<int> (40, 40, 520, 240));
        window->addAndMakeVisible (*knob);
        window->addAndMakeVisible (*fader);

        leaveAll();
        hover (*knob);
        EXPECT_TRUE (bubbleShowsIn (*knob, *window));
    });
}

TEST_F (ControlsWindowTest, KnobBrightensOnHoverAndWhileHeld)
{
    // Alpha of the track near its end, which stays unlit while the value is not above 0.
    const auto trackAlpha = [this]
    {
        return onMessageThread ([this]
        {
            const auto picture = knob->createComponentSnapshot (knob->getLocalBounds());
            const auto arcRadius = 45.0f - 45.0f * 0.271822f * 0.5f;
            const auto p = juce::Point<float> (45.0f, 45.0f)
                               .getPointOnCircumference (arcRadius, 2.6f * juce::MathConstants<float>::pi);
            return (int) picture.getPixelAt ((int) p.x, (int) p.y).getAlpha();
        });
    };

    EXPECT_NEAR (trackAlpha(), 20, 3);

    onMessageThread ([this] { hover (*knob); });
    EXPECT_NEAR (trackAlpha(), 38, 3);

    // Held and dragged out of the knob: it stays bright, and JUCE keeps the knob as the
    // component under the mouse until the button comes up.
    onMessageThread ([this]
    {
        const auto centre = window->centreOf (*knob);
        window->pressAt (centre);
        window->mouseTo (centre.translated (0, 120), juce::ModifierKeys::leftButtonModifier);
    });

    EXPECT_NEAR (trackAlpha(), 38, 3);
    EXPECT_LT (onMessageThread ([this] { return knob->getValue(); }), -6.0);

    onMessageThread ([this] { window->releaseAt (window->centreOf (*knob).translated (0, 120)); });
    EXPECT_NEAR (trackAlpha(), 20, 3);
    EXPECT_FALSE (onMessageThread ([this] { return bubbleShowsIn (*knob, *window); }));
}

TEST_F (ControlsWindowTest, ShownBubbleFollowsTheValue)
{
    onMessageThread ([this]
    {
        hover (*knob);
        finishFades();
    });

    const auto bubblePicture = [this]
    {
        return onMessageThread ([this]
        {
            auto& bubble = bubbleOf (*knob);
            return bubble.createComponentSnapshot (bubble.getLocalBounds());
        });
    };

    const auto before = bubblePicture();
    saveTestPicture (TestWindow::screenshot ({ 40, 40, 520, 240 }), "controls-window-knob-hover");

    // As host automation would: the value changes while the bubble shows.
    onMessageThread ([this] { knob->setValue (12.5); });
    EXPECT_EQ (onMessageThread ([this] { return knob->getPopup().getText(); }), "12.5 dB");

    const auto after = bubblePicture();
    bool differs = false;

    for (int y = 15; y < 35 && ! differs; ++y)
        for (int x = 15; x < 65 && ! differs; ++x)
            differs = before.getPixelAt (x, y) != after.getPixelAt (x, y);

    EXPECT_TRUE (differs);
}
