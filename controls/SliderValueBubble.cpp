#include "controls/SliderValueBubble.h"

SliderValueBubble::SliderValueBubble (juce::Slider& sliderToShow)
    : owner (sliderToShow)
{
    setColour (backgroundColourId, juce::Colours::black);
    setColour (outlineColourId, juce::Colours::darkorange);
    setAllowedPlacement (right);
    owner.addListener (this);
}

SliderValueBubble::~SliderValueBubble()
{
    // A fade still running ends with the animator, which also deletes the faded snapshot it may
    // have put into the top-level; the component base then takes the bubble off its parent.
    owner.removeListener (this);
}

void SliderValueBubble::show()
{
    // Looked up afresh every time: the slider may have been moved to another window since.
    auto* topLevel = owner.getTopLevelComponent();

    topLevel->addChildComponent (this, -1);
    setPosition (&owner, distanceFromSlider, arrowLength);
    animator.fadeIn (this, fadeMilliseconds);
}

void SliderValueBubble::hide()
{
    animator.fadeOut (this, fadeMilliseconds);

    if (auto* parent = getParentComponent())
        parent->removeChildComponent (this);
}

juce::String SliderValueBubble::getText() const
{
    return owner.getTextFromValue (owner.getValue());
}

void SliderValueBubble::getContentSize (int& width, int& height)
{
    width = contentWidth;
    height = contentHeight;
}

void SliderValueBubble::paintContent (juce::Graphics& g, int width, int height)
{
    g.setColour (juce::Colours::darkorange);
    g.drawFittedText (getText(), 0, 0, width, height,
                      juce::Justification::centred, 1);
}

void SliderValueBubble::sliderValueChanged (juce::Slider*)
{
    repaint();
}
