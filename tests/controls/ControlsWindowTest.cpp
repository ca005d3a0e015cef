#include "controls/CustomRotaryKnob.h"
#include "controls/FadeinPopupSlider.h"
#include "tests/common/TestPictures.h"
#include "tests/controls/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    constexpr int fadeTime = SliderValueBubble::fadeMilliseconds;
    constexpr int afterFade = fadeTime + 250;

    // A window with a fader and a knob side by side, made and torn down on the message thread;
    // the tests wait on their own thread while its timers and fades run.
    class ControlsWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            onMessageThread ([this]
            {
                window = std::make_unique<TestWindow> (juce::Rectangle<int> (40, 40, 520, 240));

                fader = std::make_unique<FadeinPopupSlider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
                fader->setRange (20.0, 400.0);
                fader->setValue (120.0);
                fader->setTextValueSuffix (" Hz");
                window->addAndMakeVisible (*fader);
                fader->setBounds (20, 100, 200, 30);

                knob = std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::bipolar);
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

        int childCount()    { return onMessageThread ([this] { return window->getNumChildComponents(); }); }

        static const SliderValueBubble& bubbleOf (const juce::Slider& slider)
        {
            if (auto* k = dynamic_cast<const CustomRotaryKnob*> (&slider))
                return k->getPopup();

            return dynamic_cast<const FadeinPopupSlider&> (slider).getPopup();
        }

        float bubbleAlpha (const juce::Slider& slider)
        {
            return onMessageThread ([&] { return bubbleOf (slider).getAlpha(); });
        }

        bool bubbleShowsIn (const juce::Slider& slider, juce::Component& parent)
        {
            return onMessageThread ([&]
            {
                const auto& b = bubbleOf (slider);
                return b.getParentComponent() == &parent && b.isVisible();
            });
        }

        void hover (juce::Slider& slider)
        {
            onMessageThread ([&] { window->hoverAt (window->centreOf (slider)); });
        }

        void leaveAll()
        {
            onMessageThread ([&] { window->hoverAt ({ 5, 5 }); });
        }

        std::unique_ptr<TestWindow> window;
        std::unique_ptr<FadeinPopupSlider> fader;
        std::unique_ptr<CustomRotaryKnob> knob;
    };
}

TEST_F (ControlsWindowTest, HoverFadesTheBubbleInAndLeavingFadesItOut)
{
    hover (*fader);
    EXPECT_TRUE (bubbleShowsIn (*fader, *window));
    EXPECT_LT (bubbleAlpha (*fader), 1.0f);

    letMessageThreadRun (afterFade);
    EXPECT_FLOAT_EQ (bubbleAlpha (*fader), 1.0f);

    // The fader is wide, but its bubble still stands to its right.
    const auto bubbleX = onMessageThread ([this] { return fader->getPopup().getX(); });
    EXPECT_EQ (bubbleX, fader->getRight() - 5);

    leaveAll();

    // The bubble leaves at once; a snapshot of it fades out in its place for a moment.
    EXPECT_FALSE (bubbleShowsIn (*fader, *window));
    EXPECT_EQ (childCount(), 3);

    letMessageThreadRun (afterFade);
    EXPECT_EQ (childCount(), 2);
}

TEST_F (ControlsWindowTest, MovingFromOneControlToTheNextSwapsTheBubbles)
{
    hover (*fader);
    letMessageThreadRun (afterFade);
    hover (*knob);

    EXPECT_FALSE (bubbleShowsIn (*fader, *window));
    EXPECT_TRUE (bubbleShowsIn (*knob, *window));

    letMessageThreadRun (afterFade);
    EXPECT_FLOAT_EQ (bubbleAlpha (*knob), 1.0f);
    EXPECT_EQ (childCount(), 3);
}

TEST_F (ControlsWindowTest, EnteringWhileItFadesOutFadesInAgainFromZero)
{
    hover (*knob);
    letMessageThreadRun (afterFade);
    leaveAll();
    letMessageThreadRun (fadeTime / 4);
    hover (*knob);

    EXPECT_TRUE (bubbleShowsIn (*knob, *window));
    EXPECT_LT (bubbleAlpha (*knob), 0.5f);

    letMessageThreadRun (afterFade);
    EXPECT_FLOAT_EQ (bubbleAlpha (*knob), 1.0f);

    // The snapshot of the earlier fade-out went when the fade-in began.
    EXPECT_EQ (childCount(), 3);
}

TEST_F (ControlsWindowTest, DeletingAControlWhileItsBubbleShowsOrFadesLeavesNothing)
{
    hover (*fader);
    letMessageThreadRun (fadeTime / 2);
    onMessageThread ([this] { fader.reset(); });
    EXPECT_EQ (childCount(), 1);

    hover (*knob);
    letMessageThreadRun (afterFade);
    leaveAll();
    EXPECT_EQ (childCount(), 2);   // the knob and the fading snapshot
    onMessageThread ([this] { knob.reset(); });
    EXPECT_EQ (childCount(), 0);

    letMessageThreadRun (afterFade);
    EXPECT_EQ (childCount(), 0);
}

TEST_F (ControlsWindowTest, ClosingTheWindowFirstLeavesTheControlsSafe)
{
    hover (*knob);
    letMessageThreadRun (fadeTime / 2);

    onMessageThread ([this]
    {
        window.reset();
        EXPECT_EQ (knob->getPopup().getParentComponent(), nullptr);
        EXPECT_EQ (knob->getParentComponent(), nullptr);
    });

    letMessageThreadRun (afterFade);

    // A window that takes the controls over later gets a working bubble again.
    onMessageThread ([this]
    {
        window = std::make_unique<TestWindow> (juce::Rectangle<int> (40, 40, 520, 240));
        window->addAndMakeVisible (*knob);
        window->addAndMakeVisible (*fader);
    });

    leaveAll();
    hover (*knob);
    EXPECT_TRUE (bubbleShowsIn (*knob, *window));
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

    hover (*knob);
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
    EXPECT_FALSE (bubbleShowsIn (*knob, *window));
}

TEST_F (ControlsWindowTest, ShownBubbleFollowsTheValue)
{
    hover (*knob);
    letMessageThreadRun (afterFade);

    const auto bubblePicture = [this]
    {
        return onMessageThread ([this]
        {
            auto& bubble = const_cast<SliderValueBubble&> (knob->getPopup());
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
