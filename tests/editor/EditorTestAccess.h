/*
 * Gives the window and settings tests a way into the editor's controls and state: it holds a
 * reference to one editor and returns its members, found by number, button text or parameter ID.
 * Switch lookups go through the editor's switch setup table, so a parameter ID finds the switch at
 * the same index in the editor's switch array. An instance must not outlive its editor, which is
 * why the fixture drops it before the editor.
 */
#pragma once

#include "editor/GuipluginAudioProcessorEditor.h"
#include "editor/TooltipMouseListener.h"
#include "engine/core/ParameterIDs.h"

#include <vector>

/** Reaches the editor's controls by the parameter they are bound to, for window tests. */
class EditorTestAccess
{
public:
    // Keeps only a reference and owns nothing, so every accessor reads the editor's members as
    // they are at the time of the call.
    explicit EditorTestAccess (GuipluginAudioProcessorEditor& editorToUse) : editor (editorToUse) {}

    /** The slider of "knob<number>", 1 to 16. */
    juce::Slider& knob (int number)                 { return *editor.controls.sliders[(size_t) number - 1]; }
    FilmStripDisplay& driveGlow()                   { return *editor.controls.driveGlow; }
    juce::ComboBox& oversamplingBox()               { return editor.oversamplingBox; }
    juce::TextButton& bypassButton()                { return editor.bypassButton; }
    juce::Label& statusLabel()                      { return editor.statusLabel; }
    // The settings object through which the editor stores its size ratio and the help switch; the
    // settings tests reach pending changes and stored values through it.
    EditorSettings& settings()                      { return editor.sharedSettings; }
    ModernPresetSelectorWrapper& presetBar()        { return *editor.presetSelector; }
    PresetDialogs& presetDialogs()                  { return editor.presetDialogs; }
    HeartFavButton& heartButton()                   { return editor.heartButton; }
    NHLogoButton& logoButton()                      { return editor.logoButton; }
    AboutDialog* aboutDialog()                      { return editor.aboutDialog.get(); }
    DimmingOverlay* dimmingOverlay()                { return editor.dimmingOverlay.get(); }
    DarkAlertLookAndFeel& alertLook()               { return editor.alertLook; }

    /** The preset buttons by their text: "<", ">", "+" and the minus sign. */
    juce::TextButton& presetButton (const juce::String& text)
    {
        // Compares the given text with the current text of each of the four preset buttons and
        // returns the first match.
        for (auto* b : { &editor.previousPresetButton, &editor.nextPresetButton, &editor.savePresetButton, &editor.deletePresetButton })
            if (b->getButtonText() == text)
                return *b;

        // No button had that text: a debug build stops here, and otherwise the save button is
        // returned so the caller still gets a valid reference.
        jassertfalse;
        return editor.savePresetButton;
    }

    // The status line's help, the undo history and the A/B slots.
    juce::TextButton& tooltipsButton()              { return editor.tooltipsButton; }
    juce::TooltipWindow& tooltipWindow()            { return editor.tooltipWindow; }
    juce::LookAndFeel& tooltipLook()                { return editor.tooltipLook; }
    const UndoHistory& undoHistory()                { return editor.undoHistory; }
    const ABComparison& abSlots()                   { return editor.abSlots; }
    juce::Component& undoButton()                   { return editor.undoButton; }
    juce::Component& redoButton()                   { return editor.redoButton; }
    // Any character other than 'A' gives slot B.
    juce::TextButton& abButton (char slot)          { return slot == 'A' ? editor.abButtonA : editor.abButtonB; }

    /** Each help listener's control and text, in the order they were registered. */
    std::vector<std::pair<juce::Component*, juce::String>> helpListeners()
    {
        // Copies the control pointer and text from each listener in the editor's list, so the
        // result keeps the list's order and is empty if no listener was added.
        std::vector<std::pair<juce::Component*, juce::String>> result;

        for (auto* listener : editor.tooltipListeners)
            result.emplace_back (&listener->control, listener->text);

        return result;
    }

    // Searches the nine pairs from switches() in turn; an ID not among them asserts in debug
    // builds and falls back to the power switch.
    juce::ToggleButton& switchFor (const juce::String& parameterID)
    {
        for (auto& [id, button] : switches())
            if (parameterID == id)
                return *button;

        jassertfalse;
        return switchBound (ParameterIDs::power);
    }

