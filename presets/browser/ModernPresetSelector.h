#pragma once

#include "engine/core/ParameterIDs.h"
#include "presets/browser/DesktopPressWatch.h"
#include "presets/browser/DimmedOverlay2.h"
#include "presets/browser/ModernPresetMenu.h"
#include "presets/store/PresetCategory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

/** The preset browser's bar: the current preset's name with a down chevron at its right end.

    A press on it opens the category menu as a temporary desktop window just below the bar and
    dims the host component with a translucent layer. While the menu is open, it closes when a
    mouse button goes down anywhere outside the bar, the menu and its sub-menu (in the host's or
    another program's windows too), when the keyboard focus, once in the bar's window, the menu
    or the sub-menu, leaves for a window that is none of them, and when the bar stops showing (a
    50 ms watch looks for the last two). A preset picked in the menu is passed on as its global index, and the menu closes.

    The owner writes text, categories and currentIndex, sets the callbacks and the host.
*/
class ModernPresetSelector : public juce::Component,
                             public juce::Timer
{
public:
    ModernPresetSelector();
    ~ModernPresetSelector() override;

    /** Closes the menu, its sub-menu and the dimming layer; safe when nothing is open. */
    void hideMenu();

    /** Called with the global index of the preset picked in the menu. */
    std::function<void (int)> onPresetSelected;

    /** Called once, right after the menu is first created and before it is filled or shown. */
    std::function<void()> onMenuCreated;

    /** Called at every opening, before the rows are copied into the menu: the owner brings
        categories and currentIndex up to date here.
    */
    std::function<void()> onMenuOpening;

    /** Created on the first opening and kept, hidden, between openings. */
    std::unique_ptr<ModernPresetMenu> menu;

    /** The name shown in the bar. */
    juce::String text { ReservedPresetNames::noPreset };

    /** Copied into the menu on every opening. */
    std::vector<PresetCategory> categories;

    /** Global index of the current preset, -1 when none. */
    int currentIndex = -1;

    /** The component the dimming layer covers (the editor); not owned, and may go away first. */
    juce::Component::SafePointer<juce::Component> hostComponent;

    //==============================================================================================
    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void timerCallback() override;

private:
    void showMenu();

    /** The bar is showing, and so is its window, as far as the window system knows. */
    bool isShowingOnScreen() const;

    /** The window system's keyboard focus is in the bar's window, the menu or the sub-menu. */
    bool focusIsInOwnWindows() const;

    void pressSeen (juce::Point<int> screenPosition);

    juce::Path arrowPath;
    juce::Font font;
    std::unique_ptr<DimmedOverlay2> overlay;
    std::unique_ptr<DesktopPressWatch> pressWatch;
    bool focusWasInOwnWindows = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModernPresetSelector)
};
