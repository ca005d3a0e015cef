#include "controls/CustomLookAndFeelKn.h"

#include "controls/KnobStripFrames.h"

#include <BinaryData.h>

CustomLookAndFeelKn::CustomLookAndFeelKn()
    : knobImage (juce::ImageCache::getFromMemory (BinaryData::knob_png, BinaryData::knob_pngSize))
{
}

CustomLookAndFeelKn::~CustomLookAndFeelKn() = default;

void CustomLookAndFeelKn::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                            float, float, float, juce::Slider& slider)
{
    // Always from the component's origin: the slider's x and y do not move the picture.
    KnobStripFrames::draw (g, knobImage, 60, KnobStripFrames::unipolarFrame (KnobStripFrames::positionOf (slider)), width, height);
}
