#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the small icon and logo buttons share: their click rule and the way the SVG icons are
// recoloured for the button's state.
namespace IconButtonSupport
{
    // True when the mouse went up over the button: left and top edges count as inside, right
    // and bottom edges as outside. Pressing on a button and letting go elsewhere is no click.
    bool releasedInside (const juce::Component& button, const juce::MouseEvent& e);

    // The icon is drawn black in its SVG; it shows white while the button is enabled and grey
    // while disabled, brighter under the mouse only when it can be clicked.
    void paintIcon (juce::Graphics& g, const juce::Drawable* icon, const juce::Component& button, bool hovered);

    // The SVG text parsed into a drawable, or null when it cannot be read.
    std::unique_ptr<juce::Drawable> parseIcon (const char* svgText);
}
