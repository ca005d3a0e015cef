#include "EnvelopeFollower.h"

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

    // All in single precision, as the meter's release has always been computed.
    releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * releaseSeconds));
}
