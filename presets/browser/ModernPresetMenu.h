#pragma once

#include "presets/browser/PresetSubMenu.h"
#include "presets/browser/ScrollingRows.h"
#include "presets/store/PresetCategory.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

class FavoritesManager;

/** The first level of the preset browser's pop-up: a dark 270-pixel panel with a "CATEGORIES"
    header and one row per category (a heart for "Favorites", a folder otherwise, the name, the
    number of presets and a chevron). Clicking a row, or the right-arrow key, opens that
    category's presets in the sub-menu, a second desktop window placed beside the row.

    The preset bar creates it once, refills it with setCategories() on every opening and shows it
    as a temporary desktop window; between openings it is hidden, never deleted.
*/
class ModernPresetMenu : public juce::Component,
                         public juce::ScrollBar::Listener
{
public:
    ModernPresetMenu();
    ~ModernPresetMenu() override;

    /** Replaces the rows and the current preset's global index, sizes the panel (270 wide,
        50 + 38 per row, at most 350 high) and clears hover, selection, open row and scroll.
        An open sub-menu stays where it is.
    */
    void setCategories (const std::vector<PresetCategory>& list, int current);

    /** Selects the row that holds the current preset and posts the opening of its sub-menu. */
    void autoExpandCurrentCategory();

    /** The handler for a preset picked in the sub-menu (given its global index). */
    void setOnPresetSelected (std::function<void (int)> callback);

    /** Fills the sub-menu with the presets of a row and shows it beside the row. The library
        also calls this to refill an open row after a heart click. Out-of-range rows are ignored.
    */
    void showSubMenu (int row);

    /** Takes the sub-menu off the screen and leaves no row open. */
    void closeSubMenu();

    /** Asks the owner to close the whole pop-up. */
    std::function<void()> onDismiss;

    std::unique_ptr<PresetSubMenu> subMenu;     // a desktop window of its own, never a child
    std::vector<PresetCategory> categories;
    int currentIndex = -1;
    int hoveredRow = -1;
    int selectedRow = -1;           // keyboard choice; wins over hoveredRow for the highlight
    int openRow = -1;               // the row whose sub-menu is open
    juce::Font font;
    std::function<void (int)> onPresetSelected;
    FavoritesManager* favoritesManager = nullptr;   // not owned
    int headerHeight = 36;
    int rowHeight = 38;
    int listMargin = 7;
    int maxHeight = 350;
    bool ignoreNextMouseMove = false;
    juce::ScrollBar scrollBar { true };
    int scrollOffset = 0;

    //==============================================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void resized() override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;

private:
    void positionSubMenu (int row);
    ScrollingRows::Geometry geometry() const;
    void hideSubMenu();
    void dismiss();
    void onSubMenuClosed();
    void onSubMenuItemSelected (std::function<void (int)> callback, int globalIndex);

    int numRows() const;
    bool isValidRow (int row) const;
    bool rowHasItems (int row) const;
    int rowAt (int y) const;
    int contentHeight() const;
    void paintRow (juce::Graphics&, int row, int listWidth, bool active);

    ScrollingRows rows { *this, scrollBar, scrollOffset, hoveredRow, selectedRow };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModernPresetMenu)
};
