#include "controls/FadeinPopupSlider.h"

FadeinPopupSlider::FadeinPopupSlider() = default;

FadeinPopupSlider::FadeinPopupSlider (const juce::String& name)
    : juce::Slider (name)
{
}

FadeinPopupSlider::FadeinPopupSlider (SliderStyle style, TextEntryBoxPosition textBoxPosition)
    : juce::Slider (style, textBoxPosition)
{
}

FadeinPopupSlider::~FadeinPopupSlider() = default;

// The slider's own hover handling is left out on purpose: the bubble replaces its pop-up display.
void FadeinPopupSlider::mouseEnter (const juce::MouseEvent&)
{
    popup.show();
}

void FadeinPopupSlider::mouseExit (const juce::MouseEvent&)
{
    popup.hide();
}
