#pragma once

#include "modules/aax/AaxInterface.h"

#include <juce_audio_basics/juce_audio_basics.h>

/** The track formats the module is offered at registration, and the channel set each stands for. */
class AaxStems
{
public:
    /** Mono, stereo and the common surround formats, in registration order ("none" excluded). */
    static juce::Array<int> all();

    static bool isValid (int stem) noexcept;

    /** The disabled set for "none". */
    static juce::AudioChannelSet channelSet (int stem);

    /** A short lower-case key, also used in component IDs: "mono", "stereo", "5.1", "7.1sdds". */
    static const char* key (int stem) noexcept;
};
