/*
 * Draws a logo picture that calls onClick when the mouse is released over it. Hovering redraws it
 * fully opaque instead of at 70 %, and the mouse-enter and mouse-exit handlers keep the hover flag
 * that paint reads.
 */
#include "controls/NHLogoButton.h"

#include "controls/IconButtonSupport.h"

#include <BinaryData.h>

NHLogoButton::NHLogoButton()
    : logoImage (juce::ImageCache::getFromMemory (BinaryData::NH_W_Logo_png, BinaryData::NH_W_Logo_pngSize))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

NHLogoButton::~NHLogoButton() = default;

void NHLogoButton::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void NHLogoButton::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void NHLogoButton::mouseUp (const juce::MouseEvent& e)
{
    // Unlike the icon buttons, there is no enabled check here: onClick runs whenever the release
    // counts as inside and a callback is set.
    if (IconButtonSupport::releasedInside (*this, e) && onClick != nullptr)
        onClick();
}

void NHLogoButton::paint (juce::Graphics& g)
{
    // A picture that could not be decoded leaves the area blank.
    if (! logoImage.isValid())
        return;

    g.setOpacity (isHovered ? 1.0f : 0.7f);
    // Inset by 2 px on each side, with the size clamped at zero, so a component narrower than 4 px
    // gets an empty area and not a negative one.
    g.drawImageWithin (logoImage, 2, 2, juce::jmax (0, getWidth() - 4), juce::jmax (0, getHeight() - 4),
                       juce::RectanglePlacement::centred, false);
}
