#pragma once

#include <juce_core/juce_core.h>

/** The status line's idle text: the sample rate and the oversampling factor, such as
    "SR: 48k | Oversampling: 2x".
*/
struct StatusLineText
{
    /** The listed rate at or above `sampleRate`: "44.1k" (also for 0, before the host prepares
        the plug-in), "48k", "88.2k", "96k", "176.4k", and "192k" for anything higher.
    */
    static juce::String sampleRate (double sampleRate);

    /** The raw "os" value rounded to the nearest index (halves to even): 0 "OFF", 1 "2x",
        2 "4x", anything else "8x".
    */
    static juce::String oversampling (float rawOversamplingValue);

    static juce::String idle (double sampleRate, float rawOversamplingValue);
};
