/*
 * Designs the five equaliser stages with JUCE's array coefficient makers, in float or double as
 * the cascade reports the rate needs, and hands each design to the cascade.
 */
#include "EqualiserDesign.h"

#include <juce_dsp/juce_dsp.h>

namespace
{
    template <typename T>
    void setStages (EqualiserCascade& cascade, double rate, const std::array<float, 12>& e) noexcept
    {
        using Make = juce::dsp::IIR::ArrayCoefficients<T>;
        const auto v = [&e] (size_t i) { return static_cast<T> (e[i]); };
        // Reads a frequency and caps it: at a processing rate of 22050 the cap is 10804.5, so an
        // air frequency of 16000 is designed at 10804.5.
        const auto f = [&e, rate] (size_t i) { return EqualiserDesign::designFrequency (static_cast<T> (e[i]), rate); };

        // The low cut has a fixed Q of 0.5 and the air shelf a fixed Q of 0.2; the peaks take
        // their Q and gain factor from the values.
        cascade.setCoefficients (EqualiserCascade::lowCut,   Make::makeHighPass   (rate, f (0), static_cast<T> (0.5)));
        cascade.setCoefficients (EqualiserCascade::lowBand,  Make::makePeakFilter (rate, f (1), v (2), v (3)));
        cascade.setCoefficients (EqualiserCascade::midBand,  Make::makePeakFilter (rate, f (4), v (5), v (6)));
        cascade.setCoefficients (EqualiserCascade::highBand, Make::makePeakFilter (rate, f (7), v (8), v (9)));
        cascade.setCoefficients (EqualiserCascade::airShelf, Make::makeHighShelf  (rate, f (10), static_cast<T> (0.2), v (11)));
    }
}

void EqualiserDesign::apply (EqualiserCascade& cascade, double processingRate, const std::array<float, 12>& values) noexcept
{
    const auto useDouble = EqualiserCascade::needsDoublePrecision (processingRate);
    cascade.setDoublePrecision (useDouble);

    if (useDouble)
        setStages<double> (cascade, processingRate, values);
    else
        setStages<float> (cascade, processingRate, values);
}
