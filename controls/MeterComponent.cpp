/*
 * Shows two pairs of levels as four film strips and two clip lamps, reading the levels through the
 * pointers it was given and never writing them. A 30 Hz timer turns each lamp on or off from its
 * own pair.
 */
#include "controls/MeterComponent.h"

// Strip order is A's first level, B's first, A's second, then B's second.
MeterComponent::MeterComponent (const float* levelPairA, const float* levelPairB)
    : levelsA (levelPairA),
      levelsB (levelPairB),
      strips { { levelsA, 0.5f }, { levelsB, 0.5f }, { levelsA + 1, 1.0f }, { levelsB + 1, 1.0f } }
{
    startTimerHz (30);
}

MeterComponent::~MeterComponent()
{
    // Stops the timer before the lamps are destroyed, so no tick reaches a half-destroyed meter.
    stopTimer();
}

void MeterComponent::resized()
{
}

void MeterComponent::timerCallback()
{
    // Strictly above full scale: a level of exactly 1.0 has not clipped.
    clipLampA.setVisible (levelsA[0] > 1.0f || levelsA[1] > 1.0f);
    clipLampB.setVisible (levelsB[0] > 1.0f || levelsB[1] > 1.0f);
}
