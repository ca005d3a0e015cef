#pragma once

#include "presets/browser/ScrollingRows.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

/** The second level of the preset browser's pop-up: one category's presets as a scrolling list
    in a temporary desktop window beside the category row.

    Each item shows a small preset icon, the name, a heart that shows and toggles the favourite,
    and an orange check mark on the current preset. A click on an item (outside its heart), Return
    or the right-arrow key picks the preset; a click on the heart toggles the favourite and leaves
    the list open; the left-arrow key goes back to the category menu; Escape closes everything.

    The category menu owns it, fills it with setItems(), places it and takes it off the desktop.
*/
class PresetSubMenu : public juce::Component,
                      public juce::Timer,
                      public juce::ScrollBar::Listener
{
public:
    struct MenuItem
    {
        juce::String name;
        int globalIndex = -1;
        bool isCurrent = false;
        juce::File file;            // empty when the category has no file for this item
        bool isFavorite = false;
    };

    PresetSubMenu();
    ~PresetSubMenu() override;

    /** Replaces the list, sizes the window to it (270 wide, at most 300 high), resets hover,
        selection and scroll, and starts the short hover poll. A posted step then selects the
        current preset and scrolls it into view.
    */
    void setItems (const std::vector<MenuItem>& list);

    /** Called with the picked item's global index. */
    std::function<void (int)> onItemSelected;

    /** Asks the category menu to close this list and take the focus back (left-arrow key). */
    std::function<void()> onClose;

    /** Asks to close the whole pop-up (Escape). */
    std::function<void()> onDismiss;

    /** Called with an item's file when its heart is clicked; the handler usually refills the list. */
    std::function<void (const juce::File&)> onHeartClicked;

    std::vector<MenuItem> items;
    int hoveredItem = -1;
    int selectedItem = -1;          // keyboard choice; wins over hoveredItem for the highlight
    int hoverPollTicks = 0;
    int hoveredHeart = -1;
    juce::Font font;
    int rowHeight = 32;
    int topMargin = 7;
    int maxHeight = 300;
    juce::ScrollBar scrollBar { true };
    int scrollOffset = 0;
    int contentHeight = 0;

    //==============================================================================================
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override;
    void focusLost (FocusChangeType) override;
    void resized() override;
    void timerCallback() override;
    void scrollBarMoved (juce::ScrollBar*, double newRangeStart) override;

private:
    int usableWidth() const;
    int itemTop (int index) const;
    int itemAt (float y) const;
    bool isValidItem (int index) const;
    bool isInHeartBox (int index, juce::Point<float> position) const;
    ScrollingRows::Geometry geometry() const;
    void updateAfterSetItems();
    void paintItem (juce::Graphics&, int index, int listWidth, bool highlighted);

    ScrollingRows rows { *this, scrollBar, scrollOffset, hoveredItem, selectedItem };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetSubMenu)
};
