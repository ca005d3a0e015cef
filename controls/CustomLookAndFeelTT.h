#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The editor's tooltip window: white text on an almost black box with a faint rounded outline,
    placed below and to the left of the mouse.
*/
class CustomLookAndFeelTT : public juce::LookAndFeel_V2
{
public:
    CustomLookAndFeelTT();
    ~CustomLookAndFeelTT() override;

    /** Sized for the text at 20 px: one line up to 255 px of text, else a box 275 px wide and at
        most 200 px high; its top-left corner 50 px left of and 50 px below the position given.
    */
    juce::Rectangle<int> getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                           juce::Rectangle<int> parentArea) override;

    void drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CustomLookAndFeelTT)
};
