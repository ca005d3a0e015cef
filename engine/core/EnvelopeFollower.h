#pragma once

#include <cmath>

/** A level with instant attack and a 100 ms release, fed once per sample.

    It does not know the rate it is actually fed at: fed faster than its sample rate (as on the
    oversampled path), its release is shorter in time by the same ratio.
*/
class EnvelopeFollower
{
public:
    explicit EnvelopeFollower (float sampleRate);

    /** Takes a new rate and starts again from silence. */
    void setSampleRate (float newSampleRate);

    /** Feeds one sample and returns the new level. Inline: it runs for every processed sample. */
    float process (float x) noexcept
    {
        const auto a = std::abs (x);
        const auto coefficient = a > envelope ? attackCoefficient : releaseCoefficient;
        envelope = envelope + (a - envelope) * coefficient;
        return envelope;
    }

private:
    float sampleRate;
    float envelope = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseSeconds = 0.1f;
};
