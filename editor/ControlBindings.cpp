#include "editor/ControlBindings.h"

#include "controls/CustomRotaryKnob.h"
#include "controls/FadeinPopupSlider.h"
#include "engine/core/ParameterIDs.h"

#include <BinaryData.h>

#include <cmath>
#include <utility>

namespace
{
    constexpr int knobStripFrames = 60;
    constexpr int glowStripFrames = 20;

    std::unique_ptr<juce::Slider> makeSlider (SliderSetup::Kind kind)
    {
        switch (kind)
        {
            case SliderSetup::rotary:               return std::make_unique<FadeinPopupSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox);
            case SliderSetup::fader:                return std::make_unique<FadeinPopupSlider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox);
            case SliderSetup::selfPaintedFromStart: return std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::fromStart);
            case SliderSetup::selfPaintedBipolar:   return std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::bipolar);
        }

        return {};
    }
}

ControlBindings::ControlBindings (juce::Component& editorToUse, std::function<void()> sliderDragStarted, std::function<void()> switchClicked)
    : editor (editorToUse),
      onSliderDragStarted (std::move (sliderDragStarted)),
      onSwitchClicked (std::move (switchClicked))
{
    for (size_t i = 0; i < stripLooks.size(); ++i)
        stripLooks[i].filmStrip.setImage (SliderSetup::stripPicture ((SliderSetup::Strip) i), knobStripFrames);
}

ControlBindings::~ControlBindings() = default;

void ControlBindings::createSliders()
{
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto& setup = SliderSetup::all()[i];
        sliders[i] = makeSlider (setup.kind);

        auto& slider = *sliders[i];
        editor.addAndMakeVisible (slider);

        if (setup.usesFilmStrip())
            slider.setLookAndFeel (&stripLooks[setup.strip]);

        if (auto* knob = dynamic_cast<CustomRotaryKnob*> (&slider))
        {
            knob->setLabel (setup.label);
            knob->setTextValueSuffix (setup.suffix);
        }

        slider.onDragStart = [this, i] { sliderDragOpen[i] = true; onSliderDragStarted(); };
        slider.onDragEnd = [this, i] { sliderDragOpen[i] = false; };
    }

    driveGlow = std::make_unique<FilmStripDisplay> (juce::ImageCache::getFromMemory (BinaryData::tubeglow_20_png, BinaryData::tubeglow_20_pngSize),
                                                     glowStripFrames);
    editor.addAndMakeVisible (*driveGlow);
}

void ControlBindings::createSwitches (size_t first, size_t end)
{
    for (auto i = first; i < end; ++i)
    {
        const auto& setup = SwitchSetup::all()[i];
        switches[i] = std::make_unique<Retrotogglebutton> (setup.componentName);
        auto& button = *switches[i];

        // Switched on here; the attachment then sets the parameter's state, which for a parameter
        // that is off runs the click action once.
        button.toggleImage = setup.picture();
        button.setToggleState (true, juce::dontSendNotification);
        editor.addAndMakeVisible (button);

        if (setup.hasClickAction)
            button.onClick = [this] { onSwitchClicked(); };
    }
}

void ControlBindings::createAttachments (juce::AudioProcessorValueTreeState& state, juce::ComboBox& oversamplingBox)
{
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        sliderAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, SliderSetup::all()[i].parameterID, *sliders[i]);

        // Set after the attachment, which gives every slider a double-click to the parameter's
        // default: only the gain, trim and mix knobs have a double-click value of their own,
        // and a double-click leaves the others alone.
        const auto value = SliderSetup::all()[i].doubleClickValue;
        sliders[i]->setDoubleClickReturnValue (! std::isnan (value), std::isnan (value) ? 0.0 : value,
                                               juce::ModifierKeys::altModifier);
    }

    // The glow follows the drive knob's value, whoever moves it.
    auto& driveKnob = *sliders[SliderSetup::drive];
    driveGlow->range = juce::NormalisableRange<float> ((float) driveKnob.getMinimum(), (float) driveKnob.getMaximum());
    driveGlow->value.referTo (driveKnob.getValueObject());

    for (auto i : SwitchSetup::attachmentOrder())
        buttonAttachments[i] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, SwitchSetup::all()[i].parameterID, *switches[i]);

    oversamplingAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (state, ParameterIDs::oversampling, oversamplingBox);
}

void ControlBindings::place (const std::function<void (juce::Component&, juce::Rectangle<int>)>& placeOnCanvas)
{
    for (auto index : SliderSetup::placementOrder())
        placeOnCanvas (*sliders[index], SliderSetup::all()[index].designBounds);

    placeOnCanvas (*driveGlow, { 210, 59, 439, 265 });

    for (size_t i = 0; i < switches.size(); ++i)
        placeOnCanvas (*switches[i], SwitchSetup::all()[i].designBounds);
}

void ControlBindings::detachLooks()
{
    for (size_t i = 0; i < sliders.size(); ++i)
        if (SliderSetup::all()[i].usesFilmStrip())
            sliders[i]->setLookAndFeel (nullptr);

    driveGlow->setLookAndFeel (nullptr);

    for (auto& button : switches)
        button->setLookAndFeel (nullptr);
}

void ControlBindings::endOpenDrags (juce::AudioProcessorValueTreeState& state)
{
    // A slider closed in the middle of a drag ends the drag only as it goes, after its
    // attachment has stopped listening, so the host would keep the parameter touched (and go on
    // writing automation for it). The gesture is ended here instead, while the attachment is
    // still whole; the slider's own late notice then finds no one.
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        sliders[i]->onDragStart = nullptr;
        sliders[i]->onDragEnd = nullptr;

        if (std::exchange (sliderDragOpen[i], false))
            if (auto* parameter = state.getParameter (SliderSetup::all()[i].parameterID))
                parameter->endChangeGesture();
    }
}
