#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

/** The preset bar's save and delete dialogs: one alert window at a time, in the look given, shown
    without a modal loop (a host may close the plug-in's window at any moment, so nothing may wait
    for an answer on the stack).

    The dialog takes the keyboard as soon as its window is on the screen, the save dialog into its
    name field: under a window manager the window appears some time after it was asked for, and a
    focus asked for before that goes nowhere.

    The window belongs to this object: destroying it closes the window, and an answer that
    arrives after that does nothing. A save or delete that fails says so in the same look and
    changes nothing; a failed save keeps the typed name for correction. Message thread only.
*/
class PresetDialogs : private juce::ComponentListener
{
public:
    /** The look must outlive this object. */
    explicit PresetDialogs (juce::LookAndFeel& look);
    ~PresetDialogs() override;

    /** Asks for a name, starting with currentName. On "Save" with a name that is not empty,
        save is called with the name exactly as typed and returns whether it saved; on failure
        the dialog stays open with the name and says why.
    */
    void askToSave (const juce::String& currentName, std::function<bool (const juce::String&)> save);

    /** Asks whether to delete the preset called name. On "Delete", deletePreset is called and
        returns whether it deleted; on failure a notice with "OK" says so.
    */
    void askToDelete (const juce::String& name, std::function<bool()> deletePreset);

    /** The open dialog, or nullptr. */
    juce::AlertWindow* getWindow() const noexcept    { return window.get(); }

    /** The open dialog's message. */
    const juce::String& getMessage() const noexcept  { return message; }

    /** Closes the open dialog, if any, without an answer. */
    void close();

    static constexpr const char* refusedNameMessage = "That name cannot be used for a preset file "
                                                      "(no < > : \" / \\ | ? *, no blank at either end). "
                                                      "Enter another name:";
    static constexpr const char* saveFailedMessage = "The preset could not be saved: the \"User\" folder "
                                                     "cannot be written to, or the disk is full. Nothing was changed.";

private:
    void open (const juce::String& title, const juce::String& text);
    void waitForAnswer (std::function<void (int)> onAnswer);
    void waitForName (std::function<bool (const juce::String&)> save);
    void showDeleteFailure (const juce::String& name);

    /** Gives the keyboard to the open dialog once its window is on the screen. */
    void takeFocusWhenShown();
    void componentBroughtToFront (juce::Component&) override;

    juce::LookAndFeel& lookAndFeel;
    std::unique_ptr<juce::AlertWindow> window;
    juce::String message;
    bool focusWaiting = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetDialogs)
};
