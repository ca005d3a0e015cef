#include "controls/UndoIconButton.h"

#include "controls/IconButtonSupport.h"

namespace
{
    // Drawn black so that the button can recolour it: a solid arrow whose head points left and
    // whose tail sweeps right and bends down, inside a ring.
    const char* const undoIconSvg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128" viewBox="0 0 512 512">)"
        R"(<path d="M145 248L232 168V214C300 210 378 238 384 323H344C336 290 300 274 232 276V328Z"/>)"
        R"(<path d="M64 256A192 192 0 1 1 448 256A192 192 0 1 1 64 256Z" )"
        R"(style="fill:none;stroke:#000000;stroke-miterlimit:10;stroke-width:32px"/></svg>)";
}

UndoIconButton::UndoIconButton()
    : icon (IconButtonSupport::parseIcon (undoIconSvg))
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

UndoIconButton::~UndoIconButton() = default;

void UndoIconButton::mouseEnter (const juce::MouseEvent&)
{
    isHovered = true;
    repaint();
}

void UndoIconButton::mouseExit (const juce::MouseEvent&)
{
    isHovered = false;
    repaint();
}

void UndoIconButton::mouseUp (const juce::MouseEvent& e)
{
    if (isEnabled() && IconButtonSupport::releasedInside (*this, e) && onClick != nullptr)
        onClick();
}

void UndoIconButton::paint (juce::Graphics& g)
{
    IconButtonSupport::paintIcon (g, icon.get(), *this, isHovered);
}
