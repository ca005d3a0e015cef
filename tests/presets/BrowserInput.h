#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Input for the preset browser's window tests, delivered through the peer of the desktop window
    that holds the component, as the window system would. Buttons are also set as the window
    system's current buttons, so the real pointer events a move of the pointer causes report the
    same buttons held. Call on the message thread.
*/
namespace BrowserInput
{
    inline void send (juce::Component& c, juce::Point<int> local, juce::ModifierKeys buttons)
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons()
                                                                                    .withFlags (buttons.getRawFlags());

        if (auto* peer = c.getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse,
                                    peer->getComponent().getLocalPoint (&c, local).toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    /** Moves the real pointer there too: the browser asks where the pointer is. */
    inline void moveTo (juce::Component& c, juce::Point<int> local)
    {
        juce::Desktop::setMousePosition (c.localPointToGlobal (local));
        send (c, local, {});
    }

    inline void press (juce::Component& c, juce::Point<int> local,
                       juce::ModifierKeys button = juce::ModifierKeys::leftButtonModifier)
    {
        send (c, local, button);
    }

    inline void release (juce::Component& c, juce::Point<int> local)
    {
        send (c, local, {});
    }

    /** A press and release at a point the pointer was moved to first. The component may be gone
        or off the desktop after the press (the click closes its window): the release then goes
        nowhere, as it would on screen.
    */
    inline void click (juce::Component& c, juce::Point<int> local)
    {
        juce::Component::SafePointer<juce::Component> safe (&c);
        moveTo (c, local);
        press (c, local);

        if (safe != nullptr)
            release (*safe, local);

        juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();
    }

    inline void wheel (juce::Component& c, juce::Point<int> local, float deltaY)
    {
        juce::MouseWheelDetails details { 0.0f, deltaY, false, false, false };

        if (auto* peer = c.getPeer())
            peer->handleMouseWheel (juce::MouseInputSource::InputSourceType::mouse,
                                    peer->getComponent().getLocalPoint (&c, local).toFloat(),
                                    juce::Time::currentTimeMillis(), details);
    }

    /** A key press for whatever has the keyboard focus; false when nothing took it. */
    inline bool key (int keyCode)
    {
        auto* focused = juce::Component::getCurrentlyFocusedComponent();

        if (focused == nullptr || focused->getPeer() == nullptr)
            return false;

        return focused->getPeer()->handleKeyPress (juce::KeyPress (keyCode));
    }
}
