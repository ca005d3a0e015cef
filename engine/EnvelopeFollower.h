#pragma once

/** A level with instant attack and a 100 ms release, fed once per sample. */
class EnvelopeFollower
{
public:
    explicit EnvelopeFollower (float sampleRate);

    void setSampleRate (float newSampleRate);
    float process (float x);

private:
    float sampleRate;
    float envelope = 0.0f;
    float attackCoefficient = 1.0f;
    float releaseCoefficient = 0.0f;
    float releaseSeconds = 0.1f;
};