    std::vector<std::pair<const char*, Retrotogglebutton*>> switches()
    {
        // The list is built afresh on every call through switchBound, so each pointer is the
        // switch the setup table binds to that parameter; the pairs are in this fixed order, not
        // the table's.
        return { { ParameterIDs::driveType, &switchBound (ParameterIDs::driveType) }, { ParameterIDs::prePost, &switchBound (ParameterIDs::prePost) },
                 { ParameterIDs::power, &switchBound (ParameterIDs::power) }, { ParameterIDs::lowOn, &switchBound (ParameterIDs::lowOn) },
                 { ParameterIDs::midOn, &switchBound (ParameterIDs::midOn) }, { ParameterIDs::highOn, &switchBound (ParameterIDs::highOn) },
                 { ParameterIDs::airOn, &switchBound (ParameterIDs::airOn) }, { ParameterIDs::lowCutOn, &switchBound (ParameterIDs::lowCutOn) },
                 { ParameterIDs::driveOn, &switchBound (ParameterIDs::driveOn) } };
    }

    /** Every control placed on the design canvas, with its design rectangle. */
    std::vector<std::pair<juce::Component*, juce::Rectangle<int>>> designLayout()
    {
        auto& e = editor;
        // Rectangles are on the 1920 by 1120 design canvas. The scaling test expects each child's
        // own bounds to equal them unchanged, and its area in the editor to equal them times the
        // window's ratio: at 0.5 the preset selector's 520, 27, 350, 60 shows at 260, 13.5, 175,
        // 30, within a pixel.
        return { { &e.logoButton, { 24, 27, 70, 60 } }, { &e.outputMeter, { 110, 20, 180, 74 } },
                 { &e.undoButton, { 310, 27, 60, 60 } }, { &e.redoButton, { 375, 27, 60, 60 } },
                 { &e.heartButton, { 450, 27, 60, 60 } }, { e.presetSelector.get(), { 520, 27, 350, 60 } },
                 { &e.previousPresetButton, { 880, 27, 60, 60 } },
                 { &e.nextPresetButton, { 944, 27, 60, 60 } }, { &e.savePresetButton, { 1008, 27, 60, 60 } },
                 { &e.deletePresetButton, { 1072, 27, 60, 60 } }, { &e.abButtonA, { 1166, 27, 60, 60 } },
                 { &e.abButtonB, { 1230, 27, 60, 60 } }, { &e.oversamplingBox, { 1630, 27, 110, 60 } },
                 { &knob (13), { 1341, 29, 59, 59 } }, { &knob (14), { 1414, 29, 59, 59 } },
                 { &knob (15), { 1490, 29, 59, 59 } }, { &knob (1), { 726, 452, 137, 138 } },
                 { &knob (2), { 1013, 452, 137, 138 } }, { &knob (3), { 1299, 452, 137, 138 } },
                 { &knob (4), { 1586, 452, 132, 132 } }, { &knob (5), { 717, 684, 149, 145 } },
                 { &knob (6), { 1004, 684, 149, 145 } }, { &knob (7), { 1288, 684, 149, 145 } },
                 { &knob (8), { 1575, 684, 149, 145 } }, { &knob (9), { 734, 857, 113, 118 } },
                 { &knob (10), { 1022, 857, 113, 118 } }, { &knob (11), { 1305, 857, 113, 118 } },
                 { &knob (12), { 1531, 920, 260, 47 } }, { &knob (16), { 409, 458, 143, 143 } },
                 { e.controls.driveGlow.get(), { 210, 59, 439, 265 } }, { &switchBound (ParameterIDs::driveType), { 437, 639, 94, 53 } },
                 { &switchBound (ParameterIDs::prePost), { 437, 700, 94, 53 } }, { &switchBound (ParameterIDs::power), { 146, 367, 154, 157 } },
                 { &switchBound (ParameterIDs::driveOn), { 363, 393, 40, 40 } }, { &switchBound (ParameterIDs::lowOn), { 701, 393, 40, 40 } },
                 { &switchBound (ParameterIDs::midOn), { 990, 393, 40, 40 } }, { &switchBound (ParameterIDs::highOn), { 1263, 393, 40, 40 } },
                 { &switchBound (ParameterIDs::airOn), { 1560, 393, 40, 40 } }, { &switchBound (ParameterIDs::lowCutOn), { 1526, 876, 40, 40 } },
                 { &e.tooltipsButton, { 160, 1070, 34, 34 } }, { &e.bypassButton, { 1630, 1070, 170, 34 } } };
    }

private:
    /** The switch the editor's table binds to this parameter. */
    Retrotogglebutton& switchBound (const char* parameterID)
    {
        // Walks the setup table by index and compares the IDs as strings rather than pointers, so
        // any copy of the same ID text matches. The editor's switch array must follow the table's
        // order, or the index picks the wrong switch.
        for (size_t i = 0; i < SwitchSetup::count; ++i)
            if (juce::String (SwitchSetup::all()[i].parameterID) == parameterID)
                return *editor.controls.switches[i];

        // An unknown ID asserts in debug builds and falls back to the switch at the table's power
        // index.
        jassertfalse;
        return *editor.controls.switches[SwitchSetup::power];
    }

    // Every accessor dereferences this, so this object must be destroyed before the editor.
    GuipluginAudioProcessorEditor& editor;
};
