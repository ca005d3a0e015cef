#pragma once

#include "controls/ABButtonLookAndFeel.h"
#include "controls/BypassButtonLookAndFeel.h"
#include "controls/CachedPainting.h"
#include "controls/CustomLookAndFeelTT.h"
#include "controls/DarkAlertLookAndFeel.h"
#include "controls/HeartFavButton.h"
#include "controls/InfoButtonLookAndFeel.h"
#include "controls/NHLogoButton.h"
#include "controls/PresetLookAndFeel.h"
#include "controls/PresetNavButtonLookAndFeel.h"
#include "controls/RedoIconButton.h"
#include "controls/TopBarMeter.h"
#include "controls/UndoIconButton.h"
#include "editor/ABComparison.h"
#include "editor/AboutDialog.h"
#include "editor/ControlBindings.h"
#include "editor/DimmingOverlay.h"
#include "editor/EditorSettings.h"
#include "editor/PresetDialogs.h"
#include "editor/UndoHistory.h"
#include "engine/processor/GuipluginAudioProcessor.h"
#include "presets/browser/ModernPresetSelectorWrapper.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in's window.

    Every control lives on a 1920 x 1120 design canvas: it is given its rectangle in design
    pixels and one scale transform, so it lays itself out and paints in design pixels at any
    window size. Only the status line is placed in window pixels, so its text keeps its size.
    The window keeps its aspect ratio between 480 x 280 and 2880 x 1680, and remembers the size
    the user or the host gave it on the screen in the settings file shared by all instances;
    every later editor opens at exactly that size.

    While the power parameter is off, the whole window is dimmed with a "BYPASSED" notice; a
    click on the background turns power back on.

    Members are declared in the order they must be destroyed in reverse: the attachments go
    before the controls they bind, and the looks are taken off every control before any of them
    goes.
*/
class GuipluginAudioProcessorEditor : public juce::AudioProcessorEditor,
                                      public juce::Timer
{
public:
    /** The settings options are the product's unless a test points the file elsewhere. */
    explicit GuipluginAudioProcessorEditor (GuipluginAudioProcessor& processorToEdit,
                                            const juce::PropertiesFile::Options& settingsOptions
                                                = EditorSettings::productOptions());
    ~GuipluginAudioProcessorEditor() override;

    //==============================================================================
    void mouseDown (const juce::MouseEvent& event) override;
    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;

    /** Runs 30 times a second: shows or hides the bypass notice when power changes. */
    void timerCallback() override;

    //==============================================================================
    static constexpr int designWidth = 1920;
    static constexpr int designHeight = 1120;
    static constexpr double aspectRatio = 1.7142857142857142;
    static constexpr int minimumWidth = 480, minimumHeight = 280;
    static constexpr int maximumWidth = 2880, maximumHeight = 1680;
    static constexpr int timerHz = 30;
    static constexpr float statusFontHeight = 14.0f;

    /** The status line: a control's help text, or with an empty text the sample rate and the
        oversampling factor. While the help is switched off, the line keeps what it shows.
    */
    void updateStatusText (const juce::String& text);

    /** Feeds the status line the help text of one control while the mouse is over it. */
    class TooltipMouseListener;

    /** True while the bypass notice is shown. */
    bool isShowingBypassNotice() const noexcept    { return isPoweredOff; }

    //==============================================================================
    // What the controls start.

    /** Records an undo step: stores the state the previous step captured, then captures the
        present one (so a step stores the state from before the previous change).
    */
    void pushUndoSnapshot();
    void undo();
    void redo();

    /** Undo and redo are enabled exactly while they have a step to take. */
    void updateUndoRedoButtons();

    void selectStateA();
    void selectStateB();
    void onSliderDragStarted();
    void onToggleButtonClicked();
    void onOversamplingChanged();
    void onPresetChanged();
    void onFavoriteClicked();
    void onPreviousPresetClicked();
    void onNextPresetClicked();
    void onSavePresetClicked();
    void onDeletePresetClicked();
    void onAboutClicked();
    void onAboutClosed();
    void onTooltipsToggled();

    /** Shows the heart filled when the current preset's file is a favourite. */
    void updateFavoriteButton();

    /** Turns power off when it is on and on when it is off, as one host gesture. */
    void onBypassClicked();

private:
    friend class EditorTestAccess;

    void addTooltipListeners();
    void showActiveSlot();
    void detachLooks();
    bool readPoweredOff() const;

    /** True when the size just taken is one to remember: the user's or the host's. */
    bool isSizeToRemember() const;

    //==============================================================================
    juce::Image backgroundImage;
    CachedPainting backgroundPainting; // what paint draws, kept for the window's size
    GuipluginAudioProcessor& audioProcessor;

    std::unique_ptr<ModernPresetSelectorWrapper> presetSelector;

    HeartFavButton heartButton;

    PresetLookAndFeel presetLook;
    PresetNavButtonLookAndFeel presetNavLook;
    ABButtonLookAndFeel abLook;
    DarkAlertLookAndFeel alertLook;

    // After its look, so that the look outlives the dialog windows.
    PresetDialogs presetDialogs { alertLook };

    juce::TextButton savePresetButton { "+" };
    juce::TextButton deletePresetButton { juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92")) };
    juce::TextButton previousPresetButton { "<" };
    juce::TextButton nextPresetButton { ">" };

    juce::ComboBox oversamplingBox;

    bool isPoweredOff = false;

    juce::TooltipWindow tooltipWindow;
    CustomLookAndFeelTT tooltipLook;

    // The sliders, the drive glow and the switches, and the attachments that bind them and the
    // box; after the box, so that its attachment goes first.
    ControlBindings controls { *this, [this] { onSliderDragStarted(); }, [this] { onToggleButtonClicked(); } };

    ABComparison abSlots { audioProcessor };

    juce::TextButton abButtonA { "A" };
    juce::TextButton abButtonB { "B" };

    NHLogoButton logoButton;

    std::unique_ptr<AboutDialog> aboutDialog;
    std::unique_ptr<DimmingOverlay> dimmingOverlay;

    TopBarMeter outputMeter { audioProcessor };

    UndoIconButton undoButton;
    RedoIconButton redoButton;

    UndoHistory undoHistory { audioProcessor, audioProcessor.getStateRestoreTracker() };

    juce::TextButton bypassButton;
    BypassButtonLookAndFeel bypassLook;

    juce::Label statusLabel;
    juce::TextButton tooltipsButton;
    bool tooltipsEnabled = true;
    InfoButtonLookAndFeel infoLook;

    // After the controls, so that the listeners go first; each takes itself off its control.
    juce::OwnedArray<TooltipMouseListener> tooltipListeners;

    juce::ApplicationProperties settings;

    // Declared last so that it goes first: it writes a waiting size ratio through `settings`.
    EditorSettings sharedSettings { settings };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GuipluginAudioProcessorEditor)
};
