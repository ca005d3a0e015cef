#include "editor/PresetDialogs.h"

#include "presets/store/ProcessorPresetManager.h"

PresetDialogs::PresetDialogs (juce::LookAndFeel& look)
    : lookAndFeel (look)
{
}

PresetDialogs::~PresetDialogs()
{
    close();
}

void PresetDialogs::close()
{
    if (window == nullptr)
        return;

    window->removeComponentListener (this);
    window->setLookAndFeel (nullptr);
    window.reset();
    message.clear();
    focusWaiting = false;
}

void PresetDialogs::open (const juce::String& title, const juce::String& text)
{
    close();
    message = text;
    window = std::make_unique<juce::AlertWindow> (title, text, juce::MessageBoxIconType::NoIcon);
    window->setLookAndFeel (&lookAndFeel);

    // A window manager maps the window some time later, and tells the window so (brought to front).
    window->addComponentListener (this);
    focusWaiting = true;
}

void PresetDialogs::takeFocusWhenShown()
{
    // JUCE's own showing test looks only at minimisation; the native window must be mapped, or
    // the focus asked for goes nowhere.
    auto* peer = window != nullptr ? window->getPeer() : nullptr;

    if (! focusWaiting || peer == nullptr || ! peer->isShowing())
        return;

    focusWaiting = false;

    // The alert window hands the focus to its first button; the name is what the user came to type.
    if (auto* field = window->getTextEditor ("name"))
        field->grabKeyboardFocus();
    else
        window->grabKeyboardFocus();
}

void PresetDialogs::componentBroughtToFront (juce::Component&)
{
    takeFocusWhenShown();
}

void PresetDialogs::waitForAnswer (std::function<void (int)> onAnswer)
{
    // The answer comes later, from the message loop. By then the window may have gone with its
    // owner (the editor closed under the dialog): then there is no one left to answer.
    juce::Component::SafePointer<juce::AlertWindow> asked (window.get());

    window->enterModalState (true, juce::ModalCallbackFunction::create ([asked, onAnswer = std::move (onAnswer)] (int result)
    {
        if (asked != nullptr)
            onAnswer (result);
    }), false);

    takeFocusWhenShown();
}

//==============================================================================
void PresetDialogs::askToSave (const juce::String& currentName, std::function<bool (const juce::String&)> save)
{
    open ("Save Preset", "Enter preset name:");
    window->addTextEditor ("name", currentName, "Preset name:", false);

    // First in the focus order, before the buttons: whenever the window manager gives the
    // window the focus, the field takes it.
    window->getTextEditor ("name")->setExplicitFocusOrder (1);
    window->addButton ("Save", 1);
    window->addButton ("Cancel", 0);
    waitForName (std::move (save));
}

void PresetDialogs::waitForName (std::function<bool (const juce::String&)> save)
{
    waitForAnswer ([this, save] (int result)
    {
        const auto name = window->getTextEditorContents ("name");

        if (result != 1 || name.isEmpty() || save (name))
        {
            close();
            return;
        }

        // Nothing was saved: say why, and keep the name so the user can correct it.
        message = ProcessorPresetManager::isValidPresetName (name) ? saveFailedMessage : refusedNameMessage;
        window->setMessage (message);
        focusWaiting = true;
        waitForName (save);
    });
}

//==============================================================================
void PresetDialogs::askToDelete (const juce::String& name, std::function<bool()> deletePreset)
{
    open ("Delete Preset", "Delete \"" + name + "\"?");
    window->addButton ("Delete", 1);
    window->addButton ("Cancel", 0);

    waitForAnswer ([this, name, deletePreset = std::move (deletePreset)] (int result)
    {
        if (result == 1 && ! deletePreset())
            showDeleteFailure (name);
        else
            close();
    });
}

void PresetDialogs::showDeleteFailure (const juce::String& name)
{
    open ("Delete Preset", "\"" + name + "\" could not be deleted: its file is missing or its folder "
                           "cannot be written to. Nothing was changed.");
    window->addButton ("OK", 0);
    waitForAnswer ([this] (int) { close(); });
}
