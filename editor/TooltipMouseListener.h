#pragma once

#include "editor/GuipluginAudioProcessorEditor.h"

/** Shows one control's help text on the editor's status line while the mouse is over the
    control, and the idle text when it leaves. It listens to the control itself, not to the
    control's children, and takes itself off the control when destroyed, so neither can call
    into the other once one of them is gone.
*/
class GuipluginAudioProcessorEditor::TooltipMouseListener : public juce::MouseListener
{
public:
    TooltipMouseListener (GuipluginAudioProcessorEditor& editor, juce::Component& control, const juce::String& text);
    ~TooltipMouseListener() override;

    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;

    GuipluginAudioProcessorEditor& editor;
    juce::Component& control;
    const juce::String text;

private:
    JUCE_DECLARE_NON_COPYABLE (TooltipMouseListener)
};
