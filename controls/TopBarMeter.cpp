/*
 * Draws two output bars fed from the processor's atomic levels. Each 30 Hz tick loads both levels
 * once, steps the shown level, peak and hold counter of each channel through followLevel, then
 * repaints. paint only reads those six members, and the getters expose the same values.
 */
#include "controls/TopBarMeter.h"

#include "engine/processor/GuipluginAudioProcessor.h"

namespace
{
    constexpr float barFallFactor = 0.85f;
    constexpr float peakFallFactor = 0.97f;
    constexpr int peakHoldTicks = 20;

    constexpr float barHeight = 10.0f;
    constexpr float barGap = 6.0f;
    constexpr float markerWidth = 2.0f;

    // Example: shown 0.5 with a new level of 0.4 gives 0.5 * 0.85 = 0.425.
    void followLevel (float newLevel, float& shown, float& peak, int& hold) noexcept
    {
        // A level equal to the shown one counts as falling, so a steady level shows L and 0.85 L
        // on alternate ticks.
        if (shown < newLevel)
            shown = newLevel;
        else
            shown *= barFallFactor;

        // Only a strictly higher level restarts the hold, so a level equal to the peak lets the
        // hold run down.
        if (newLevel > peak)
        {
            peak = newLevel;
            hold = peakHoldTicks;
        }
        else if (hold > 0)
        {
            // After a rise, hold goes from 20 to 0 over the next 20 ticks, and the fall starts on
            // the 21st.
            --hold;
        }
        else
        {
            peak *= peakFallFactor;
        }
    }

    void paintBar (juce::Graphics& g, juce::Rectangle<float> area, float y, float shown, float peak)
    {
        // Levels above 1 fill the whole width, and negative ones draw nothing.
        const auto length = juce::jlimit (0.0f, 1.0f, shown) * area.getWidth();
        const auto mark = juce::jlimit (0.0f, 1.0f, peak) * area.getWidth();

        g.setColour (juce::Colours::white.withAlpha (0.85f));
        g.fillRoundedRectangle ({ area.getX(), y, length, barHeight }, 1.5f);

        // A marker this close to the start would only smear the bar's rounded end.
        if (mark > 2.0f)
        {
            g.setColour (juce::Colours::white);
            // The 2 px marker starts 1.5 px before the peak position, so it straddles it.
            g.fillRect (juce::Rectangle<float> (area.getX() + mark - 1.5f, y, markerWidth, barHeight));
        }
    }
}

TopBarMeter::TopBarMeter (GuipluginAudioProcessor& processorToShow)
    : processor (processorToShow)
{
    startTimerHz (30);
}

TopBarMeter::~TopBarMeter() = default;

void TopBarMeter::timerCallback()
{
    // Each atomic is loaded once per tick, so both uses below see the same value.
    const auto newLeft = processor.outputLevelLeft.load();
    const auto newRight = processor.outputLevelRight.load();

    followLevel (newLeft, shownLeft, peakLeft, holdLeft);
    followLevel (newRight, shownRight, peakRight, holdRight);

    repaint();
}

void TopBarMeter::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (1.0f);
    // Bar, gap and bar make 10 + 6 + 10 = 26 px, and subtracting 13 centres the pair vertically.
    const auto yLeft = area.getCentreY() - 13.0f;
    const auto yRight = yLeft + barHeight + barGap;

    g.setColour (juce::Colour (0xff111111));

    for (auto y : { yLeft, yRight })
        g.fillRoundedRectangle ({ area.getX() - 1.0f, y - 1.0f, area.getWidth() + 2.0f, 12.0f }, 2.0f);

    paintBar (g, area, yLeft, shownLeft, peakLeft);
    paintBar (g, area, yRight, shownRight, peakRight);
}

// Any channel other than 0 reads the right side.
float TopBarMeter::getShownLevel (int channel) const noexcept    { return channel == 0 ? shownLeft : shownRight; }
float TopBarMeter::getPeakLevel (int channel) const noexcept     { return channel == 0 ? peakLeft : peakRight; }
int TopBarMeter::getHoldTicks (int channel) const noexcept       { return channel == 0 ? holdLeft : holdRight; }
