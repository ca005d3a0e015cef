#include "controls/CustomLookAndFeelREV.h"

#include "controls/KnobStripFrames.h"

#include <BinaryData.h>

CustomLookAndFeelREV::CustomLookAndFeelREV()
    : knobImage (juce::ImageCache::getFromMemory (BinaryData::knob_reverse_png, BinaryData::knob_reverse_pngSize))
{
}

CustomLookAndFeelREV::~CustomLookAndFeelREV() = default;

void CustomLookAndFeelREV::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                             float, float, float, juce::Slider& slider)
{
    // Always from the component's origin: the slider's x and y do not move the picture.
    KnobStripFrames::draw (g, knobImage, 60, KnobStripFrames::unipolarFrame (KnobStripFrames::positionOf (slider)), width, height);
}
