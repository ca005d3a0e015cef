#pragma once

#include "tests/common/MessageThread.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** A plain window on the desktop for GUI tests, with mouse input injected through its peer as
    the window system would deliver it. Create, use and destroy it on the message thread.
*/
class TestWindow : public juce::Component
{
public:
    explicit TestWindow (juce::Rectangle<int> screenBounds)
    {
        // The real pointer starts in the middle of the screen, which on a small screen lies in
        // the window: moved away, it sends no events of its own to the window.
        parkPointer();

        setOpaque (true);
        setWantsKeyboardFocus (true);
        setBounds (screenBounds);
        addToDesktop (0);
        setVisible (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colour (0xff2b2b2b));
    }

    /** Moves the mouse to a point in the window with the given buttons held. */
    void mouseTo (juce::Point<int> position, juce::ModifierKeys buttons = {})
    {
        if (auto* peer = getPeer())
            peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), buttons,
                                    juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis());
    }

    /** Moves the mouse there with no button held, and the real pointer with it: hover looks
        and menus ask where the pointer is instead of following the events. (With a button
        held the window system would report it as up, so drags use mouseTo alone.)
    */
    void hoverAt (juce::Point<int> position)
    {
        juce::Desktop::setMousePosition (localPointToGlobal (position));
        mouseTo (position);
    }

    /** Parks the real pointer away from every test window (these keep within 600 x 440 from
        the screen's top-left corner; the smallest screen used is 640 x 480).
    */
    static void parkPointer()
    {
        juce::Desktop::setMousePosition ({ 630, 470 });
    }

    void pressAt (juce::Point<int> position)      { mouseTo (position, juce::ModifierKeys::leftButtonModifier); }
    void releaseAt (juce::Point<int> position)    { mouseTo (position); }

    /** The middle of a component, in this window's coordinates. */
    juce::Point<int> centreOf (juce::Component& c)
    {
        return getLocalPoint (&c, c.getLocalBounds().getCentre());
    }

    /** Everything JUCE shows on the desktop (this window, menus, dialogs) painted into one
        picture at its place on screen, cropped to the area given.
    */
    static juce::Image screenshot (juce::Rectangle<int> screenArea)
    {
        juce::Image image (juce::Image::ARGB, screenArea.getWidth(), screenArea.getHeight(), true);
        juce::Graphics g (image);
        g.fillAll (juce::Colours::black);

        auto& desktop = juce::Desktop::getInstance();

        for (int i = 0; i < desktop.getNumComponents(); ++i)
        {
            if (auto* c = desktop.getComponent (i); c != nullptr && c->isShowing())
            {
                const auto bounds = c->getScreenBounds();
                g.drawImageAt (c->createComponentSnapshot (c->getLocalBounds()),
                               bounds.getX() - screenArea.getX(), bounds.getY() - screenArea.getY());
            }
        }

        return image;
    }
};
