#include "EnvelopeFollower.h"

#include <cmath>

EnvelopeFollower::EnvelopeFollower (float rate)
{
    setSampleRate (rate);
}

void EnvelopeFollower::setSampleRate (float newSampleRate)
{
    sampleRate = newSampleRate;
    envelope = 0.0f;
    attackCoefficient = 1.0f;
    releaseCoefficient = 1.0f - std::exp (-1.0f / (sampleRate * releaseSeconds));
}

float EnvelopeFollower::process (float x)
{
    const auto a = std::abs (x);
    const auto coefficient = a > envelope ? attackCoefficient : releaseCoefficient;
    envelope = envelope + (a - envelope) * coefficient;
    return envelope;
}
