/*
 * Ties one control's mouse enter and exit to the editor's status line, registering with the
 * control on construction and unregistering on destruction.
 */
#include "editor/TooltipMouseListener.h"

GuipluginAudioProcessorEditor::TooltipMouseListener::TooltipMouseListener (GuipluginAudioProcessorEditor& editorToFeed,
                                                                           juce::Component& controlToWatch,
                                                                           const juce::String& helpText)
    : editor (editorToFeed), control (controlToWatch), text (helpText)
{
    // false: only events on the control itself arrive, none from its children.
    control.addMouseListener (this, false);
}

GuipluginAudioProcessorEditor::TooltipMouseListener::~TooltipMouseListener()
{
    control.removeMouseListener (this);
}

void GuipluginAudioProcessorEditor::TooltipMouseListener::mouseEnter (const juce::MouseEvent&)
{
    editor.updateStatusText (text);
}

void GuipluginAudioProcessorEditor::TooltipMouseListener::mouseExit (const juce::MouseEvent&)
{
    // An empty string stands for the idle text.
    editor.updateStatusText ({});
}
