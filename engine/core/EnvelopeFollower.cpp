#include "engine/core/EnvelopeFollower.h"

EnvelopeFollower::EnvelopeFollower (float rate)
    : sampleRate (rate)
{
    setSampleRate (rate);
}

void EnvelopeFollower::setSampleRate (float newSampleRate)
{
    sampleRate = newSampleRate;
    envelope = 0.0f;
    attackCoefficient = 1.0f;

    // All in single precision: the levels the meters read depend on it to the last bit.
    releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * releaseSeconds));
}
