/*
 * Scrolls and steps a column of equal rows by writing straight into the owner's offset, hovered
 * and selected row, held by reference. Offset changes go through setOffset, which moves the scroll
 * bar asynchronously and repaints, while followScrollBar takes the bar's position back. layOut
 * must run whenever size or content changes so the bar's limits match the geometry.
 */
#include "presets/browser/ScrollingRows.h"

#include <optional>

namespace
{
    // Negative, so a positive deltaY lowers the offset: deltaY 1.0 scrolls up 50 pixels.
    constexpr float wheelStep = -50.0f;

    // Where the pointer was on screen when a key last acted in a preset list; message thread only.
    std::optional<juce::Point<int>> pointerWhenKeysActed;
}

ScrollingRows::ScrollingRows (juce::Component& ownerToUse, juce::ScrollBar& bar, int& offset, int& hovered, int& selected)
    : owner (ownerToUse), scrollBar (bar), scrollOffset (offset), hoveredRow (hovered), selectedRow (selected)
{
}

int ScrollingRows::visibleHeight (const Geometry& geometry) const
{
    return owner.getHeight() - geometry.listTop;
}

void ScrollingRows::setOffset (int newOffset)
{
    scrollOffset = newOffset;
    scrollBar.setCurrentRangeStart ((double) scrollOffset, juce::sendNotificationAsync);
    owner.repaint();
}

void ScrollingRows::layOut (const Geometry& geometry)
{
    // When everything fits, the offset returns to zero so the list never stays scrolled past its
    // content.
    if (geometry.contentHeight <= visibleHeight (geometry))
    {
        scrollBar.setVisible (false);
        scrollOffset = 0;
        return;
    }

    const auto barWidth = juce::jmin (12, owner.getWidth());
    scrollBar.setBounds (owner.getWidth() - barWidth, geometry.listTop + 5, barWidth,
                         juce::jmax (0, owner.getHeight() - geometry.listTop - 10));
    scrollBar.setVisible (true);
    scrollBar.setRangeLimits (0.0, (double) geometry.contentHeight, juce::sendNotificationAsync);
    scrollBar.setCurrentRange ((double) scrollOffset, (double) visibleHeight (geometry), juce::sendNotificationAsync);
}

void ScrollingRows::scrollToRow (int row, const Geometry& geometry)
{
    if (row < 0 || row >= geometry.numRows)
        return;

    // Example: leadIn 4, rowHeight 20, row 10 gives top 204; with offset 100 and visible height
    // 100, the row's bottom (224) lies 124 below the offset, so the offset becomes 124.
    const auto top = geometry.leadIn + row * geometry.rowHeight;
    auto offset = scrollOffset;

    if (top < scrollOffset)
        offset = top;
    else if (top + geometry.rowHeight - scrollOffset > visibleHeight (geometry))
        offset = top + geometry.rowHeight - visibleHeight (geometry);

    if (offset != scrollOffset)
        setOffset (offset);
}

void ScrollingRows::scrollByWheel (const juce::MouseWheelDetails& wheel, const Geometry& geometry)
{
    if (geometry.contentHeight <= visibleHeight (geometry))
        return;

    // Clamped so the last row ends at the list's bottom at most.
    const auto target = juce::jlimit (0.0f, (float) (geometry.contentHeight - visibleHeight (geometry)),
                                      (float) scrollOffset + wheel.deltaY * wheelStep);

    if (! juce::exactlyEqual (target, (float) scrollOffset))
        setOffset (juce::roundToInt (target));
}

void ScrollingRows::followScrollBar (double newRangeStart)
{
    // The bar already holds this position, so it is not set back.
    scrollOffset = juce::roundToInt (newRangeStart);
    owner.repaint();
}

void ScrollingRows::stepSelection (int direction, const Geometry& geometry)
{
    if (direction < 0)
    {
        if (selectedRow < 0)
            selectedRow = juce::jmax (0, hoveredRow);

        if (selectedRow <= 0)
            return;
    }
    else
    {
        // With neither row set, this is -1, and stepping down lands on row 0.
        if (selectedRow < 0)
            selectedRow = hoveredRow;

        if (selectedRow >= geometry.numRows - 1)
            return;
    }

    selectedRow += direction;
    // Clearing the hover lets the selected row take the highlight.
    hoveredRow = -1;
    scrollToRow (selectedRow, geometry);
    owner.repaint();
}

void ScrollingRows::keyActed()
{
    pointerWhenKeysActed = juce::Desktop::getMousePosition();
}

bool ScrollingRows::keepsKeyChoice (juce::Point<int> screenPosition) const
{
    // Any other position, or no mark at all, forgets the mark.
    if (pointerWhenKeysActed != screenPosition)
    {
        pointerWhenKeysActed.reset();
        return false;
    }

    return selectedRow >= 0;
}
