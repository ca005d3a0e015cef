#pragma once

#include "presets/browser/X11PressListener.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** Tells of the mouse-button presses anywhere on the desktop while it lives, for a pop-up that
    closes on a press outside itself.

    A press in one of this process's own windows is told of as JUCE hands it to a component, with
    the point where it began, however far it is dragged afterwards. A press in a window of the
    host or another program, which JUCE never sees, is told of with the pointer's position: on
    X11 as the server reports it; elsewhere, or without XInput, when the owner's poll() sees the
    system's button state go down (a press in another program also takes the keyboard focus away
    from the pop-up, which the owner watches too). Such a press over one of our own windows is
    left to the press JUCE hands over there.

    Make, use and destroy it on the message thread. onPress may destroy the watch.
*/
class DesktopPressWatch : private juce::MouseListener
{
public:
    explicit DesktopPressWatch (std::function<void (juce::Point<int> screenPosition)> onPress);
    ~DesktopPressWatch() override;

    /** The owner's regular look (a few times a second) where presses elsewhere are not reported
        as they happen; does nothing where they are.
    */
    void poll();

private:
    void mouseDown (const juce::MouseEvent&) override;
    void pressSeenElsewhere();

    std::function<void (juce::Point<int>)> onPress;
    std::unique_ptr<X11PressListener> pressListener;
    bool buttonWasDown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DesktopPressWatch)
};
