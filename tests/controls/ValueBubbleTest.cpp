/*
 * Typed tests run every check once for FadeinPopupSlider and once for CustomRotaryKnob, reaching
 * the SliderValueBubble each one returns from getPopup. The fixture nests the slider in a panel
 * inside a top-level component beside a sibling. It shows and hides the bubble only through direct
 * mouseEnter and mouseExit calls. The tests pin where the bubble is parented and placed on enter,
 * that exit detaches it, the text and colours it carries, and that either owner may be destroyed
 * first without leaving the bubble behind.
 */
#include "controls/CustomRotaryKnob.h"
#include "controls/FadeinPopupSlider.h"
#include "tests/common/TestPictures.h"
#include "tests/controls/SyntheticMouse.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace
{
    // Both slider classes carry the same bubble; every test here runs for each.
    template <typename SliderType>
    std::unique_ptr<SliderType> makeSlider();

    // Each specialisation builds one slider type; the fixture picks the one matching its type
    // parameter through the default initializer of slider.
    template <>
    std::unique_ptr<FadeinPopupSlider> makeSlider()
    {
        return std::make_unique<FadeinPopupSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
    }

    template <>
    std::unique_ptr<CustomRotaryKnob> makeSlider()
    {
        return std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::bipolar);
    }

    template <typename SliderType>
    class ValueBubbleTest : public ::testing::Test
    {
    protected:
        // The slider's top-level origin is the panel's (40, 30) plus its own (50, 60), giving (90,
        // 90), so its right edge is at 170 and its centre at y 130. The range is set before the
        // value so that 3.5 is limited by the intended range.
        ValueBubbleTest()
        {
            topLevel.setBounds (0, 0, 600, 400);
            panel.setBounds (40, 30, 300, 200);
            topLevel.addAndMakeVisible (panel);
            topLevel.addAndMakeVisible (sibling);
            panel.addAndMakeVisible (*slider);
            slider->setBounds (50, 60, 80, 80);
            slider->setRange (-24.0, 24.0);
            slider->setValue (3.5);
        }

        // The events carry only the slider itself and no real pointer moves, so these calls are
        // the only triggers for showing and hiding.
        void enter()    { slider->mouseEnter (syntheticMouseEvent (*slider)); }
        void leave()    { slider->mouseExit (syntheticMouseEvent (*slider)); }

        // The same bubble object is returned before, during and after showing, which lets the
        // tests compare parents and addresses across enter and exit.
        const SliderValueBubble& bubble() const    { return slider->getPopup(); }

        // The sibling gives the top level two children before the bubble arrives, which is why the
        // counts below are 2 without the bubble and 3 with it.
        juce::Component topLevel, panel, sibling;
        // Declared after the components, so it is destroyed before them, while the top level
        // holding its bubble still exists.
        std::unique_ptr<SliderType> slider = makeSlider<SliderType>();
    };

    using SliderTypes = ::testing::Types<FadeinPopupSlider, CustomRotaryKnob>;
    TYPED_TEST_SUITE (ValueBubbleTest, SliderTypes);
}

TYPED_TEST (ValueBubbleTest, HasNoParentUntilTheMouseEnters)
{
    EXPECT_EQ (this->bubble().getParentComponent(), nullptr);
    EXPECT_FALSE (this->bubble().isVisible());
}

TYPED_TEST (ValueBubbleTest, EnterPutsItOnTopOfTheTopLevelToTheRightOfTheSlider)
{
    this->enter();

    const auto& bubble = this->bubble();
    ASSERT_EQ (bubble.getParentComponent(), &this->topLevel);
    // The last child index means the bubble is above both the panel and the sibling.
    EXPECT_EQ (this->topLevel.getIndexOfChildComponent (&bubble), this->topLevel.getNumChildComponents() - 1);
    EXPECT_TRUE (bubble.isVisible());

    // The slider covers (90, 90) to (170, 170) of the top level. The bubble is its 50 x 20
    // content plus 15 on every side, its arrow tip 10 left of the content on the slider's right
    // edge, level with the slider's centre.
    EXPECT_EQ (bubble.getBounds(), juce::Rectangle<int> (165, 105, 80, 50));
}

TYPED_TEST (ValueBubbleTest, StaysToTheRightEvenWhenThereIsNoRoomThere)
{
    this->topLevel.setSize (180, 400);
    this->slider->setBounds (50, 60, 80, 20);   // wide and near the right edge
    this->enter();

    // The slider is now 80 x 20, so its right edge is still 170 and its centre y is 90 + 10 = 100.
    // The bubble still starts at 165, even though the 180-wide top level ends 15 pixels into it.
    EXPECT_EQ (this->bubble().getX(), 170 - 5);
    EXPECT_EQ (this->bubble().getBounds().getCentreY(), 100);
}

TYPED_TEST (ValueBubbleTest, ExitTakesItOffTheTopLevel)
{
    this->enter();
    this->leave();

    EXPECT_EQ (this->bubble().getParentComponent(), nullptr);
    EXPECT_FALSE (this->bubble().isVisible());
    // Two children means only the panel and the sibling remain.
    EXPECT_EQ (this->topLevel.getNumChildComponents(), 2);
}

TYPED_TEST (ValueBubbleTest, EnteringAgainShowsItAgain)
{
    this->enter();
    this->leave();
    this->enter();

    EXPECT_EQ (this->bubble().getParentComponent(), &this->topLevel);
    EXPECT_TRUE (this->bubble().isVisible());
}

