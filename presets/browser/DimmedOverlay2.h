#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The translucent black layer the preset bar lays over its host while the browser's pop-up is
    open. A press on it calls onClick, which closes the pop-up and deletes the layer.
*/
class DimmedOverlay2 : public juce::Component
{
public:
    DimmedOverlay2();
    ~DimmedOverlay2() override;

    /** Called on every mouse press on the layer; the call may delete the layer. */
    std::function<void()> onClick;

    /** Opacity of the black fill. */
    float alpha = 0.6f;

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DimmedOverlay2)
};
