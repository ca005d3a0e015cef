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

    startTimer (watchIntervalMs);
}

bool ModernPresetSelector::isShowingOnScreen() const
{
    const auto* peer = getPeer();
    return isShowing() && peer != nullptr && peer->isShowing();
}

void ModernPresetSelector::hideMenu()
{
    stopTimer();

    // May run inside the layer's own mouseDown: the layer is deleted here and not touched again.
    overlay.reset();

    if (menu == nullptr || ! menu->isVisible())
        return;

    menu->closeSubMenu();

    menu->setVisible (false);
    menu->removeFromDesktop();
}

void ModernPresetSelector::timerCallback()
{
    if (menu == nullptr || ! menu->isVisible())
    {
        stopTimer();
        return;
    }

    // The pop-up belongs to the editor on screen. A host may hide or close the editor's window,
    // or take the editor out of it, without a word to the editor: the menus go with it.
    if (! isShowingOnScreen())
    {
        hideMenu();
        return;
    }

    const auto mouse = juce::Desktop::getMousePosition();
    const auto inMenu = menu->getScreenBounds().contains (mouse);
    const auto inBar = getScreenBounds().contains (mouse);
    const auto* subMenu = menu->subMenu.get();
    const auto inSubMenu = subMenu != nullptr && subMenu->isVisible() && subMenu->getScreenBounds().contains (mouse);

    const auto& source = juce::Desktop::getInstance().getMainMouseSource();
    const auto buttonDown = source.isDragging() || source.getCurrentModifiers().isAnyMouseButtonDown();

    // Each press counts once, at the first tick that sees it, and a press that began inside
    // one of the three windows never closes the menu, wherever it is dragged.
    if (buttonDown && ! mouseWasDown && ! inMenu && ! inBar && ! inSubMenu)
        hideMenu();

    mouseWasDown = buttonDown;
}
