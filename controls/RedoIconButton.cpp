#include "controls/RedoIconButton.h"

#include "controls/IconButtonSupport.h"

namespace
{
    // Drawn black so that the button can recolour it: a solid arrow whose head points right and
    // whose tail sweeps left and bends down, inside a ring.
    const char* const redoIconSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 512 512">)"
        R"(<path d="M367 248L280 168V214C212 210 134 238 128 323H168C176 290 212 274 280 276V328Z"/>)"
        R"(<path d="M64 256A192 192 0 1 1 448 256A192 192 0 1 1 64 256Z" )"
        R"(style="fill:none;stroke:#000000;stroke-miterlimit:10;stroke-width:32px"/></svg>)";
}

RedoIconButton::RedoIconButton()
    : icon (IconButtonSupport::parseIcon (redoIconSvg))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

RedoIconButton::~RedoIconButton() = default;

void RedoIconButton::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void RedoIconButton::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void RedoIconButton::mouseUp (const juce::MouseEvent& e)
{
    if (isEnabled() && IconButtonSupport::releasedInside (*this, e) && onClick != nullptr)
        onClick();
}

void RedoIconButton::paint (juce::Graphics& g)
{
    IconButtonSupport::paintIcon (g, icon.get(), *this, isHovered);
}
