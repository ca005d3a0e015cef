#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The dark layer behind the about box. A click on it hides the layer only; the box stays until
    it is closed itself.
*/
class DimmingOverlay : public juce::Component
{
public:
    DimmingOverlay();
    ~DimmingOverlay() override;

    void mouseDown (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DimmingOverlay)
};
