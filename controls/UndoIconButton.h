#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A circled arrow pointing left; a click (while enabled) steps back through the edit history.
class UndoIconButton : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    UndoIconButton();
    ~UndoIconButton() override;

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    bool isHovered = false;
    std::unique_ptr<juce::Drawable> icon;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (UndoIconButton)
};
