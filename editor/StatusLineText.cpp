#include "editor/StatusLineText.h"

#include <cmath>

juce::String StatusLineText::sampleRate (double rate)
{
    struct Bucket { double upTo; const char* text; };
    static constexpr Bucket buckets[] = { { 44100.0, "44.1k" }, { 48000.0, "48k" }, { 88200.0, "88.2k" },
                                          { 96000.0, "96k" }, { 176400.0, "176.4k" } };

    for (const auto& bucket : buckets)
        if (rate <= bucket.upTo)
            return bucket.text;

    return "192k";
}

juce::String StatusLineText::oversampling (float raw)
{
    // nearbyint rounds halves to even in the default rounding mode; compared as a float, so
    // no value, however odd, is ever converted to an int.
    const auto index = std::nearbyint (raw);

    if (juce::exactlyEqual (index, 0.0f))
        return "OFF";

    if (juce::exactlyEqual (index, 1.0f))
        return "2x";

    if (juce::exactlyEqual (index, 2.0f))
        return "4x";

    return "8x";
}

juce::String StatusLineText::idle (double rate, float raw)
{
    return "SR: " + sampleRate (rate) + " | Oversampling: " + oversampling (raw);
}
