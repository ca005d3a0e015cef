#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** The look of the oversampling box: its text in the panel font on a transparent box, and a
    drop-down list in brown shades with white text.

    The pop-up menu drawing is complete (separators, inactive items, icons, ticks, sub-menu
    arrows and shortcut texts), so the look serves any menu it is given.
*/
class PresetLookAndFeel : public juce::LookAndFeel_V4
{
public:
    PresetLookAndFeel();
    ~PresetLookAndFeel() override;

    void drawPopupMenuBackground (juce::Graphics& g, int width, int height) override;

    void drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area,
                            bool isSeparator, bool isActive, bool isHighlighted, bool isTicked,
                            bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText,
                            const juce::Drawable* icon, const juce::Colour* textColour) override;

    /** The panel font at 30 px, whatever the size of the box. */
    juce::Font getComboBoxFont (juce::ComboBox& box) override;

    /** At least 800 px wide, aimed at a 500 px wide area starting 50 px right of the box. */
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label) override;

private:
    void drawSeparator (juce::Graphics& g, const juce::Rectangle<int>& area);

    const juce::Typeface::Ptr panelTypeface;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetLookAndFeel)
};
