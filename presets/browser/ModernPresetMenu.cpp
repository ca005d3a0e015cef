/*
 * Shows a pop-up list of preset categories, one row each, below a header and beside a scroll bar,
 * and opens a PresetSubMenu in its own desktop window next to a row to list that row's presets.
 * Three row states are kept apart: hoveredRow follows the mouse, selectedRow the keyboard, and
 * openRow the row whose sub-menu is open. paint highlights the selected row, else the hovered one,
 * and always the open one. Scrolling and layout are handed to rows with a geometry built from the
 * header and row sizes. Picking an item calls the callback given to setOnPresetSelected and then
 * dismisses the whole pop-up through onDismiss. setCategories resets all row state, so it has to
 * come before autoExpandCurrentCategory.
 */
#include "presets/browser/ModernPresetMenu.h"

#include "engine/core/ParameterIDs.h"
#include "presets/browser/PresetBrowserStyle.h"
#include "presets/store/FavoritesManager.h"

namespace
{
    // The pop-up's fixed width; its height follows the number of rows.
    constexpr int menuWidth = 270;
    constexpr int subMenuGap = 5;
    // Width kept free on the right for the scroll bar while it is visible.
    constexpr int scrollBarReserve = 10;

    const juce::String favoritesCategoryName (ReservedPresetNames::favoritesCategory);
}

ModernPresetMenu::ModernPresetMenu()
    : subMenu (std::make_unique<PresetSubMenu>()),
      font (PresetBrowserStyle::defaultTypefaceFont())
{
    setInterceptsMouseClicks (true, true);
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    // A click on the menu takes the keyboard focus, so the arrow keys work after a click.
    setMouseClickGrabsKeyboardFocus (true);

    addAndMakeVisible (scrollBar);
    scrollBar.addListener (this);
    PresetBrowserStyle::styleScrollBar (scrollBar);

    // The sub-menu is owned here and dies with this menu, so its callbacks may hold `this`.
    subMenu->onClose = [this] { onSubMenuClosed(); };
    subMenu->onDismiss = [this]
    {
        if (onDismiss != nullptr)
            onDismiss();
    };
}

ModernPresetMenu::~ModernPresetMenu()
{
    // Takes the sub-menu's window off the desktop before the sub-menu is destroyed with this menu.
    closeSubMenu();
}

//==================================================================================================
void ModernPresetMenu::setCategories (const std::vector<PresetCategory>& list, int current)
{
    // Avoids assigning the vector to itself when the caller passes this menu's own list.
    if (&list != &categories)
        categories = list;

    currentIndex = current;
    // With a 40-pixel header, 30-pixel rows, a listMargin of 8 and 5 rows, this asks for 16 + 40 +
    // 150 = 206 pixels, capped at maxHeight.
    setSize (menuWidth, juce::jmin (maxHeight, 2 * listMargin + headerHeight + contentHeight()));

    // The old row indices may not exist in the new list, so every row state starts over.
    hoveredRow = -1;
    selectedRow = -1;
    openRow = -1;
    scrollOffset = 0;
    rows.layOut (geometry());
    repaint();
}

void ModernPresetMenu::autoExpandCurrentCategory()
{
    auto row = -1;

    // Rows are searched from the top, so a current preset that is also a favourite opens the
    // favourites row, which buildCategories places first.
    for (int r = 0; r < numRows() && row < 0; ++r)
    {
        const auto& indices = categories[(size_t) r].itemIndices;

        if (std::find (indices.begin(), indices.end(), currentIndex) != indices.end())
            row = r;
    }

    if (row < 0)
        return;

    selectedRow = row;
    hoveredRow = -1;
    rows.scrollToRow (row, geometry());

    // Waits until the menu is on screen, so the sub-menu can be placed beside it.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<ModernPresetMenu> (this), row]
    {
        // The menu may have been deleted or hidden before this call runs.
        if (safeThis == nullptr || ! safeThis->isVisible())
            return;

        safeThis->showSubMenu (row);

        // Placing the sub-menu may still be pending, in which case it is not visible and is given
        // no focus.
        if (safeThis != nullptr && safeThis->subMenu->isVisible())
            safeThis->subMenu->grabKeyboardFocus();
    });

    repaint();
}

