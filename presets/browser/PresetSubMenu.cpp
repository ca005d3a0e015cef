/*
 * Draws and drives one category's preset list in a pop-up window. setItems sizes the window and
 * resets the state that the ScrollingRows helper shares by reference; a posted step, once the
 * window shows, catches up with a resting mouse and selects the current item. Two indices share
 * the highlight: hoveredItem from the mouse and selectedItem from the keys, which wins when set;
 * mouse moves clear selectedItem, and gaining focus turns a hover into it. Picks, heart clicks,
 * back and dismiss go out through the four callbacks, while a short timer follows a still pointer
 * after the list changes.
 */
#include "presets/browser/PresetSubMenu.h"

#include "presets/browser/PresetBrowserStyle.h"

namespace
{
    // The window's fixed width; rows use all of it, less scrollBarReserve while the scroll bar
    // shows.
    constexpr int menuWidth = 270;
    constexpr int heartBoxSize = 16;
    constexpr int scrollBarReserve = 10;

    const juce::Colour accent (0xffff9944);
    const juce::Colour favouriteRed (0xffff6b6b);
}

PresetSubMenu::PresetSubMenu()
    : font (PresetBrowserStyle::defaultTypefaceFont().withExtraKerningFactor (0.08f))
{
    setInterceptsMouseClicks (true, true);
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    setMouseClickGrabsKeyboardFocus (false);

    addAndMakeVisible (scrollBar);
    scrollBar.addListener (this);
    PresetBrowserStyle::styleScrollBar (scrollBar);
}

PresetSubMenu::~PresetSubMenu()
{
    stopTimer();
}

//==================================================================================================
void PresetSubMenu::setItems (const std::vector<MenuItem>& list)
{
    // The list may be refilled from its own items, so a self-copy is skipped.
    if (&list != &items)
        items = list;

    // Example: 10 items give 10 × 32 + 14 = 334, so the window is capped at 300 high and the list
    // scrolls; 5 items give 174.
    contentHeight = (int) items.size() * rowHeight + 2 * topMargin;
    setSize (menuWidth, juce::jmin (maxHeight, contentHeight));

    // Scroll returns to the top before the rows helper lays out against the new geometry.
    scrollOffset = 0;
    rows.layOut (geometry());

    hoveredItem = -1;
    selectedItem = -1;
    repaint();

    hoverPollTicks = 0;
    // The 20 ms poll stops once hoverPollTicks has reached 15, so it runs 16 times, about a third
    // of a second.
    startTimer (20);

    // Posted so it runs after the category menu has placed and shown the window; a window not
    // visible by then is left as it is.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<PresetSubMenu> (this)]
    {
        if (safeThis != nullptr)
            safeThis->updateAfterSetItems();
    });
}

void PresetSubMenu::updateAfterSetItems()
{
    if (! isVisible())
        return;

    const auto mouse = juce::Desktop::getMousePosition();

    if (getScreenBounds().contains (mouse))
    {
        // Adding scrollOffset turns the window position into a position within the whole list.
        const auto y = getLocalPoint (nullptr, mouse).y + scrollOffset;
        auto item = -1;

        // Unlike itemAt, this rejects the margins above and below the rows.
        if (y >= topMargin && y < contentHeight - topMargin && isValidItem ((y - topMargin) / rowHeight))
            item = (y - topMargin) / rowHeight;

        if (item != hoveredItem)
        {
            hoveredItem = item;
            repaint();
        }
    }

    // Only the first current item is selected and scrolled into view.
    for (size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].isCurrent)
        {
            rows.scrollToRow ((int) i, geometry());
            selectedItem = (int) i;
            repaint();
            break;
        }
    }
}

//==================================================================================================
int PresetSubMenu::usableWidth() const
{
    // Keeps the scroll bar's strip free of rows: 270 becomes 260 while it shows.
    return scrollBar.isVisible() ? juce::jmax (0, getWidth() - scrollBarReserve) : getWidth();
}

int PresetSubMenu::itemTop (int index) const
{
    return topMargin - scrollOffset + index * rowHeight;
}

// Example: scrolled by 40, y 30 gives (40 + 30 − 7) / 32 = 1.
int PresetSubMenu::itemAt (float y) const
{
    // Truncates toward zero, so the top margin counts as the first item.
    return (scrollOffset + (int) y - topMargin) / rowHeight;
}

