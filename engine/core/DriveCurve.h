#pragma once

#include <cmath>

/** The tube drive ("Heat"): an arctangent curve, in one of two shapes, limited to ±3.

    The heated shape is atan (h² x) · 2/π ÷ (h²/2): small-signal gain 4/π at any heat, ceiling
    2/h². The plain shape is atan (x) · 2h · 2/π ÷ 1.2h, where the heat cancels out. The mix of
    single and double precision below is part of the sound: it keeps what existing projects and
    presets render identical to the last bit, so keep every cast.
*/
class DriveCurve
{
public:
    DriveCurve (float heat, bool heated) noexcept;

    float process (float x) const noexcept
    {
        return limit (heated ? shapeHeated (x) : shapePlain (x));
    }

    /** Runs the curve over a run of samples in place. */
    void process (float* samples, int numSamples) const noexcept;

    /** 2/π as the single-precision constant both shapes use (also where widened to double). */
    static constexpr float twoOverPi = 0.63661975f;

private:
    float shapeHeated (float x) const noexcept
    {
        const auto shaped = std::atan (heatSquared * x) * twoOverPi;
        return (float) ((double) shaped / heatedDivisor);
    }

    float shapePlain (float x) const noexcept
    {
        const auto scaled = (float) ((double) std::atan (x) * twiceHeat * (double) twoOverPi);
        return (float) ((double) scaled / plainDivisor);
    }

    static float limit (float y) noexcept
    {
        if (y < -3.0f) return -3.0f;
        if (y > 3.0f)  return 3.0f;
        return y;
    }

    bool heated;
    float heatSquared;
    double heatedDivisor, twiceHeat, plainDivisor;
};