void ModernPresetMenu::setOnPresetSelected (std::function<void (int)> callback)
{
    onPresetSelected = callback;

    if (subMenu != nullptr)
        subMenu->onItemSelected = [this, callback] (int globalIndex) { onSubMenuItemSelected (callback, globalIndex); };
}

//==================================================================================================
void ModernPresetMenu::showSubMenu (int row)
{
    if (! isValidRow (row))
        return;

    // Reopening the same row keeps the sub-menu's window and only refreshes its items.
    if (row != openRow)
        closeSubMenu();

    openRow = row;

    const auto& category = categories[(size_t) row];
    std::vector<PresetSubMenu::MenuItem> list;

    for (int i = 0; i < category.itemNames.size(); ++i)
    {
        PresetSubMenu::MenuItem item;
        item.name = category.itemNames[i];
        // Items past the end of itemIndices get -1 as their number.
        item.globalIndex = i < (int) category.itemIndices.size() ? category.itemIndices[(size_t) i] : -1;
        item.isCurrent = item.globalIndex == currentIndex;

        if (i < (int) category.itemFiles.size())
            item.file = category.itemFiles[(size_t) i];

        // Items without a file, or shown without a favourites manager, are never marked as
        // favourites.
        item.isFavorite = item.file != juce::File() && favoritesManager != nullptr
                          && favoritesManager->isFavorite (item.file);
        list.push_back (std::move (item));
    }

    subMenu->setItems (list);

    // Placing the sub-menu needs this menu's screen position, which exists only once it is
    // showing.
    if (isShowing())
    {
        positionSubMenu (row);
        return;
    }

    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<ModernPresetMenu> (this), row]
    {
        // Skipped if another row was opened, or the sub-menu closed, in the meantime.
        if (safeThis != nullptr && safeThis->isVisible() && safeThis->openRow == row)
            safeThis->positionSubMenu (row);
    });
}

void ModernPresetMenu::positionSubMenu (int row)
{
    if (row < 0 || subMenu == nullptr || row >= numRows())
        return;

    // The row's box in screen coordinates, built from the same row formula as rowAt.
    const auto rowArea = localAreaToGlobal (juce::Rectangle<int> (0, row * rowHeight + headerHeight - scrollOffset,
                                                                  getWidth(), rowHeight));

    // Its first item, below its own top margin, lines up with the row. Placed before it is shown,
    // or it would be sent the pointer's crossing events for the place it was shown last.
    subMenu->setTopLeftPosition (rowArea.getRight() + subMenuGap, rowArea.getY() - listMargin);

    // The sub-menu gets a temporary window of its own, so it can extend past this menu's bounds.
    if (! subMenu->isOnDesktop())
        subMenu->addToDesktop (juce::ComponentPeer::windowIsTemporary);

    subMenu->setVisible (true);
    subMenu->toFront (false);
    subMenu->setAlwaysOnTop (true);
    repaint();
}

void ModernPresetMenu::hideSubMenu()
{
    if (subMenu != nullptr && subMenu->isVisible())
    {
        // Asked before hiding, since hiding moves the focus away.
        const auto hadFocus = subMenu->hasKeyboardFocus (true);

        subMenu->setVisible (false);
        subMenu->removeFromDesktop();

        // The window system would hand the focus to no window at all, which the bar takes for
        // the user gone elsewhere: it stays in the pop-up.
        if (hadFocus && isShowing())
            grabKeyboardFocus();
    }
}

void ModernPresetMenu::closeSubMenu()
{
    hideSubMenu();
    openRow = -1;
    repaint();
}

