#include "editor/GuipluginAudioProcessorEditor.h"

#include "editor/SliderSetup.h"
#include "editor/StatusLineText.h"
#include "editor/SwitchSetup.h"
#include "editor/TooltipMouseListener.h"
#include "engine/core/ParameterIDs.h"
#include "presets/store/ProcessorPresetManager.h"

#include <BinaryData.h>

#include <cmath>
#include <utility>

namespace
{
    juce::Image imageFromCache (const void* data, int size)
    {
        return juce::ImageCache::getFromMemory (data, size);
    }

    int truncated (float value)    { return (int) value; }

    /** The window's background for a window of the given width: the panel picture over black, the
        oversampling box's label and the status bar.
    */
    void paintBackground (juce::Graphics& g, const juce::Image& picture, int width)
    {
        const auto ratio = (float) width / (float) GuipluginAudioProcessorEditor::designWidth;

        g.fillAll (juce::Colours::black);
        g.setOpacity (1.0f);

        g.drawImage (picture, 0, 0, width, truncated (1080.0f * ratio), 0, 0, 1920, 1080, false);

        g.setFont (juce::FontOptions (15.0f * ratio).withKerningFactor (0.1f));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawText ("OVX", truncated (1580.0f * ratio), truncated (27.0f * ratio), truncated (50.0f * ratio),
                    truncated (60.0f * ratio), juce::Justification::centred, true);

        g.setColour (juce::Colours::black);
        g.fillRect (0, truncated (1080.0f * ratio), width, truncated (40.0f * ratio));
    }
}

