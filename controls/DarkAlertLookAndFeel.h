#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The save and delete dialogs: a near-black rounded box with a grey outline, no icon, and dark
    text fields and buttons.
*/
class DarkAlertLookAndFeel : public juce::LookAndFeel_V4
{
public:
    DarkAlertLookAndFeel();
    ~DarkAlertLookAndFeel() override;

    void drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert, const juce::Rectangle<int>& textArea,
                       juce::TextLayout& textLayout) override;

    juce::Font getAlertWindowTitleFont() override;
    juce::Font getAlertWindowMessageFont() override;
    juce::Font getAlertWindowFont() override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (DarkAlertLookAndFeel)
};
