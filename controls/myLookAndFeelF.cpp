#include "controls/myLookAndFeelF.h"

#include <BinaryData.h>

myLookAndFeelF::myLookAndFeelF()
{
    const auto image = juce::ImageCache::getFromMemory (BinaryData::button_settings_151x72_png,
                                                        BinaryData::button_settings_151x72_pngSize);

    // The off state's cut starts 12 rows into the on state and is clipped at the image's bottom
    // (84 x 96); the picture keeps those rows clear so that the overlap shows nothing.
    onImage = image.getClippedImage ({ 0, 0, 84, 84 });
    offImage = image.getClippedImage ({ 0, 72, 84, 168 });
}

myLookAndFeelF::~myLookAndFeelF() = default;

void myLookAndFeelF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool, bool)
{
    const auto& image = button.getToggleState() ? onImage : offImage;

    if (! image.isValid())
        return;

    // Covers the whole button, proportions kept: what sticks out is cut off.
    g.drawImageWithin (image, 0, 0, button.getWidth(), button.getHeight(), juce::RectanglePlacement::fillDestination, false);
}
