#include "presets/browser/DesktopPressWatch.h"

#include <utility>

namespace
{
    /** True while JUCE holds a button down in one of our windows: a press began there. */
    bool ownWindowHoldsAButton()
    {
        for (const auto& source : juce::Desktop::getInstance().getMouseSources())
            if (source.isDragging())
                return true;

        return false;
    }

    bool isOverOwnWindow (juce::Point<int> screenPosition)
    {
        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c->isShowing() && c->getScreenBounds().contains (screenPosition))
                return true;

        return false;
    }
}

DesktopPressWatch::DesktopPressWatch (std::function<void (juce::Point<int>)> callback)
    : onPress (std::move (callback)),
      pressListener (X11PressListener::start ([this] { pressSeenElsewhere(); }))
{
    juce::Desktop::getInstance().addGlobalMouseListener (this);
}

DesktopPressWatch::~DesktopPressWatch()
{
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

void DesktopPressWatch::poll()
{
    if (pressListener != nullptr)
        return;

    // Only a press still held at a look is seen: a quick tap between two looks is missed.
    const auto down = juce::ComponentPeer::getCurrentModifiersRealtime().isAnyMouseButtonDown();

    // The handler may delete this watch: nothing is touched after it.
    if (! std::exchange (buttonWasDown, down) && down)
        pressSeenElsewhere();
}

void DesktopPressWatch::mouseDown (const juce::MouseEvent& e)
{
    // The handler may delete this watch: a copy runs.
    if (auto handler = onPress)
        handler (e.getScreenPosition());
}

void DesktopPressWatch::pressSeenElsewhere()
{
    // The report may come before or after JUCE has handed the same press to one of our windows;
    // that one is theirs, wherever it has been dragged since.
    if (ownWindowHoldsAButton())
        return;

    const auto pointer = juce::Desktop::getMousePosition();

    if (isOverOwnWindow (pointer))
        return;

    if (auto handler = onPress)
        handler (pointer);
}
