#pragma once

#include "controls/FilmStripComponent.h"

// Two pairs of levels shown as four film strips, with a clip lamp per pair that lights while
// either level of its pair is above full scale. It places none of its parts itself: an owner that
// wants them visible adds them, sets their bounds and gives them their pictures.
class MeterComponent : public juce::Component,
                       public juce::Timer
{
public:
    // Each pointer addresses two consecutive floats that must outlive the meter.
    MeterComponent (const float* levelPairA, const float* levelPairB);
    ~MeterComponent() override;

    void resized() override;
    void timerCallback() override;

    juce::ImageComponent& getClipLampA() noexcept             { return clipLampA; }
    juce::ImageComponent& getClipLampB() noexcept             { return clipLampB; }
    FilmStripComponent& getStrip (int index) noexcept        { return strips[index]; }

private:
    const float* levelsA;
    const float* levelsB;
    juce::ImageComponent clipLampA { {} };
    juce::ImageComponent clipLampB { {} };
    FilmStripComponent strips[4];

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MeterComponent)
};
