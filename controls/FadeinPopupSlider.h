#pragma once

#include "controls/SliderValueBubble.h"

/** A slider that shows its value text in a bubble to its right while the mouse is over it.
    Everything else, drawing included, is the plain slider's.
*/
class FadeinPopupSlider : public juce::Slider
{
public:
    using NumberPopup = SliderValueBubble;

    FadeinPopupSlider();
    explicit FadeinPopupSlider (const juce::String& name);
    FadeinPopupSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition);
    ~FadeinPopupSlider() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    /** The value bubble, for whoever needs to look at it. */
    const NumberPopup& getPopup() const noexcept    { return popup; }

private:
    NumberPopup popup { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FadeinPopupSlider)
};
