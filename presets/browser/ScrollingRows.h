#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The list mechanics the category menu and the sub-menu share: a column of equal rows scrolled
    by the mouse wheel, by the arrow keys and by a scroll bar kept in step, with a hovered row and
    a keyboard-selected row (which wins for the highlight).

    It works on its owner's own members (the scroll bar, the scroll offset, the hovered and the
    selected row), so the owner keeps them where its painting and its callers read them.
*/
class ScrollingRows
{
public:
    /** Where the rows sit: the list area starts `listTop` below the owner's top; in the scrolled
        content the first row starts at `leadIn`, and `contentHeight` covers every row.
    */
    struct Geometry
    {
        int listTop = 0;
        int leadIn = 0;
        int rowHeight = 1;
        int numRows = 0;
        int contentHeight = 0;
    };

    ScrollingRows (juce::Component& owner, juce::ScrollBar& scrollBar, int& scrollOffset, int& hoveredRow, int& selectedRow);

    /** Shows the scroll bar beside the list when the rows do not fit (and scrolls to the top when
        they do), with its range in step with the offset.
    */
    void layOut (const Geometry&);

    /** Scrolls just far enough to show the whole row. */
    void scrollToRow (int row, const Geometry&);

    /** One wheel step scrolls 50 pixels, within the content. */
    void scrollByWheel (const juce::MouseWheelDetails&, const Geometry&);

    /** The offset follows the scroll bar. */
    void followScrollBar (double newRangeStart);

    /** The up (-1) or down (+1) arrow key: moves the selection from the selected row, or else from
        the hovered one, and scrolls it into view.
    */
    void stepSelection (int direction, const Geometry&);

    /** Each list calls this when a key acts on it: remembers where the pointer is at that moment.
        Both lists share the one mark, as the keys move between them and there is one pointer.
    */
    static void keyActed();

    /** True while the keys have chosen a row and the pointer is still where it was when a key
        last acted, in this list or the other. A window that appears or moves under a still
        pointer is sent events there (the window system's crossing events, the framework's
        moves): they are not the user's hand, and must leave the keys' row as it is. A position
        anywhere else means the pointer has moved: the mark is forgotten, and it hovers as usual.
    */
    bool keepsKeyChoice (juce::Point<int> screenPosition) const;

private:
    int visibleHeight (const Geometry&) const;
    void setOffset (int newOffset);

    juce::Component& owner;
    juce::ScrollBar& scrollBar;
    int& scrollOffset;
    int& hoveredRow;
    int& selectedRow;
};