//==============================================================================
GuipluginAudioProcessorEditor::GuipluginAudioProcessorEditor (GuipluginAudioProcessor& processorToEdit,
                                                              const juce::PropertiesFile::Options& settingsOptions)
    : juce::AudioProcessorEditor (processorToEdit),
      audioProcessor (processorToEdit)
{
    tooltipWindow.setMillisecondsBeforeTipAppears (100);
    tooltipWindow.setLookAndFeel (&tooltipLook);

    controls.createSliders();

    presetSelector = std::make_unique<ModernPresetSelectorWrapper> (&audioProcessor.getPresetManager(), std::function<void()>());
    addAndMakeVisible (*presetSelector);

    // The dimming behind the open preset menu covers the whole window.
    presetSelector->selector.hostComponent = this;

    heartButton.onClick = [this] { onFavoriteClicked(); };
    addAndMakeVisible (heartButton);
    presetSelector->onPresetChanged = [this] { onPresetChanged(); };

    const std::pair<juce::TextButton*, void (GuipluginAudioProcessorEditor::*)()> presetButtons[] =
    {
        { &previousPresetButton, &GuipluginAudioProcessorEditor::onPreviousPresetClicked },
        { &nextPresetButton, &GuipluginAudioProcessorEditor::onNextPresetClicked },
        { &savePresetButton, &GuipluginAudioProcessorEditor::onSavePresetClicked },
        { &deletePresetButton, &GuipluginAudioProcessorEditor::onDeletePresetClicked },
    };

    for (auto [button, action] : presetButtons)
    {
        button->setLookAndFeel (&presetNavLook);
        button->onClick = [this, action = action] { (this->*action)(); };
        addAndMakeVisible (*button);
    }

    abButtonA.setLookAndFeel (&abLook);
    abButtonB.setLookAndFeel (&abLook);
    addAndMakeVisible (abButtonA);
    addAndMakeVisible (abButtonB);
    abSlots.captureA();
    showActiveSlot();
    abButtonA.onClick = [this] { selectStateA(); };
    abButtonB.onClick = [this] { selectStateB(); };

    undoButton.onClick = [this] { undo(); };
    redoButton.onClick = [this] { redo(); };
    undoHistory.onStepRecorded = [this] { updateUndoRedoButtons(); };
    undoButton.setEnabled (false);
    redoButton.setEnabled (false);
    addAndMakeVisible (undoButton);
    addAndMakeVisible (redoButton);

    // Before the switches' and the box's actions exist: the attachments' first updates below
    // each store this opening state once.
    undoHistory.captureBaseline();

    logoButton.onClick = [this] { onAboutClicked(); };
    addAndMakeVisible (logoButton);
    addAndMakeVisible (outputMeter);

    controls.createSwitches (0, SwitchSetup::firstAfterBypass);

    bypassButton.setButtonText ("BYPASS");
    bypassButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    bypassButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    bypassButton.setLookAndFeel (&bypassLook);
    bypassButton.onClick = [this] { onBypassClicked(); };
    addAndMakeVisible (bypassButton);

    controls.createSwitches (SwitchSetup::firstAfterBypass, SwitchSetup::count);

    oversamplingBox.addItemList (audioProcessor.oversamplingChoices, 1);
    oversamplingBox.onChange = [this] { onOversamplingChanged(); };
    addAndMakeVisible (oversamplingBox);
    oversamplingBox.setLookAndFeel (&presetLook);

    // Every click and change action is in place before this: the attachments' first updates
    // run them.
    controls.createAttachments (audioProcessor.getValueTreeState(), oversamplingBox);

    // The window size: the stored ratio, kept within the size limits.
    getConstrainer()->setFixedAspectRatio (aspectRatio);
    getConstrainer()->setSizeLimits (minimumWidth, minimumHeight, maximumWidth, maximumHeight);
    settings.setStorageParameters (settingsOptions);
    const auto ratio = sharedSettings.readSizeRatio();
    setResizable (true, true);

    // Rounded, and the height taken from the width as the constrainer takes it: the size stored
    // opens as that same size, not a pixel smaller each time.
    const auto width = juce::roundToInt (designWidth * ratio);
    setSize (width, juce::roundToInt (width / aspectRatio));

    statusLabel.setFont (juce::FontOptions (statusFontHeight));
    statusLabel.setColour (juce::Label::textColourId, juce::Colours::white.withAlpha (0.7f));
    statusLabel.setJustificationType (juce::Justification::centredLeft);
    statusLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (statusLabel);

    tooltipsButton.setButtonText ({});
    tooltipsButton.setClickingTogglesState (true);
    tooltipsButton.setToggleState (true, juce::dontSendNotification);
    tooltipsButton.setLookAndFeel (&infoLook);
    tooltipsButton.onClick = [this] { onTooltipsToggled(); };
    addAndMakeVisible (tooltipsButton);

    addTooltipListeners();
    tooltipsEnabled = sharedSettings.readTooltipsEnabled();
    tooltipsButton.setToggleState (tooltipsEnabled, juce::dontSendNotification);
    updateStatusText ({});

    isPoweredOff = readPoweredOff();
    startTimerHz (timerHz);
}

GuipluginAudioProcessorEditor::~GuipluginAudioProcessorEditor()
{
    stopTimer();
    controls.endOpenDrags (audioProcessor.getValueTreeState());

    // Off their controls while every control and this editor are whole.
    tooltipListeners.clear();
    detachLooks();
}

void GuipluginAudioProcessorEditor::detachLooks()
{
    controls.detachLooks();

    for (auto* c : std::initializer_list<juce::Component*> {
             &oversamplingBox, &savePresetButton, &deletePresetButton, &previousPresetButton, &nextPresetButton,
             &abButtonA, &abButtonB, &bypassButton, &tooltipsButton, &tooltipWindow })
        c->setLookAndFeel (nullptr);
}

bool GuipluginAudioProcessorEditor::readPoweredOff() const
{
    const auto* power = audioProcessor.getValueTreeState().getRawParameterValue (ParameterIDs::power);
    return power != nullptr && power->load() < 0.5f;
}

//==============================================================================
void GuipluginAudioProcessorEditor::mouseDown (const juce::MouseEvent& event)
{
    if (! isPoweredOff)
    {
        juce::AudioProcessorEditor::mouseDown (event);
        return;
    }

    // One gesture, as for "BYPASS", so that hosts record the click like any other edit. The
    // overlay goes with the next timer tick that sees the new value.
    if (auto* power = audioProcessor.getValueTreeState().getParameter (ParameterIDs::power))
    {
        power->beginChangeGesture();
        power->setValueNotifyingHost (1.0f);
        power->endChangeGesture();
    }
}

void GuipluginAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The cache hands back the decoded picture; nothing is decoded again per paint.
    const auto picture = imageFromCache (BinaryData::VantorV3_Back_png, BinaryData::VantorV3_Back_pngSize);

    if (picture != backgroundImage)
    {
        backgroundImage = picture;
        backgroundPainting.reset();
    }

    // What this draws depends on the window's size alone, and the meter above it repaints 30
    // times a second: it is drawn once per size and copied after that.
    backgroundPainting.draw (g, getWidth(), getHeight(), [this] (juce::Graphics& pg) { paintBackground (pg, backgroundImage, getWidth()); });
}

void GuipluginAudioProcessorEditor::paintOverChildren (juce::Graphics& g)
{
    if (! isPoweredOff)
        return;

    const auto ratio = (float) getWidth() / (float) designWidth;
    const auto bounds = getLocalBounds().toFloat();

    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.fillRect (bounds);

    g.setColour (juce::Colours::white);
    g.setFont (juce::FontOptions (60.0f * ratio, juce::Font::bold));
    g.drawText ("BYPASSED", bounds.translated (0.0f, -20.0f * ratio), juce::Justification::centred, true);

    g.setFont (juce::FontOptions (20.0f * ratio));
    g.setColour (juce::Colours::white.withAlpha (0.6f));
    g.drawText ("Click anywhere to activate", bounds.translated (0.0f, 30.0f * ratio), juce::Justification::centred, false);
}

void GuipluginAudioProcessorEditor::resized()
{
    // A window torn down under the editor reports no size: nothing to lay out or keep (and a
    // scale of 0 has no inverse, which JUCE refuses as a transform).
    if (getWidth() <= 0)
        return;

    const auto ratio = (float) getWidth() / (float) designWidth;

    if (isSizeToRemember())
        sharedSettings.storeSizeRatio ((double) getWidth() / designWidth);

    // One transform per child scales the whole design canvas; the editor itself is never
    // transformed (the host's own scaling lives there).
    const auto scale = juce::AffineTransform::scale (ratio);
    const auto place = [&scale] (juce::Component& child, juce::Rectangle<int> designBounds)
    {
        child.setBounds (designBounds);
        child.setTransform (scale);
    };

    place (logoButton, { 24, 27, 70, 60 });
    place (outputMeter, { 110, 20, 180, 74 });
    place (undoButton, { 310, 27, 60, 60 });
    place (redoButton, { 375, 27, 60, 60 });
    place (heartButton, { 450, 27, 60, 60 });
    place (*presetSelector, { 520, 27, 350, 60 });
    place (previousPresetButton, { 880, 27, 60, 60 });
    place (nextPresetButton, { 944, 27, 60, 60 });
    place (savePresetButton, { 1008, 27, 60, 60 });
    place (deletePresetButton, { 1072, 27, 60, 60 });
    place (abButtonA, { 1166, 27, 60, 60 });
    place (abButtonB, { 1230, 27, 60, 60 });
    place (oversamplingBox, { 1630, 27, 110, 60 });

    controls.place (place);
    place (tooltipsButton, { 160, 1070, 34, 34 });

    // The status line alone is laid out in window pixels, so its text keeps its size.
    statusLabel.setBounds (truncated (200.0f * ratio), truncated (1070.0f * ratio),
                           truncated (1400.0f * ratio), truncated (34.0f * ratio));
    statusLabel.setFont (juce::FontOptions (statusFontHeight));

    place (bypassButton, { 1630, 1070, 170, 34 });
}

bool GuipluginAudioProcessorEditor::isSizeToRemember() const
{
    // Only the user or the host sizes a window on the screen: the constructor's size comes
    // before there is one, and a window the host destroyed under the editor reads as empty. The
    // native window itself must show, since JUCE's own test looks only at minimisation. A size
    // beyond the limits is none the user chose either.
    auto* peer = getPeer();

    return peer != nullptr && isShowing() && peer->isShowing()
        && getWidth() >= minimumWidth && getWidth() <= maximumWidth;
}

