/*
 * Paints the favourite heart and reports clicks. The hover and favourite flags only feed paint.
 * mouseUp fires onClick only for a release inside the button, leaving the favourite state to the
 * owner.
 */
#include "controls/HeartFavButton.h"

#include "controls/IconButtonSupport.h"

HeartFavButton::HeartFavButton()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

HeartFavButton::~HeartFavButton() = default;

void HeartFavButton::setFavorite (bool favorite)
{
    if (favorite == isFavorite)
        return;

    isFavorite = favorite;
    repaint();
}

void HeartFavButton::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void HeartFavButton::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void HeartFavButton::mouseUp (const juce::MouseEvent& e)
{
    // With no handler set, a click does nothing.
    if (IconButtonSupport::releasedInside (*this, e) && onClick != nullptr)
        onClick();
}

void HeartFavButton::paint (juce::Graphics& g)
{
    // The 3 px inset keeps the 2 px outline inside the button.
    const auto a = getLocalBounds().toFloat().reduced (3.0f);
    const auto w = a.getWidth(), h = a.getHeight();
    const auto cx = a.getX() + w * 0.5f, cy = a.getY() + h * 0.5f;

    // Two mirrored curves from the tip up round the lobes to the dip between them.
    juce::Path heart;
    // The tip lies 0.35 h below the centre and the dip 0.15 h above it. A 30 x 30 button gives h =
    // 24, so the tip is 8.4 px below the centre and the dip 3.6 px above.
    heart.startNewSubPath (cx, cy + 0.35f * h);
    heart.cubicTo (cx - 0.55f * w, cy - 0.1f * h, cx - 0.25f * w, cy - 0.45f * h, cx, cy - 0.15f * h);
    heart.cubicTo (cx + 0.25f * w, cy - 0.45f * h, cx + 0.55f * w, cy - 0.1f * h, cx, cy + 0.35f * h);
    heart.closeSubPath();

    if (isFavorite)
    {
        // The filled heart gets slightly brighter under the mouse.
        g.setColour (juce::Colour (0xffff6b6b).withAlpha (isHovered ? 1.0f : 0.85f));
        g.fillPath (heart);
    }
    else
    {
        // The outline doubles in alpha under the mouse.
        g.setColour (juce::Colours::white.withAlpha (isHovered ? 0.6f : 0.3f));
        g.strokePath (heart, juce::PathStrokeType (2.0f));
    }
}
