/*
 * Works out the heat-derived constants once, then shapes and limits every sample of a block in
 * place with either the plain or the heated curve.
 */
#include "DriveCurve.h"

// Heat 2 gives heatSquared 4, heatedDivisor 2, twiceHeat 4 and plainDivisor 2.4.
DriveCurve::DriveCurve (float heat, bool isHeated) noexcept
    : heated (isHeated),
      heatSquared (heat * heat),
      heatedDivisor (0.5 * (double) (heat * heat)),
      twiceHeat (2.0 * (double) heat),
      plainDivisor (1.2 * (double) heat)
{
}

void DriveCurve::process (float* samples, int numSamples) const noexcept
{
    // The shape is chosen once per run, not per sample.
    if (heated)
        for (int i = 0; i < numSamples; ++i)
            samples[i] = limit (shapeHeated (samples[i]));
    else
        for (int i = 0; i < numSamples; ++i)
            samples[i] = limit (shapePlain (samples[i]));
}
