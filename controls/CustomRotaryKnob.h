#pragma once

#include "controls/SliderValueBubble.h"

/** A rotary slider that paints itself: a dim track ring, a lit value arc, a pointer bar and a
    short label in its middle. It brightens while the mouse is over it or a button is held on it,
    and shows its value text in a bubble to its right while the mouse is over it.
*/
class CustomRotaryKnob : public juce::Slider
{
public:
    using NumberPopup = SliderValueBubble;

    /** Arc styles: lit from the start to the value, from the value to the end, or from the
        centre to the value with a centre mark. Any other number draws like fromStart.
    */
    enum Kind
    {
        fromStart = 0,
        toEnd = 1,
        bipolar = 2
    };

    explicit CustomRotaryKnob (int kind);
    ~CustomRotaryKnob() override;

    /** The text drawn in the knob's middle; nothing is drawn while it is empty. */
    void setLabel (const juce::String& text);

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics& g) override;

    /** The value bubble, for whoever needs to look at it. */
    const NumberPopup& getPopup() const noexcept    { return popup; }

private:
    float getValueAngle (float startAngle, float endAngle);

    int kind;
    bool isHovered = false;
    bool isDragging = false;
    juce::String label;
    NumberPopup popup { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomRotaryKnob)
};
