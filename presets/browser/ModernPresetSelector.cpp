#include "presets/browser/ModernPresetSelector.h"

namespace
{
    constexpr int menuGap = 5;
    constexpr int watchIntervalMs = 50;
}

ModernPresetSelector::ModernPresetSelector()
    : font (juce::FontOptions())
{
    arrowPath.startNewSubPath (0.0f, 0.0f);
    arrowPath.lineTo (20.0f, 12.0f);
    arrowPath.lineTo (40.0f, 0.0f);
}

ModernPresetSelector::~ModernPresetSelector()
{
    // Takes the menu and sub-menu windows off the desktop and the layer out of the host.
    hideMenu();
}

//==================================================================================================
void ModernPresetSelector::mouseDown (const juce::MouseEvent&)
{
    showMenu();
}

void ModernPresetSelector::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds();

    g.fillAll (juce::Colour (0xff1e1e1e));

    g.setFont (font.withHeight (24.0f));
    g.setColour (juce::Colours::white.withAlpha (0.9f));
    g.drawText (text, bounds.getX() + 10, bounds.getY(), juce::jmax (0, bounds.getWidth() - 10 - 35), bounds.getHeight(),
                juce::Justification::centredLeft, true);

    const auto arrowBox = juce::Rectangle<float> ((float) (getWidth() - 30), (float) (getHeight() / 2 - 4), 20.0f, 8.0f);
    g.setColour (juce::Colours::white.withAlpha (0.7f));
    g.strokePath (arrowPath, juce::PathStrokeType (2.0f),
                  arrowPath.getTransformToScaleToFit (arrowBox, true, juce::Justification::centred));
}

//==================================================================================================
void ModernPresetSelector::showMenu()
{
    if (hostComponent != nullptr)
    {
        overlay.reset();
        overlay = std::make_unique<DimmedOverlay2>();
        overlay->alpha = 0.6f;
        overlay->setInterceptsMouseClicks (true, false);
        overlay->setAlwaysOnTop (true);
        overlay->setBounds (hostComponent->getLocalBounds());
        overlay->onClick = [this] { hideMenu(); };
        hostComponent->addAndMakeVisible (*overlay);
    }

    if (menu == nullptr)
    {
        menu = std::make_unique<ModernPresetMenu>();
        menu->onDismiss = [this] { hideMenu(); };

        if (onMenuCreated != nullptr)
            onMenuCreated();
    }

    menu->setOnPresetSelected ([this] (int globalIndex)
    {
        // The owner's handler may delete this bar (and the menu with it).
        juce::Component::SafePointer<ModernPresetSelector> safeThis (this);

        if (onPresetSelected != nullptr)
            onPresetSelected (globalIndex);

        if (safeThis != nullptr)
            hideMenu();
    });

    if (onMenuOpening != nullptr)
        onMenuOpening();

    menu->setCategories (categories, currentIndex);
    menu->autoExpandCurrentCategory();

    // Placed before it is shown: a window shown first and moved after is sent the pointer's
    // crossing events for its old place, which would hover the row at the pointer's offset there.
    const auto barOnScreen = getScreenBounds();
    menu->setTopLeftPosition (barOnScreen.getX(), barOnScreen.getBottom() + menuGap);
    menu->addToDesktop (juce::ComponentPeer::windowIsTemporary);
    menu->setVisible (true);
    menu->setAlwaysOnTop (true);
    menu->toFront (true);

    // The focus can only move once the window is mapped; the bar may be gone by then.
    juce::MessageManager::callAsync ([safeMenu = juce::Component::SafePointer<ModernPresetMenu> (menu.get())]
    {
        if (safeMenu == nullptr || ! safeMenu->isVisible())
            return;

        safeMenu->grabKeyboardFocus();
        safeMenu->updateMouseCursor();

        if (safeMenu != nullptr && safeMenu->hoveredRow < 0)
            safeMenu->focusGained (juce::Component::focusChangedDirectly);
    });

    focusWasInOwnWindows = false;

    if (pressWatch == nullptr)
        pressWatch = std::make_unique<DesktopPressWatch> ([this] (juce::Point<int> where) { pressSeen (where); });

    startTimer (watchIntervalMs);
}

bool ModernPresetSelector::isShowingOnScreen() const
{
    const auto* peer = getPeer();
    return isShowing() && peer != nullptr && peer->isShowing();
}

bool ModernPresetSelector::focusIsInOwnWindows() const
{
    const juce::Component* windows[] { this, menu.get(), menu != nullptr ? menu->subMenu.get() : nullptr };

    // Asks the window system: the focus moves between our windows in one step there, while
    // JUCE's own record of it passes through none in between.
    for (const auto* c : windows)
        if (const auto* peer = c != nullptr && c->isShowing() ? c->getPeer() : nullptr; peer != nullptr && peer->isFocused())
            return true;

    return false;
}

void ModernPresetSelector::pressSeen (juce::Point<int> where)
{
    const auto* subMenu = menu != nullptr ? menu->subMenu.get() : nullptr;
    const auto inMenu = menu != nullptr && menu->isVisible() && menu->getScreenBounds().contains (where);
    const auto inSubMenu = subMenu != nullptr && subMenu->isVisible() && subMenu->getScreenBounds().contains (where);

    if (! inMenu && ! inSubMenu && ! getScreenBounds().contains (where))
        hideMenu();
}

void ModernPresetSelector::hideMenu()
{
    stopTimer();
    pressWatch.reset();

    // May run inside the layer's own mouseDown: the layer is deleted here and not touched again.
    overlay.reset();

    if (menu == nullptr || ! menu->isVisible())
        return;

    // Hidden first, so the sub-menu's focus is not handed to it on the way out.
    menu->setVisible (false);
    menu->closeSubMenu();
    menu->removeFromDesktop();
}

void ModernPresetSelector::timerCallback()
{
    if (menu == nullptr || ! menu->isVisible())
    {
        stopTimer();
        pressWatch.reset();
        return;
    }

    // The pop-up belongs to the editor on screen. A host may hide or close the editor's window,
    // or take the editor out of it, without a word to the editor: the menus go with it.
    if (! isShowingOnScreen())
    {
        hideMenu();
        return;
    }

    // Like JUCE's own pop-up menu in a plug-in: the focus must have reached our windows first, as
    // the window system moves it there only some time after the menu appears.
    if (focusIsInOwnWindows())
    {
        focusWasInOwnWindows = true;
    }
    else if (focusWasInOwnWindows)
    {
        hideMenu();
        return;
    }

    // Where presses in other programs are not reported as they happen, this look stands in.
    if (pressWatch != nullptr)
        pressWatch->poll();
}
