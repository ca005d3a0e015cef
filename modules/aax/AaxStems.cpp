/*
 * Maps each stem number to a short key and to a function that makes its channel set, in one table
 * indexed directly by stem number. A compile-time check requires row i to hold stem i and the
 * table to have exactly one row per stem. That check is what lets channelSet and key read
 * rows[stem] after nothing more than a range check. all() walks the table in order and skips
 * "none".
 */
#include "modules/aax/AaxStems.h"

namespace
{
    struct StemRow
    {
        int stem;
        const char* key;
        // A plain function pointer, which the captureless lambdas below convert to; each call
        // builds a fresh set.
        juce::AudioChannelSet (*makeSet)();
    };

    constexpr StemRow rows[] =
    {
        { VantorAaxStem_none,      "none",    [] { return juce::AudioChannelSet::disabled(); } },
        { VantorAaxStem_mono,      "mono",    [] { return juce::AudioChannelSet::mono(); } },
        { VantorAaxStem_stereo,    "stereo",  [] { return juce::AudioChannelSet::stereo(); } },
        { VantorAaxStem_lcr,       "lcr",     [] { return juce::AudioChannelSet::createLCR(); } },
        { VantorAaxStem_lcrs,      "lcrs",    [] { return juce::AudioChannelSet::createLCRS(); } },
        { VantorAaxStem_quad,      "quad",    [] { return juce::AudioChannelSet::quadraphonic(); } },
        { VantorAaxStem_5_0,       "5.0",     [] { return juce::AudioChannelSet::create5point0(); } },
        { VantorAaxStem_5_1,       "5.1",     [] { return juce::AudioChannelSet::create5point1(); } },
        { VantorAaxStem_6_0,       "6.0",     [] { return juce::AudioChannelSet::create6point0(); } },
        { VantorAaxStem_6_1,       "6.1",     [] { return juce::AudioChannelSet::create6point1(); } },
        { VantorAaxStem_7_0_sdds,  "7.0sdds", [] { return juce::AudioChannelSet::create7point0SDDS(); } },
        { VantorAaxStem_7_1_sdds,  "7.1sdds", [] { return juce::AudioChannelSet::create7point1SDDS(); } },
        { VantorAaxStem_7_0,       "7.0",     [] { return juce::AudioChannelSet::create7point0(); } },
        { VantorAaxStem_7_1,       "7.1",     [] { return juce::AudioChannelSet::create7point1(); } },
        { VantorAaxStem_7_0_2,     "7.0.2",   [] { return juce::AudioChannelSet::create7point0point2(); } },
        { VantorAaxStem_7_1_2,     "7.1.2",   [] { return juce::AudioChannelSet::create7point1point2(); } },
    };

    // Each row's stem must equal its index: the third row, stereo, must hold 2.
    constexpr bool rowsFollowTheEnum()
    {
        for (int i = 0; i < (int) std::size (rows); ++i)
            if (rows[i].stem != i)
                return false;

        // Fails both for a stem added to the enum without a row and for a row beyond the enum.
        return std::size (rows) == VantorAaxStem_count;
    }

    static_assert (rowsFollowTheEnum(), "one row per stem, in the order of the enum");
}

juce::Array<int> AaxStems::all()
{
    juce::Array<int> stems;

    for (const auto& row : rows)
        if (row.stem != VantorAaxStem_none)
            stems.add (row.stem);

    return stems;
}

bool AaxStems::isValid (int stem) noexcept
{
    // "none" counts as valid here; only all() leaves it out.
    return stem >= 0 && stem < VantorAaxStem_count;
}

juce::AudioChannelSet AaxStems::channelSet (int stem)
{
    // Out-of-range stems give the disabled set rather than reading past the table.
    return isValid (stem) ? rows[stem].makeSet() : juce::AudioChannelSet::disabled();
}

const char* AaxStems::key (int stem) noexcept
{
    // Out-of-range stems give an empty key.
    return isValid (stem) ? rows[stem].key : "";
}