void GuipluginAudioProcessorEditor::timerCallback()
{
    const auto off = readPoweredOff();

    if (off != isPoweredOff)
    {
        isPoweredOff = off;
        repaint();
    }
}

//==============================================================================
void GuipluginAudioProcessorEditor::updateStatusText (const juce::String& text)
{
    if (! tooltipsEnabled)
        return;

    // The idle text is worked out only here, so it shows the rate and factor of the moment the
    // mouse last left a control.
    const auto* oversampling = audioProcessor.getValueTreeState().getRawParameterValue (ParameterIDs::oversampling);
    statusLabel.setText (text.isNotEmpty() ? text
                                           : StatusLineText::idle (audioProcessor.getSampleRate(),
                                                                   oversampling != nullptr ? oversampling->load() : 0.0f),
                         juce::dontSendNotification);
}

void GuipluginAudioProcessorEditor::onTooltipsToggled()
{
    tooltipsEnabled = tooltipsButton.getToggleState();

    if (! tooltipsEnabled)
        statusLabel.setText ({}, juce::dontSendNotification);

    // Saved at once, so every editor opened from now on, in any instance, starts this way.
    sharedSettings.storeTooltipsEnabled (tooltipsEnabled);
}

void GuipluginAudioProcessorEditor::addTooltipListeners()
{
    for (size_t i = 0; i < controls.sliders.size(); ++i)
        tooltipListeners.add (new TooltipMouseListener (*this, *controls.sliders[i], SliderSetup::all()[i].statusText));

    for (size_t i = 0; i < controls.switches.size(); ++i)
        tooltipListeners.add (new TooltipMouseListener (*this, *controls.switches[i], SwitchSetup::all()[i].statusText));

    const std::pair<juce::Component*, const char*> others[] =
    {
        { &bypassButton, "BYPASS: Toggle plugin bypass on/off" },
        { &oversamplingBox, "OVX: Oversampling multiplier (1x / 2x / 4x / 8x)" },
        { &undoButton, "UNDO: Revert last parameter change" },
        { &redoButton, "REDO: Restore last undone change" },
        { &heartButton, "FAVORITE: Toggle favorite for current preset" },
        { &previousPresetButton, "PREV: Load previous preset" },
        { &nextPresetButton, "NEXT: Load next preset" },
        { &savePresetButton, "SAVE: Save current settings as preset" },
        { &deletePresetButton, "DELETE: Delete current preset" },
        { &abButtonA, "A/B COMPARE: Switch to state A" },
        { &abButtonB, "A/B COMPARE: Switch to state B" },
        { &logoButton, "Click for About and Plugin Info" },
    };

    for (auto [control, text] : others)
        tooltipListeners.add (new TooltipMouseListener (*this, *control, text));
}

//==============================================================================
// A drag start, a switch and the oversampling box each record a step; so does a switch or the
// box that a restore changes, since the attachments click them too.
void GuipluginAudioProcessorEditor::onSliderDragStarted()      { pushUndoSnapshot(); }
void GuipluginAudioProcessorEditor::onToggleButtonClicked()    { pushUndoSnapshot(); }
void GuipluginAudioProcessorEditor::onOversamplingChanged()    { pushUndoSnapshot(); }

void GuipluginAudioProcessorEditor::pushUndoSnapshot()
{
    undoHistory.pushSnapshot();
    updateUndoRedoButtons();
}

void GuipluginAudioProcessorEditor::undo()
{
    if (undoHistory.undo())
        updateUndoRedoButtons();
}

void GuipluginAudioProcessorEditor::redo()
{
    if (undoHistory.redo())
        updateUndoRedoButtons();
}

void GuipluginAudioProcessorEditor::updateUndoRedoButtons()
{
    undoButton.setEnabled (undoHistory.canUndo());
    redoButton.setEnabled (undoHistory.canRedo());
    undoButton.repaint();
    redoButton.repaint();
}