bool PresetSubMenu::isValidItem (int index) const
{
    return index >= 0 && index < (int) items.size();
}

bool PresetSubMenu::isInHeartBox (int index, juce::Point<float> p) const
{
    // The 16-pixel box starts 55 from the list's right edge; with 270 wide it spans 215 to 231,
    // around the heart drawn at 223 with lobes 6.4 either side.
    const auto left = (float) (usableWidth() - 55);
    const auto top = (float) (itemTop (index) + rowHeight / 2 - heartBoxSize / 2);

    return p.x >= left && p.x < left + (float) heartBoxSize
        && p.y >= top && p.y < top + (float) heartBoxSize;
}

ScrollingRows::Geometry PresetSubMenu::geometry() const
{
    return { 0, topMargin, rowHeight, (int) items.size(), contentHeight };
}

//==================================================================================================
void PresetSubMenu::mouseMove (const juce::MouseEvent& e)
{
    // While the rows helper reports that the key choice holds for this pointer position, the move
    // changes nothing.
    if (rows.keepsKeyChoice (e.getScreenPosition()))
        return;

    // A real move ends the poll that stands in for one after the list changed.
    stopTimer();

    const auto item = itemAt (e.position.y);

    // Past the last row nothing is hovered anew, but the old hover stays until the mouse leaves.
    if (! isValidItem (item))
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
        return;
    }

    auto heart = -1;

    if (isInHeartBox (item, e.position))
    {
        setMouseCursor (juce::MouseCursor::PointingHandCursor);
        heart = item;
    }
    else
    {
        setMouseCursor (juce::MouseCursor::NormalCursor);
    }

    // Landing on another row or heart drops the keyboard choice, so the highlight follows the
    // mouse.
    if (item != hoveredItem || heart != hoveredHeart)
    {
        hoveredItem = item;
        hoveredHeart = heart;
        selectedItem = -1;
        repaint();
    }
}

void PresetSubMenu::mouseExit (const juce::MouseEvent&)
{
    hoveredItem = -1;
    hoveredHeart = -1;
    setMouseCursor (juce::MouseCursor::NormalCursor);

    if (selectedItem < 0)
        repaint();
}

void PresetSubMenu::mouseDown (const juce::MouseEvent& e)
{
    const auto item = itemAt (e.position.y);

    if (! isValidItem (item))
        return;

    if (isInHeartBox (item, e.position))
    {
        // Copied before the call, since the handler replaces items.
        const auto file = items[(size_t) item].file;

        // A heart on a row with no existing file does nothing.
        if (onHeartClicked != nullptr && file.existsAsFile())
        {
            // The handler refills the list (and could close the window): touch no old item after it.
            juce::Component::SafePointer<PresetSubMenu> safeThis (this);
            onHeartClicked (file);

            if (safeThis != nullptr)
                repaint();
        }

        return;
    }

    // Passes the item's global index rather than its row in this list.
    if (onItemSelected != nullptr)
        onItemSelected (items[(size_t) item].globalIndex);
}

void PresetSubMenu::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    rows.scrollByWheel (wheel, geometry());
}

//==================================================================================================
bool PresetSubMenu::keyPressed (const juce::KeyPress& key)
{
    ScrollingRows::keyActed();

    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        // Up steps by −1 and down by +1 through the rows helper; the key is always consumed.
        rows.stepSelection (key == juce::KeyPress::upKey ? -1 : 1, geometry());
        return true;
    }

    if (key == juce::KeyPress::leftKey)
    {
        if (onClose != nullptr)
            onClose();

        return true;
    }

    if (key == juce::KeyPress::returnKey || key == juce::KeyPress::rightKey)
    {
        // The keyboard choice if any, otherwise the hovered row.
        const auto item = selectedItem >= 0 ? selectedItem : hoveredItem;

        // The key is consumed even when there is no row to pick.
        if (! isValidItem (item))
            return true;

        // Return loads the current preset again; the right-arrow key leaves it alone.
        if (key == juce::KeyPress::rightKey && items[(size_t) item].isCurrent)
            return true;

        // Picked after this key callback has returned, since the pick closes this window.
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<PresetSubMenu> (this),
                                          globalIndex = items[(size_t) item].globalIndex]
        {
            if (safeThis != nullptr && safeThis->onItemSelected != nullptr)
                safeThis->onItemSelected (globalIndex);
        });

        return true;
    }

    if (key == juce::KeyPress::escapeKey)
    {
        if (onDismiss != nullptr)
            onDismiss();

        return true;
    }

    return false;
}

