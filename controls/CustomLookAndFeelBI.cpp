#include "controls/CustomLookAndFeelBI.h"

#include "controls/KnobStripFrames.h"

#include <BinaryData.h>

CustomLookAndFeelBI::CustomLookAndFeelBI()
    : knobImage (juce::ImageCache::getFromMemory (BinaryData::knob_bidirectional_png, BinaryData::knob_bidirectional_pngSize))
{
}

CustomLookAndFeelBI::~CustomLookAndFeelBI() = default;

void CustomLookAndFeelBI::drawRotarySlider (juce::Graphics& g, int, int, int width, int height,
                                            float, float, float, juce::Slider& slider)
{
    // Always from the component's origin: the slider's x and y do not move the picture.
    KnobStripFrames::draw (g, knobImage, 130, KnobStripFrames::bipolarFrame (KnobStripFrames::positionOf (slider)), width, height);
}