void ModernPresetMenu::dismiss()
{
    closeSubMenu();

    if (onDismiss != nullptr)
        onDismiss();
}

void ModernPresetMenu::onSubMenuClosed()
{
    // Saved before closeSubMenu resets openRow to -1.
    const auto closedRow = openRow;

    closeSubMenu();
    grabKeyboardFocus();

    if (closedRow >= 0)
    {
        selectedRow = closedRow;
        hoveredRow = -1;
        // The next mouse move then leaves the row selected for the keyboard.
        ignoreNextMouseMove = true;
        repaint();
    }
}

void ModernPresetMenu::onSubMenuItemSelected (std::function<void (int)> callback, int globalIndex)
{
    // The owner's handler may close the pop-up, or delete the bar that owns this menu.
    juce::Component::SafePointer<ModernPresetMenu> safeThis (this);

    if (callback != nullptr)
        callback (globalIndex);

    // Whatever the callback did, the pop-up is dismissed as long as this menu still exists.
    if (safeThis != nullptr)
        dismiss();
}

//==================================================================================================
int ModernPresetMenu::numRows() const              { return (int) categories.size(); }
bool ModernPresetMenu::isValidRow (int row) const  { return row >= 0 && row < numRows(); }
int ModernPresetMenu::contentHeight() const        { return numRows() * rowHeight; }

bool ModernPresetMenu::rowHasItems (int row) const
{
    return isValidRow (row) && ! categories[(size_t) row].itemNames.isEmpty();
}

int ModernPresetMenu::rowAt (int y) const
{
    if (y < headerHeight)
        return -1;

    // With a 40-pixel header, 30-pixel rows and no scrolling, y = 100 gives (100 - 40) / 30 = 2;
    // points below the last row give -1.
    const auto row = (y + scrollOffset - headerHeight) / rowHeight;
    return isValidRow (row) ? row : -1;
}

ScrollingRows::Geometry ModernPresetMenu::geometry() const
{
    return { headerHeight, 0, rowHeight, numRows(), contentHeight() };
}

//==================================================================================================
void ModernPresetMenu::mouseMove (const juce::MouseEvent& e)
{
    // Asked on every move, including the one ignored just below.
    const auto stillPointer = rows.keepsKeyChoice (e.getScreenPosition());

    // The row the keyboard went back to stays selected until the mouse really moves.
    if (ignoreNextMouseMove)
    {
        ignoreNextMouseMove = false;
        return;
    }

    // While the pointer has not really moved since a key chose a row, the keyboard's choice
    // stands.
    if (stillPointer)
        return;

    const auto row = rowAt (e.y);

    if (row != hoveredRow)
    {
        hoveredRow = row;
        // Hovering clears the keyboard's row, so the two highlights never show at once.
        selectedRow = -1;
        repaint();
    }
}

void ModernPresetMenu::mouseEnter (const juce::MouseEvent& e)
{
    if (rows.keepsKeyChoice (e.getScreenPosition()))
        return;

    if (const auto row = rowAt (e.y); row >= 0)
    {
        hoveredRow = row;
        selectedRow = -1;
        repaint();
    }
}

void ModernPresetMenu::mouseExit (const juce::MouseEvent&)
{
    hoveredRow = -1;

    // A row selected by the keyboard stays highlighted, so the screen does not change.
    if (selectedRow < 0)
        repaint();
}

void ModernPresetMenu::mouseDown (const juce::MouseEvent& e)
{
    if (const auto row = rowAt (e.y); row >= 0)
    {
        // A click on a row without items does nothing and does not close the pop-up.
        if (rowHasItems (row))
            showSubMenu (row);

        return;
    }

    // The header or the strip below the rows closes the whole pop-up.
    dismiss();
}

void ModernPresetMenu::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    rows.scrollByWheel (wheel, geometry());
}