void PresetSubMenu::focusGained (FocusChangeType)
{
    // Moves a hover into the keyboard choice so the arrows continue from the pointer's row; with
    // neither set, the choice starts on the current item, or on the first when none is current.
    if (hoveredItem >= 0)
    {
        selectedItem = hoveredItem;
        hoveredItem = -1;
    }
    else if (selectedItem < 0 && ! items.empty())
    {
        const auto current = std::find_if (items.begin(), items.end(), [] (const MenuItem& i) { return i.isCurrent; });
        selectedItem = current != items.end() ? (int) std::distance (items.begin(), current) : 0;
    }

    repaint();
}

void PresetSubMenu::focusLost (FocusChangeType)
{
    repaint();
}

void PresetSubMenu::resized()
{
    rows.layOut (geometry());
}

void PresetSubMenu::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollBar)
        rows.followScrollBar (newRangeStart);
}

void PresetSubMenu::timerCallback()
{
    // Follows a still mouse for a moment after the list changed under it, until it really moves,
    // but never takes the item the keys chose while the pointer rests where it was then.
    if (const auto mouse = juce::Desktop::getMousePosition(); ! hasKeyboardFocus (true) && ! rows.keepsKeyChoice (mouse))
    {
        // Outside the window the hover is cleared; a different row under the pointer becomes the
        // hover and drops the keyboard choice.
        if (getScreenBounds().contains (mouse))
        {
            const auto item = itemAt ((float) getLocalPoint (nullptr, mouse).y);

            if (isValidItem (item) && item != hoveredItem)
            {
                hoveredItem = item;
                selectedItem = -1;
                repaint();
            }
        }
        else if (hoveredItem != -1)
        {
            hoveredItem = -1;
            repaint();
        }
    }

    // The count rises after this check, so the stop comes on the callback that reads 15, the
    // sixteenth.
    if (hoverPollTicks >= 15)
        stopTimer();

    ++hoverPollTicks;
}

//==================================================================================================
void PresetSubMenu::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = (float) usableWidth();
    const auto h = bounds.getHeight();

    // 15 layers 0.5 apart, so the shadow reaches 7.5 beyond the window's edge.
    PresetBrowserStyle::paintShadow (g, bounds, 15, 0.5f, 6.0f);

    g.setColour (juce::Colour (0xff4d4d4d));
    g.fillRoundedRectangle (bounds, 6.0f);

    // The fixed seed keeps the 200 dots in the same places on every repaint, scattered over the
    // list's width only.
    PresetBrowserStyle::paintGrain (g, 24, 200, w, h, 0.025f, 0.8f);

    // Darkens from top to bottom over the list's width only, leaving the scroll bar strip the base
    // grey.
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x331a1a1a), bounds.getX() + w / 2.0f, bounds.getY(),
                                             juce::Colour (0x660f0f0f), bounds.getX() + w / 2.0f, bounds.getBottom(),
                                             false));
    g.fillRoundedRectangle (bounds.getX(), bounds.getY(), w, h, 6.0f);

    g.setColour (juce::Colours::white.withAlpha (0.05f));
    g.drawRoundedRectangle (bounds.getX() + 0.5f, bounds.getY() + 0.5f,
                            juce::jmax (0.0f, w - 1.0f), juce::jmax (0.0f, h - 1.0f), 6.0f, 1.0f);

    const auto listWidth = usableWidth();
    {
        juce::Graphics::ScopedSaveState saved (g);
        // Rows are clipped to the list so they never draw under the scroll bar.
        g.reduceClipRegion (0, 0, listWidth, getHeight());

        const auto highlighted = selectedItem >= 0 ? selectedItem : hoveredItem;

        for (int i = 0; i < (int) items.size(); ++i)
        {
            const auto t = itemTop (i);

            // Rows wholly above or below the view are skipped.
            if (t + rowHeight < 0 || t > getHeight())
                continue;

            paintItem (g, i, listWidth, i == highlighted);
        }
    }

    g.setColour (juce::Colours::white.withAlpha (0.05f));
    // A faint line across the full width, one pixel below the top edge.
    g.drawHorizontalLine (1, 0.0f, (float) getWidth());
}

