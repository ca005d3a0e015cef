/*
 * Draws combo boxes and their pop-up menus in the panel typeface, which it builds once in the
 * constructor and reuses for every item. drawPopupMenuItem takes each item's row from the left: a
 * side margin, a fixed icon column, then an optional sub-menu arrow cut from the right, with the
 * text in what remains. Separators are handed to drawSeparator before any of this. The combo-box
 * options place the menu to the side of the box.
 */
#include "controls/PresetLookAndFeel.h"

#include "controls/EmbeddedFont.h"

namespace
{
    const juce::Colour menuBackground (0xff706145);
    const juce::Colour highlightFill (0xff3c3325);

    constexpr float menuFontHeight = 14.0f;
    constexpr float comboBoxFontHeight = 30.0f;
}

PresetLookAndFeel::PresetLookAndFeel()
    : panelTypeface (EmbeddedFont::makeTypeface())
{
    // Fully transparent outline and background, so only the box's text shows over whatever lies
    // behind it.
    setColour (juce::ComboBox::outlineColourId, juce::Colour (0x00000000));
    setColour (juce::ComboBox::backgroundColourId, juce::Colour (0x00000000));

    // The list paints its own background; the menu's scroll arrows still use this one.
    setColour (juce::PopupMenu::backgroundColourId, juce::Colour (0xff3e4042));
}

PresetLookAndFeel::~PresetLookAndFeel() = default;

void PresetLookAndFeel::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (menuBackground);
    g.fillRect (0, 0, width, height);
}

void PresetLookAndFeel::drawSeparator (juce::Graphics& g, const juce::Rectangle<int>& area)
{
    auto r = area.withTrimmedLeft (5).withTrimmedRight (5);
    // Puts the 1 px line in the middle row. For a 9 px separator, 9 * 0.5 - 0.5 = 4, so rows 0-3
    // are skipped and the line is row 4 of 0-8.
    r.removeFromTop (juce::roundToInt ((float) area.getHeight() * 0.5f - 0.5f));

    g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
    g.fillRect (r.removeFromTop (1));
}

void PresetLookAndFeel::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                                           bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                                           bool hasSubMenu, const juce::String& text,
                                           const juce::String& shortcutKeyText,
                                           const juce::Drawable* icon, const juce::Colour*)
{
    if (isSeparator)
    {
        drawSeparator (g, area);
        return;
    }

    auto r = area.reduced (1);

    // Inactive items never get the highlight fill, even while under the mouse.
    if (isHighlighted && isActive)
    {
        g.setColour (highlightFill);
        g.fillRect (r);
        g.setColour (findColour (juce::PopupMenu::highlightedTextColourId));
    }
    else
    {
        // Inactive items are told apart by not lighting up, not by a dimmer text.
        g.setColour (juce::Colours::white);
    }

    // Margin is 5 px, or a twentieth of the width for narrow menus. At 200 px wide it is min(5,
    // 10) = 5; at 60 px it is 3.
    const auto sideMargin = juce::jmin (5, area.getWidth() / 20);
    r.removeFromLeft (sideMargin);
    r.removeFromRight (sideMargin);

    const auto font = EmbeddedFont::withHeight (panelTypeface, menuFontHeight);
    g.setFont (font);

    // The icon column is always reserved, so item texts line up whether or not they have an icon
    // or a tick.
    const auto iconArea = r.removeFromLeft (juce::jmin (15, r.getWidth()));

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea.toFloat(),
                          juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        // Adds a 6 px gap between the icon and the text, but only when there is an icon.
        r.removeFromLeft (juce::jmin (6, r.getWidth()));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        // The tick is narrowed by a fifth of the column's width on each side. A 15 px column keeps
        // 9 px across its full height.
        const auto tickArea = iconArea.toFloat().reduced ((float) iconArea.getWidth() / 5.0f, 0.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (tickArea, true));
    }

    if (hasSubMenu)
    {
        // The arrow size comes from the base popup-menu font's ascent, not the panel font.
        const auto arrowH = 0.6f * getPopupMenuFont().getAscent();
        // The arrow's width is cut from the right first, so the text cannot run under it.
        const auto x = (float) r.removeFromRight ((int) arrowH).getX();
        const auto yc = (float) (r.getY() + r.getHeight() / 2);

        juce::Path arrow;
        arrow.startNewSubPath (x, yc - arrowH * 0.5f);
        arrow.lineTo (x + arrowH * 0.6f, yc);
        arrow.lineTo (x, yc + arrowH * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    // Keeps the text 3 px clear of the right edge or the arrow.
    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        // Shortcut text is three-quarters the height and slightly condensed, and is drawn into the
        // same area as the item text.
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredLeft, true);
    }
}

juce::Font PresetLookAndFeel::getComboBoxFont (juce::ComboBox&)
{
    return EmbeddedFont::withHeight (panelTypeface, comboBoxFontHeight);
}

juce::PopupMenu::Options PresetLookAndFeel::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label&)
{
    const auto screen = box.getScreenBounds();

    return juce::PopupMenu::Options()
        .withMinimumWidth (800)
        .withTargetScreenArea ({ screen.getX() + 50, screen.getY(), 500, screen.getHeight() });
}