bool ModernPresetMenu::keyPressed (const juce::KeyPress& key)
{
    // Every key is reported here, including the ones this menu does not handle.
    ScrollingRows::keyActed();

    if (key == juce::KeyPress::upKey || key == juce::KeyPress::downKey)
    {
        rows.stepSelection (key == juce::KeyPress::upKey ? -1 : 1, geometry());
        return true;
    }

    if (key == juce::KeyPress::rightKey)
    {
        // The keyboard's row wins over the hovered one.
        const auto row = selectedRow >= 0 ? selectedRow : hoveredRow;

        if (rowHasItems (row) && row != openRow)
        {
            showSubMenu (row);

            if (subMenu->isVisible())
                subMenu->grabKeyboardFocus();
        }

        return true;
    }

    // The top level has nothing to go back to, so the key is swallowed.
    if (key == juce::KeyPress::leftKey)
        return true;

    if (key == juce::KeyPress::escapeKey)
    {
        dismiss();
        return true;
    }

    return false;
}

void ModernPresetMenu::focusGained (FocusChangeType)
{
    // Gives the keyboard a starting row when the focus arrives with no row selected.
    if (selectedRow < 0 && ! categories.empty())
    {
        hoveredRow = -1;
        selectedRow = 0;
    }

    repaint();
}

void ModernPresetMenu::focusLost (FocusChangeType)
{
    repaint();
}

void ModernPresetMenu::resized()
{
    rows.layOut (geometry());
}

void ModernPresetMenu::scrollBarMoved (juce::ScrollBar* bar, double newRangeStart)
{
    if (bar == &scrollBar)
        rows.followScrollBar (newRangeStart);
}

//==================================================================================================
void ModernPresetMenu::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const auto w = getWidth();
    const auto h = getHeight();

    PresetBrowserStyle::paintShadow (g, bounds, 20, 1.0f, 8.0f);

    g.setColour (juce::Colour (0xff1f1f1f));
    g.fillRoundedRectangle (bounds, 8.0f);

    // While the scroll bar shows, the grain stops 10 pixels short of the right edge, and its width
    // never goes negative.
    const auto grainWidth = scrollBar.isVisible() ? (float) w - juce::jmin ((float) w, 10.0f) : (float) w;
    PresetBrowserStyle::paintGrain (g, 42, 300, grainWidth, (float) h, 0.09f, 1.0f);

    // Header: a grid icon and the title over a darker band.
    const auto hh = juce::jmin (h, headerHeight);
    // A header squeezed to zero height draws no dividing line.
    const auto line = juce::jmin (hh, 1);
    g.setColour (juce::Colour (0xff151515));
    g.fillRect (0, 0, w, hh);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRect (0, hh - line, w, line);

    g.setColour (juce::Colours::white.withAlpha (0.7f));
    const auto iconTop = (float) (headerHeight / 2 - 6);

    for (auto gy : { 0.0f, 4.5f, 9.0f })
        for (auto gx : { 15.0f, 19.5f, 24.0f })
            g.fillRoundedRectangle (gx, iconTop + gy, 3.0f, 3.0f, 1.0f);

    g.setFont (font.withHeight (16.0f).boldened());
    g.setColour (juce::Colours::white);
    g.drawText ("CATEGORIES", juce::Rectangle<int> (35, 0, juce::jmax (0, w - 35), hh - line),
                juce::Justification::left, true);

    const auto listWidth = scrollBar.isVisible() ? juce::jmax (0, w - scrollBarReserve) : w;
    {
        juce::Graphics::ScopedSaveState saved (g);
        // Rows are clipped to the area below the header and left of the scroll bar.
        g.reduceClipRegion (0, headerHeight, listWidth, juce::jmax (0, h - headerHeight));

        const auto highlighted = selectedRow >= 0 ? selectedRow : hoveredRow;

        for (int row = 0; row < numRows(); ++row)
        {
            const auto t = headerHeight - scrollOffset + rowHeight * row;

            // Rows lying wholly above the header or below the bottom edge are skipped.
            if (t + rowHeight <= headerHeight || t >= h)
                continue;

            paintRow (g, row, listWidth, row == highlighted || row == openRow);
        }
    }
}

