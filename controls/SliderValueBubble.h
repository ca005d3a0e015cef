#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** A small speech bubble that shows a slider's value text to the right of it while the mouse is
    over the slider: black with a dark-orange outline and text, 50 x 20, faded in and out over
    200 ms.

    The bubble is owned by its slider but lives, while shown, in the slider's top-level component
    so that it can stand outside the slider's own bounds. It keeps no pointer to that parent:
    hiding it takes it off whatever parent it has at that moment, and destroying it takes it off
    too, so deleting the slider (or the top-level) in any order leaves nothing behind.
*/
class SliderValueBubble : public juce::BubbleComponent,
                          public juce::Slider::Listener
{
public:
    explicit SliderValueBubble (juce::Slider& sliderToShow);
    ~SliderValueBubble() override;

    /** Adds the bubble on top of the slider's top-level component, points it at the slider and
        fades it in.
    */
    void show();

    /** Fades the bubble out and takes it off its parent at once. */
    void hide();

    /** The slider's text for its current value, value suffix included. */
    juce::String getText() const;

    void getContentSize (int& width, int& height) override;
    void paintContent (juce::Graphics& g, int width, int height) override;

    void sliderValueChanged (juce::Slider*) override;

    /** The animator running the fades; window tests end a fade with it instead of waiting. */
    juce::ComponentAnimator& getAnimator() noexcept    { return animator; }

    static constexpr int contentWidth = 50, contentHeight = 20;
    static constexpr int distanceFromSlider = 15, arrowLength = 10;
    static constexpr int fadeMilliseconds = 200;

private:
    juce::ComponentAnimator animator;
    juce::Slider& owner;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderValueBubble)
};
