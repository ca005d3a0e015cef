#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The maker's logo; a click opens the about box. It brightens under the mouse.
class NHLogoButton : public juce::Component,
                     public juce::SettableTooltipClient
{
public:
    NHLogoButton();
    ~NHLogoButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    bool isHovered = false;
    juce::Image logoImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (NHLogoButton)
};
