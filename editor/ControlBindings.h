#pragma once

#include "controls/FilmStripDisplay.h"
#include "controls/FilmStripLookAndFeel.h"
#include "controls/Retrotogglebutton.h"
#include "editor/SliderSetup.h"
#include "editor/SwitchSetup.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>
#include <memory>

/** The editor's controls that stand for parameters, made from their tables: the sixteen sliders
    with their film-strip looks, the drive glow that follows the drive knob, and the nine switches;
    and the attachments that bind them and the oversampling box to their parameters.

    The controls are children of the editor that owns this. Members are declared in the order
    they must be destroyed in reverse: the attachments go before the controls they bind.
*/
class ControlBindings
{
public:
    /** The editor's actions: a slider's drag start and a switch's click. */
    ControlBindings (juce::Component& editor, std::function<void()> sliderDragStarted, std::function<void()> switchClicked);
    ~ControlBindings();

    /** Makes the sliders and the drive glow and adds them to the editor. */
    void createSliders();

    /** Makes the switches of the table's rows first to end - 1, switched on, and adds them. */
    void createSwitches (size_t first, size_t end);

    /** Binds every slider, switch and the box to its parameter, and the glow to the drive knob.
        The controls' actions run from here on: an attachment's first update may click them.
    */
    void createAttachments (juce::AudioProcessorValueTreeState& state, juce::ComboBox& oversamplingBox);

    /** Places each control with its design rectangle. */
    void place (const std::function<void (juce::Component&, juce::Rectangle<int>)>& placeOnCanvas);

    /** Takes the looks off the controls, while every control is whole. */
    void detachLooks();

    /** Ends the host's change gesture of every slider in the middle of a drag. */
    void endOpenDrags (juce::AudioProcessorValueTreeState& state);

    //==============================================================================
    std::array<FilmStripLookAndFeel, SliderSetup::numStrips> stripLooks;  // by SliderSetup::Strip

    std::array<std::unique_ptr<juce::Slider>, SliderSetup::count> sliders;
    std::array<bool, SliderSetup::count> sliderDragOpen {};
    std::unique_ptr<FilmStripDisplay> driveGlow;
    std::array<std::unique_ptr<Retrotogglebutton>, SwitchSetup::count> switches;

    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, SliderSetup::count> sliderAttachments;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>, SwitchSetup::count> buttonAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> oversamplingAttachment;

private:
    juce::Component& editor;
    std::function<void()> onSliderDragStarted, onSwitchClicked;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ControlBindings)
};
