/*
 * Paints a rotary slider by hand and keeps hover and press flags for its emphasis. The mouse
 * handlers set the flags and repaint, and presses still pass to the slider so dragging changes the
 * value. paint reads the flags, the rotary angles set in the constructor and the kind to choose
 * which part of the track is lit. getValueAngle turns the current value into the one angle that
 * both the lit arc's moving end and the pointer use.
 */
#include "controls/CustomRotaryKnob.h"

namespace
{
    // 216 degrees to 504 degrees: a 288-degree sweep centred on twelve o'clock.
    constexpr float startAngle = 3.7699115f;
    constexpr float endAngle = 8.796459f;

    // Curved joins and rounded caps give each arc half-round ends.
    juce::PathStrokeType arcStroke (float width)
    {
        return { width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded };
    }
}

CustomRotaryKnob::CustomRotaryKnob (int kindToUse)
    : juce::Slider (RotaryVerticalDrag, NoTextBox),
      kind (kindToUse)
{
    // The true flag stops a drag at the ends of the sweep instead of letting it wrap round.
    setRotaryParameters (startAngle, endAngle, true);
}

CustomRotaryKnob::~CustomRotaryKnob() = default;

void CustomRotaryKnob::setLabel (const juce::String& text)
{
    label = text;
    // The label is drawn only in paint, so it needs a repaint to show.
    repaint();
}

// The slider's own hover handling is left out on purpose: the bubble replaces its pop-up display.
void CustomRotaryKnob::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    popup.show();
    repaint();
}

void CustomRotaryKnob::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    popup.hide();
    repaint();
}

void CustomRotaryKnob::mouseDown (const juce::MouseEvent& e)
{
    isDragging = true;
    // The slider's own press handling is kept, so a drag still changes the value.
    juce::Slider::mouseDown (e);
    repaint();
}

void CustomRotaryKnob::mouseUp (const juce::MouseEvent& e)
{
    // While the mouse is still over the knob, isHovered keeps it bright after release.
    isDragging = false;
    juce::Slider::mouseUp (e);
    repaint();
}

float CustomRotaryKnob::getValueAngle (float a0, float a1)
{
    const auto value = getValue();

    // This equals a0 + p * (a1 - a0), the same angle as the fromStart line below. The kinds differ
    // only in which side paint lights.
    if (kind == toEnd)
        return a1 + (float) (1.0 - valueToProportionOfLength (value)) * (a0 - a1);

    if (kind == bipolar)
    {
        // Each half maps the raw value linearly, so an unequal range such as -12..+24 still puts
        // 0 at twelve o'clock; the skew does not enter.
        const auto centre = (a0 + a1) * 0.5f;

        // With the sweep above, the centre is 2π. For -12..+24, a value of 12 gives q = 0.5 and an
        // angle of about 7.54, and -6 gives q = 0.5 and about 5.03.
        if (value >= 0.0)
        {
            // A maximum not above 0 leaves positive values on the centre rather than dividing by
            // it.
            const auto q = getMaximum() > 0.0 ? value / getMaximum() : 0.0;
            return (float) (centre + (a1 - centre) * q);
        }

        const auto q = getMinimum() < 0.0 ? value / getMinimum() : 0.0;
        return (float) (centre - (centre - a0) * q);
    }

    return a0 + (a1 - a0) * (float) valueToProportionOfLength (value);
}

void CustomRotaryKnob::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto cx = bounds.getWidth() * 0.5f;
    const auto cy = bounds.getHeight() * 0.5f;
    // For a 100 x 80 knob, outerRadius is 40, the track is about 10.87 wide, and arcRadius is
    // about 34.56. The stroke's outer edge therefore meets the shorter side.
    const auto outerRadius = juce::jmin (bounds.getWidth(), bounds.getHeight()) * 0.5f;
    const auto trackWidth = outerRadius * 0.271822f;
    const auto arcRadius = outerRadius - trackWidth * 0.5f;

    const auto rotary = getRotaryParameters();
    const auto a0 = rotary.startAngleRadians;
    const auto a1 = rotary.endAngleRadians;
    const auto centreAngle = (a0 + a1) * 0.5f;

    const auto isActive = isDragging || isHovered;
    // The emphasis scales the alpha of the centre mark, the value arc, the pointer and the label.
    const auto emphasis = isActive ? 1.0f : 0.4f;

    juce::Path track;
    track.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, a0, a1, true);
    g.setColour (juce::Colours::white.withAlpha (isActive ? 0.15f : 0.08f));
    g.strokePath (track, arcStroke (trackWidth));

    const auto valueAngle = getValueAngle (a0, a1);
    const auto valueIsNegative = getValue() < 0.0;

    juce::Path valueArc;

    // Each arc runs from its smaller angle to its larger one: the value to the end, the centre to
    // a positive value, a negative value to the centre, or the start to the value.
    if (kind == toEnd)
        valueArc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, valueAngle, a1, true);
    else if (kind == bipolar && ! valueIsNegative)
        valueArc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, centreAngle, valueAngle, true);
    else if (kind == bipolar)
        valueArc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, valueAngle, centreAngle, true);
    else
        valueArc.addCentredArc (cx, cy, arcRadius, arcRadius, 0.0f, a0, valueAngle, true);

    // The mark is drawn before the value arc, so the arc covers it where they meet.
    if (kind == bipolar)
    {
        const auto centre = juce::Point<float> (cx, cy);
        const auto inner = centre.getPointOnCircumference (arcRadius - 0.3f * trackWidth, centreAngle);
        const auto outer = centre.getPointOnCircumference (arcRadius + 0.3f * trackWidth, centreAngle);

        g.setColour (juce::Colours::white.withAlpha (0.3f * emphasis));
        g.drawLine ({ inner, outer }, 0.4f * trackWidth);
    }

    // The pointer is filled below with this same colour.
    g.setColour (juce::Colours::white.withAlpha (emphasis));
    g.strokePath (valueArc, arcStroke (trackWidth));

    // The pointer lies on the radius at the value angle, from the track's inner edge inwards.
    const auto pointerTop = -(arcRadius - 0.5f * trackWidth);
    juce::Path pointer;
    pointer.addRectangle (-0.3f * trackWidth, pointerTop, 0.6f * trackWidth, 0.35f * arcRadius);
    // The rectangle is built pointing straight up from the origin, which is angle 0 in JUCE's
    // clockwise-from-twelve convention. Rotating it and then moving it to the centre lines it up
    // with the arc.
    g.fillPath (pointer, juce::AffineTransform::rotation (valueAngle).translated (cx, cy));

    if (label.isNotEmpty())
    {
        // For an outer radius of 40 this is a 22 px font; text too wide is clipped, with no
        // ellipsis.
        g.setFont (juce::FontOptions (outerRadius * 0.55f, juce::Font::bold));
        g.setColour (juce::Colours::white.withAlpha (0.7f * emphasis));
        g.drawText (label, bounds, juce::Justification::centred, false);
    }
}
