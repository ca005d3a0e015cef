#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** How the editor makes, binds and places each of its nine image switches: one row per switch,
    so its name, parameter, picture, click action, rectangle and help text cannot drift apart.
    Rows are in the order the switches are made, placed and given their help.
*/
struct SwitchSetup
{
    const char* componentName;
    const char* parameterID;
    const char* pictureData;            // an embedded image: the two states stacked, off above on
    int pictureSize;
    bool hasClickAction;                // the power switch has none: its attachment alone sets it
    juce::Rectangle<int> designBounds;  // on the 1920 x 1120 design canvas
    const char* statusText;

    juce::Image picture() const;

    static constexpr size_t count = 9;
    static constexpr size_t power = 2;

    /** The switches from this row on are made after the bypass button. */
    static constexpr size_t firstAfterBypass = 3;

    static const std::array<SwitchSetup, count>& all();

    /** The order in which the editor attaches the switches to their parameters (indices into all()). */
    static const std::array<size_t, count>& attachmentOrder();
};
