/*
 * Sizes and paints the tooltip box. getTooltipBounds measures the tip in a 20 px font to choose
 * the box's size and place, and drawTooltip then fills whatever size it is given. The three
 * constants cap the measured text and pad the box on both axes.
 */
#include "controls/CustomLookAndFeelTT.h"

namespace
{
    constexpr int maximumTextWidth = 255;
    constexpr int maximumTextHeight = 180;
    constexpr int padding = 20;
}

CustomLookAndFeelTT::CustomLookAndFeelTT() = default;
CustomLookAndFeelTT::~CustomLookAndFeelTT() = default;

juce::Rectangle<int> CustomLookAndFeelTT::getTooltipBounds (const juce::String& tipText, juce::Point<int> screenPos,
                                                            juce::Rectangle<int>)
{
    const juce::Font font (juce::FontOptions (20.0f));
    // The width is capped, so a tip of any length gives at most 255 here; an empty tip gives 0 and
    // a box 20 px wide.
    const auto textWidth = juce::jmin (maximumTextWidth, juce::GlyphArrangement::getStringWidthInt (font, tipText));

    int width = textWidth + padding;
    int height = (int) (font.getHeight() + (float) padding);

    // A tip that reached the cap is wrapped at 255 px to find its height. For example, a layout
    // 300 px tall gives a 200 px high box, and one 90 px tall gives a 110 px box.
    if (textWidth >= maximumTextWidth)
    {
        juce::AttributedString text;
        text.setJustification (juce::Justification::centredLeft);
        text.append (tipText, font, juce::Colours::white);

        juce::TextLayout layout;
        layout.createLayout (text, (float) maximumTextWidth);

        width = maximumTextWidth + padding;
        height = juce::jmin (maximumTextHeight, (int) layout.getHeight()) + padding;
    }

    // The parent area plays no part; the corner is simply offset from the given point.
    return { screenPos.x - 50, screenPos.y + 50, width, height };
}

// The text is drawn larger than it was measured, on one line: a long tip gets a tall box with
// its text squeezed or shortened in the middle.
void CustomLookAndFeelTT::drawTooltip (juce::Graphics& g, const juce::String& text, int width, int height)
{
    g.fillAll (juce::Colours::black.withAlpha (0.9f));

    g.setColour (juce::Colours::white.withAlpha (0.3f));
    g.drawRoundedRectangle ({ 0.0f, 0.0f, (float) width, (float) height }, 5.0f, 1.0f);

    g.setColour (juce::Colours::white);
    g.setFont (juce::FontOptions (25.0f));
    // The insets of 5 and 2 keep the text off the outline.
    g.drawFittedText (text, 5, 2, width - 10, height - 4, juce::Justification::centredLeft, 1);
}