void GuipluginAudioProcessorEditor::selectStateA()
{
    if (abSlots.selectA())
        showActiveSlot();
}

void GuipluginAudioProcessorEditor::selectStateB()
{
    if (abSlots.selectB())
        showActiveSlot();
}

void GuipluginAudioProcessorEditor::showActiveSlot()
{
    const auto active = juce::Colour (0xff4a4a4a), inactive = juce::Colour (0xff2a2a2a);
    abButtonA.setColour (juce::TextButton::buttonColourId, abSlots.isAActive() ? active : inactive);
    abButtonB.setColour (juce::TextButton::buttonColourId, abSlots.isAActive() ? inactive : active);
}

void GuipluginAudioProcessorEditor::onBypassClicked()
{
    pushUndoSnapshot();

    // One gesture, so that hosts record the click as automation like any other edit.
    if (auto* power = audioProcessor.getValueTreeState().getParameter (ParameterIDs::power))
    {
        power->beginChangeGesture();
        power->setValueNotifyingHost (power->getValue() >= 0.5f ? 0.0f : 1.0f);
        power->endChangeGesture();
    }
}

//==============================================================================
void GuipluginAudioProcessorEditor::updateFavoriteButton()
{
    auto favourite = false;

    if (auto* favourites = presetSelector->presetManager->favoritesManager.get())
    {
        const auto file = presetSelector->getCurrentPresetFile();
        favourite = file.existsAsFile() && favourites->isFavorite (file);
    }

    heartButton.setFavorite (favourite);
}

void GuipluginAudioProcessorEditor::onPresetChanged()    { updateFavoriteButton(); }

void GuipluginAudioProcessorEditor::onFavoriteClicked()
{
    presetSelector->toggleFavoriteForCurrentPreset();
    updateFavoriteButton();
}

void GuipluginAudioProcessorEditor::onPreviousPresetClicked()
{
    pushUndoSnapshot();
    presetSelector->loadPreviousPreset();
    updateFavoriteButton();
}

void GuipluginAudioProcessorEditor::onNextPresetClicked()
{
    pushUndoSnapshot();
    presetSelector->loadNextPreset();
    updateFavoriteButton();
}

void GuipluginAudioProcessorEditor::onSavePresetClicked()
{
    // The dialog's answer comes after this returns; a successful save tells the editor through
    // the bar's onPresetChanged, so the heart follows the saved file at once.
    presetDialogs.askToSave (audioProcessor.getPresetManager().getCurrentPresetName(),
                             [safeThis = SafePointer (this)] (const juce::String& name)
                             {
                                 return safeThis != nullptr && safeThis->presetSelector->savePresetAs (name, ReservedPresetNames::userFolder);
                             });
}

void GuipluginAudioProcessorEditor::onDeletePresetClicked()
{
    const auto name = audioProcessor.getPresetManager().getCurrentPresetName();

    if (name.isEmpty())
        return;

    presetDialogs.askToDelete (name, [safeThis = SafePointer (this)]
                               {
                                   return safeThis != nullptr && safeThis->presetSelector->deleteCurrentPreset();
                               });
}

void GuipluginAudioProcessorEditor::onAboutClicked()
{
    if (aboutDialog == nullptr)
    {
        aboutDialog = std::make_unique<AboutDialog>();
        aboutDialog->onClose = [this] { onAboutClosed(); };
    }

    if (dimmingOverlay == nullptr)
        dimmingOverlay = std::make_unique<DimmingOverlay>();

    // In window pixels: the box keeps its size at every window size.
    dimmingOverlay->setBounds (getLocalBounds());
    addAndMakeVisible (*dimmingOverlay, -1);
    aboutDialog->setBounds (getWidth() / 2 - 170, getHeight() / 2 - 145, 340, 290);
    addAndMakeVisible (*aboutDialog, -1);
    aboutDialog->toFront (true);
}

void GuipluginAudioProcessorEditor::onAboutClosed()
{
    if (dimmingOverlay != nullptr)
        dimmingOverlay->setVisible (false);
}