void PresetSubMenu::paintItem (juce::Graphics& g, int index, int listWidth, bool highlighted)
{
    const auto& item = items[(size_t) index];
    const auto t = itemTop (index);
    auto innerLeft = 0;

    if (highlighted)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2d2d2d), 0.0f, (float) t,
                                                 juce::Colour (0xff262626), (float) listWidth, (float) t, false));
        g.fillRect (0, t, listWidth, rowHeight);

        // A 2-pixel accent bar marks the highlighted row; the text then moves right by the same
        // amount.
        innerLeft = juce::jmin (2, listWidth);
        g.setColour (accent.withAlpha (0.6f));
        g.fillRect (0, t, innerLeft, rowHeight);
    }
    else if (item.isCurrent)
    {
        g.setColour (juce::Colour (0xff1f1f1f));
        g.fillRect (0, t, listWidth, rowHeight);
    }

    const auto innerWidth = listWidth - innerLeft;

    if (item.isCurrent)
    {
        g.setColour (accent);
        // The current row's 3-pixel bar is painted over any highlight bar, so it always shows.
        g.fillRect (0, t, 3, rowHeight);
    }

    // Preset icon: a rounded square with a dot.
    const auto iconTop = (float) (t + rowHeight / 2 - 6);
    g.setColour (juce::Colours::white.withAlpha (highlighted || item.isCurrent ? 0.7f : 0.4f));
    juce::Path icon;
    icon.addRoundedRectangle (12.0f, iconTop, 12.0f, 12.0f, 2.0f);
    g.strokePath (icon, juce::PathStrokeType (1.2f));
    g.fillEllipse (16.5f, iconTop + 4.5f, 3.0f, 3.0f);

    g.setFont (font.withHeight (14.0f).withStyle (juce::Font::plain));
    g.setColour (item.isCurrent ? juce::Colours::white
                                : juce::Colours::white.withAlpha (highlighted ? 0.9f : 0.65f));
    // Text starts 35 in, after the icon; its width is the smaller of innerWidth − 70 and listWidth
    // − 110. Example: listWidth 270 with no highlight gives min(200, 160) = 160, ending at 195,
    // clear of the heart.
    g.drawText (item.name,
                juce::Rectangle<int> (innerLeft + 35, t,
                                      juce::jmax (0, juce::jmin (juce::jmax (0, innerWidth - 70), listWidth - 110)), rowHeight),
                juce::Justification::centredLeft, true);

    // Centred 47 from the list's right edge with heights scaled 0.8, so the tip lies about 6.5
    // below the row middle.
    const auto heart = PresetBrowserStyle::heartPath ((float) (listWidth - 47), (float) (t + rowHeight / 2), 6.4f, 0.8f);
    const auto heartHovered = index == hoveredHeart;

    if (item.isFavorite)
    {
        g.setColour (favouriteRed.withAlpha (heartHovered ? 1.0f : 0.85f));
        g.fillPath (heart);
    }
    else
    {
        g.setColour (juce::Colours::white.withAlpha (heartHovered ? 0.7f : 0.4f));
        g.strokePath (heart, juce::PathStrokeType (1.5f));
    }

    if (item.isCurrent)
    {
        // Example: listWidth 270 and no highlight give s 35 and bx = 270 − 35 + 17 − 8 = 244, a
        // 16-pixel disc from 244 to 260.
        const auto s = juce::jmin (35, innerWidth);
        const auto bx = (float) (innerLeft + innerWidth - s + s / 2 - 8);
        const auto by = (float) (t + rowHeight / 2 - 8);

        g.setColour (accent);
        g.fillEllipse (bx, by, 16.0f, 16.0f);

        juce::Path tick;
        tick.startNewSubPath (bx + 4.0f, by + 8.0f);
        tick.lineTo (bx + 7.0f, by + 10.0f);
        tick.lineTo (bx + 12.0f, by + 5.0f);
        g.setColour (juce::Colour (0xff121212));
        g.strokePath (tick, juce::PathStrokeType (2.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    // No separator under the last row.
    if (index < (int) items.size() - 1)
    {
        g.setColour (juce::Colours::white.withAlpha (0.03f));
        g.drawHorizontalLine (t + rowHeight - 1, 15.0f, (float) (listWidth - 15));
    }
}
