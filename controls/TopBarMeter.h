#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class GuipluginAudioProcessor;

/** The output level meter of the top bar: two thin horizontal bars (left above right), each with
    a peak marker, on a linear amplitude scale.

    Thirty times a second it reads the processor's two output levels and applies its own
    ballistics: a bar jumps up to a higher level at once and otherwise falls by x0.85 per tick; a
    peak is held for 20 ticks after its last rise and then falls by x0.97 per tick.
*/
class TopBarMeter : public juce::Component,
                    public juce::Timer
{
public:
    explicit TopBarMeter (GuipluginAudioProcessor& processorToShow);
    ~TopBarMeter() override;

    void paint (juce::Graphics& g) override;

    /** One tick of the ballistics, then a repaint. */
    void timerCallback() override;

    /** The levels and hold ticks the bars currently show: channel 0 is left, 1 is right. */
    float getShownLevel (int channel) const noexcept;
    float getPeakLevel (int channel) const noexcept;
    int getHoldTicks (int channel) const noexcept;

private:
    GuipluginAudioProcessor& processor;

    float shownLeft = 0.0f, shownRight = 0.0f;
    float peakLeft = 0.0f, peakRight = 0.0f;
    int holdLeft = 0, holdRight = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TopBarMeter)
};