void ModernPresetMenu::paintRow (juce::Graphics& g, int row, int listWidth, bool active)
{
    const auto& category = categories[(size_t) row];
    const auto t = headerHeight - scrollOffset + rowHeight * row;
    const auto middle = (float) (t + rowHeight / 2);
    auto innerLeft = 0;

    if (active)
    {
        g.setGradientFill (juce::ColourGradient (juce::Colour (0xff2d2d2d), 0.0f, (float) t,
                                                 juce::Colour (0xff252525), (float) listWidth, (float) t, false));
        g.fillRect (0, t, listWidth, rowHeight);

        // The open row gets a 3-pixel strip at its left edge, and its content moves right by that
        // much.
        if (row == openRow)
        {
            innerLeft = juce::jmin (3, listWidth);
            g.setColour (juce::Colour (0xffff9944));
            g.fillRect (0, t, innerLeft, rowHeight);
        }
    }

    auto innerWidth = listWidth - innerLeft;

    // The favourites row is recognised by its name and gets a heart in place of the folder icon.
    if (category.name == favoritesCategoryName)
    {
        g.setColour (juce::Colour (0xffff6b6b).withAlpha (active ? 1.0f : 0.85f));
        g.fillPath (PresetBrowserStyle::heartPath (25.0f, middle, 7.2f, 1.0f));
    }
    else
    {
        const auto f = (float) (t + rowHeight / 2 - 6);
        g.setColour (juce::Colours::white.withAlpha (active ? 0.9f : 0.5f));
        g.fillRoundedRectangle (18.0f, f + 2.0f, 14.0f, 10.0f, 2.0f);
        g.fillRoundedRectangle (18.0f, f, 5.6f, 4.0f, 2.0f);
    }

    g.setFont (font.withHeight (15.0f).withStyle (juce::Font::plain).withExtraKerningFactor (0.05f));
    g.setColour (juce::Colours::white.withAlpha (active ? 1.0f : 0.75f));
    // The name starts 42 pixels in, and its width is capped and never negative, leaving room for
    // the count and the chevron.
    g.drawText (category.name,
                juce::Rectangle<int> (innerLeft + 42, t, juce::jmax (0, juce::jmin (juce::jmax (0, innerWidth - 84), listWidth - 50)), rowHeight),
                juce::Justification::centredLeft, true);

    if (! category.itemNames.isEmpty())
    {
        // The item count sits in a box up to 40 pixels wide, placed 20 pixels in from the right.
        const auto q = juce::jmin (40, innerWidth);
        g.setFont (font.withHeight (13.0f));
        g.setColour (juce::Colours::white.withAlpha (0.4f));
        g.drawText (juce::String (category.itemNames.size()),
                    juce::Rectangle<int> (innerLeft + (innerWidth - q) - 20, t, q, rowHeight),
                    juce::Justification::centred, false);
        // Shortens the separator below by the width of the count.
        innerWidth -= q;

        juce::Path chevron;
        chevron.startNewSubPath ((float) (listWidth - 23), middle - 3.0f);
        chevron.lineTo ((float) (listWidth - 20), middle);
        chevron.lineTo ((float) (listWidth - 23), middle + 3.0f);
        g.setColour (juce::Colours::white.withAlpha (active ? 0.7f : 0.3f));
        g.strokePath (chevron, juce::PathStrokeType (1.5f));
    }

    // The last row gets no separator below it.
    if (row < numRows() - 1)
    {
        g.setColour (juce::Colours::white.withAlpha (0.05f));
        g.fillRect (innerLeft + 15, t + rowHeight - 1, juce::jmax (0, innerWidth - 30), 1);
    }
}
