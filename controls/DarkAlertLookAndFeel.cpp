/*
 * Gives alert windows a dark look. The constructor registers colours for the window, its text
 * fields and its buttons, drawAlertBox paints the box with the same fill and outline, and the
 * three font getters size the title, message and other text. The shared box colours keep the
 * registered colours and the painted box in agreement.
 */
#include "controls/DarkAlertLookAndFeel.h"

namespace
{
    const juce::Colour boxFill (0xff1a1a1a);
    const juce::Colour boxOutline (0xff444444);
    constexpr float cornerSize = 8.0f;
}

DarkAlertLookAndFeel::DarkAlertLookAndFeel()
{
    setColour (juce::AlertWindow::backgroundColourId, boxFill);
    setColour (juce::AlertWindow::textColourId, juce::Colours::white);
    setColour (juce::AlertWindow::outlineColourId, boxOutline);
    setColour (juce::TextEditor::backgroundColourId, juce::Colour (0xff2a2a2a));
    setColour (juce::TextEditor::textColourId, juce::Colours::white);
    setColour (juce::TextEditor::outlineColourId, juce::Colour (0xff555555));
    setColour (juce::TextEditor::focusedOutlineColourId, juce::Colour (0xff888888));
    setColour (juce::TextButton::buttonColourId, juce::Colour (0xff3a3a3a));
    setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}

DarkAlertLookAndFeel::~DarkAlertLookAndFeel() = default;

void DarkAlertLookAndFeel::drawAlertBox (juce::Graphics& g, juce::AlertWindow& alert,
                                         const juce::Rectangle<int>& textArea, juce::TextLayout& textLayout)
{
    // The override paints only the box and the laid-out text, so no icon appears.
    const auto bounds = alert.getLocalBounds().toFloat();

    g.setColour (boxFill);
    g.fillRoundedRectangle (bounds, cornerSize);

    g.setColour (boxOutline);
    // The half-pixel inset puts the 1 px outline on whole pixels inside the bounds.
    g.drawRoundedRectangle (bounds.reduced (0.5f), cornerSize, 1.0f);

    // The window has already laid out its message; it is only drawn into the given area here.
    textLayout.draw (g, textArea.toFloat());
}

juce::Font DarkAlertLookAndFeel::getAlertWindowTitleFont()      { return juce::FontOptions (17.0f, juce::Font::bold); }
juce::Font DarkAlertLookAndFeel::getAlertWindowMessageFont()    { return juce::FontOptions (14.0f); }
juce::Font DarkAlertLookAndFeel::getAlertWindowFont()           { return juce::FontOptions (14.0f); }