TYPED_TEST (ValueBubbleTest, TextIsTheSlidersValueTextWithItsSuffix)
{
    this->slider->setTextValueSuffix (" dB");
    // The bubble's text must be the formatter's output with the suffix after it, so 3.5 reads "3.5
    // dB".
    this->slider->textFromValueFunction = [] (double v) { return juce::String (v, 1); };

    EXPECT_EQ (this->bubble().getText(), "3.5 dB");

    // The text follows the value whether the bubble shows or not.
    this->slider->setValue (-12.0);
    EXPECT_EQ (this->bubble().getText(), "-12.0 dB");
}

TYPED_TEST (ValueBubbleTest, PaintsDarkOrangeTextOnBlackWithinItsContent)
{
    // Sets the number of decimals the slider displays before the bubble is painted.
    this->slider->setNumDecimalPlacesToDisplay (1);
    this->enter();
    // The const_cast is needed because bubble() hands out a const reference and painting needs a
    // non-const one.
    auto& bubble = const_cast<SliderValueBubble&> (this->bubble());

    // A cleared ARGB image of the bubble's size, so pixels the bubble does not paint keep alpha 0,
    // which the check at (2, 2) relies on.
    juce::Image image (juce::Image::ARGB, bubble.getWidth(), bubble.getHeight(), true);
    {
        juce::Graphics g (image);
        // The Graphics object goes out of scope before the image is read, so all drawing is done
        // by then.
        bubble.paintEntireComponent (g, true);
    }

    saveTestPicture (image, "bubble", 4);

    // Content (15, 15, 50, 20): black fill with orange text in it; the outline runs along its
    // edge, so only the inside is searched.
    EXPECT_EQ (image.getPixelAt (20, 25), juce::Colours::black);

    // Searches x 17 to 62 and y 17 to 32, two pixels in from each edge of the content at (15..65,
    // 15..35), which keeps clear of the outline.
    int orangePixels = 0;
    for (int y = 17; y < 33; ++y)
    {
        for (int x = 17; x < 63; ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // Orange here means strong red, almost no blue and green near 140/255 of red; for red
            // 255, green must be within 12 of 140.
            if (c.getRed() > 0xc0 && c.getBlue() < 0x20 && std::abs (c.getGreen() - c.getRed() * 140 / 255) < 12)
                ++orangePixels;
        }
    }

    EXPECT_GT (orangePixels, 10);
    // (2, 2) lies in the 15-pixel margin outside the content, where nothing is drawn.
    EXPECT_EQ (image.getPixelAt (2, 2).getAlpha(), 0);
}

TYPED_TEST (ValueBubbleTest, DestroyingTheSliderWhileItShowsLeavesNothingBehind)
{
    this->enter();
    // The three children are the panel, the sibling and the bubble.
    ASSERT_EQ (this->topLevel.getNumChildComponents(), 3);

    // Destroying the slider must take its bubble off the top level as well as remove the slider
    // from the panel.
    this->slider.reset();

    EXPECT_EQ (this->topLevel.getNumChildComponents(), 2);
    EXPECT_EQ (this->panel.getNumChildComponents(), 0);
}

TYPED_TEST (ValueBubbleTest, TopLevelMayGoFirst)
{
    // A separate owner for the slider, so the bubble's top level can be destroyed while the bubble
    // is still inside it.
    auto window = std::make_unique<juce::Component>();
    window->addAndMakeVisible (*this->slider);
    this->enter();
    ASSERT_EQ (this->bubble().getParentComponent(), window.get());

    window.reset();

    // The slider never reaches back to its old top level.
    this->leave();
    // Exit after the window is gone must leave the bubble without a parent.
    EXPECT_EQ (this->bubble().getParentComponent(), nullptr);
    // The slider is released here, inside the test body, before the fixture's members are torn
    // down.
    this->slider.reset();
}

TYPED_TEST (ValueBubbleTest, ExitRemovesItFromWhereItIsAfterTheSliderMoved)
{
    this->enter();

    juce::Component otherWindow;
    // Moves the slider to another window while its bubble still sits on topLevel. Exit must remove
    // the bubble from topLevel, where it actually is, not from the slider's new top level.
    otherWindow.addAndMakeVisible (*this->slider);
    this->leave();

    EXPECT_EQ (this->topLevel.getNumChildComponents(), 2);
    EXPECT_EQ (this->bubble().getParentComponent(), nullptr);
}

TYPED_TEST (ValueBubbleTest, SliderWithoutParentHostsItsOwnBubble)
{
    // A slider outside any component tree is its own top-level component, so its bubble becomes
    // its child.
    auto lone = makeSlider<TypeParam>();
    lone->setBounds (0, 0, 60, 60);
    lone->mouseEnter (syntheticMouseEvent (*lone));

    EXPECT_EQ (lone->getPopup().getParentComponent(), lone.get());
    lone.reset();
}

TYPED_TEST (ValueBubbleTest, EachSliderHasItsOwnBubble)
{
    auto second = makeSlider<TypeParam>();
    this->panel.addAndMakeVisible (*second);
    second->setBounds (150, 60, 80, 80);

    this->enter();
    this->leave();
    second->mouseEnter (syntheticMouseEvent (*second));

    // Different addresses and different parents show that no bubble is shared: the first slider's
    // exit leaves its bubble detached while the second's sits on the top level.
    EXPECT_NE (&second->getPopup(), &this->bubble());
    EXPECT_EQ (this->bubble().getParentComponent(), nullptr);
    EXPECT_EQ (second->getPopup().getParentComponent(), &this->topLevel);
}
