// Each band's response against its textbook design (the same filter evaluated in exact
// arithmetic) at every common host rate and oversampling factor: within 0.1 dB from 20 Hz to
// 20 kHz, or to 0.45 of the host rate where that is lower. The band is measured as the ratio of
// the processor's output with the band on to its output with every band off, so the
// oversampling filters' own response cancels out.

#include "tests/engine/ToneResponse.h"

#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <vector>

using namespace ChainHarness;
using namespace ToneResponse;

namespace
{
    /** Design frequencies stay at or below 0.49 of the processing rate. */
    double designed (double frequency, double processingRate) { return std::min (frequency, 0.49 * processingRate); }

    struct Band
    {
        const char* name;
        const char* switchId;
        std::vector<std::pair<const char*, float>> settings;
        std::function<std::array<double, 6> (double)> design;   // for the processing rate
    };

    // Where single precision is weakest (the low bands at their lowest frequencies, narrow) and
    // each band at its top frequency.
    const std::vector<Band>& bands()
    {
        static const std::vector<Band> list {
            { "low cut 30 Hz", "lcutswitcH power", { { "knob12", 30.0f } }, [] (double fs) { return highPass (fs, designed (30.0, fs), 0.5); } },
            { "low cut 80 Hz", "lcutswitcH power", { { "knob12", 80.0f } }, [] (double fs) { return highPass (fs, designed (80.0, fs), 0.5); } },
            { "low 50 Hz Q 2 +10 dB", "lswitcH power", { { "knob1", 50.0f }, { "knob9", 2.0f }, { "knob5", 10.0f } },
              [] (double fs) { return peak (fs, designed (50.0, fs), 2.0, 10.0); } },
            { "low 50 Hz Q 1.96 -9.5 dB", "lswitcH power", { { "knob1", 50.0f }, { "knob9", 1.96f }, { "knob5", -9.5f } },
              [] (double fs) { return peak (fs, designed (50.0, fs), 1.96, -9.5); } },
            { "low 200 Hz Q 0.1 +10 dB", "lswitcH power", { { "knob1", 200.0f }, { "knob9", 0.1f }, { "knob5", 10.0f } },
              [] (double fs) { return peak (fs, designed (200.0, fs), 0.1, 10.0); } },
            { "mid 100 Hz Q 2 +10 dB", "mswitcH power", { { "knob2", 100.0f }, { "knob10", 2.0f }, { "knob6", 10.0f } },
              [] (double fs) { return peak (fs, designed (100.0, fs), 2.0, 10.0); } },
            { "mid 820 Hz Q 0.1 -10 dB", "mswitcH power", { { "knob2", 820.0f }, { "knob10", 0.1f }, { "knob6", -10.0f } },
              [] (double fs) { return peak (fs, designed (820.0, fs), 0.1, -10.0); } },
            { "high 600 Hz Q 2 +10 dB", "hswitcH power", { { "knob3", 600.0f }, { "knob11", 2.0f }, { "knob7", 10.0f } },
              [] (double fs) { return peak (fs, designed (600.0, fs), 2.0, 10.0); } },
            { "high 8 kHz Q 0.7 -10 dB", "hswitcH power", { { "knob3", 8000.0f }, { "knob11", 0.7f }, { "knob7", -10.0f } },
              [] (double fs) { return peak (fs, designed (8000.0, fs), 0.7, -10.0); } },
            { "air 5 kHz +10 dB", "aswitcH power", { { "knob4", 5000.0f }, { "knob8", 10.0f } },
              [] (double fs) { return highShelf (fs, designed (5000.0, fs), 0.2, 10.0); } },
            { "air 16 kHz -10 dB", "aswitcH power", { { "knob4", 16000.0f }, { "knob8", -10.0f } },
              [] (double fs) { return highShelf (fs, designed (16000.0, fs), 0.2, -10.0); } },
        };

        return list;
    }

    /** Tones from 20 Hz up to the top of the range, all multiples of 10 Hz. */
    std::vector<double> tonesUpTo (double top)
    {
        std::vector<double> tones;

        for (double f : { 20.0, 30.0, 40.0, 50.0, 60.0, 80.0, 100.0, 150.0, 200.0, 300.0, 500.0, 800.0,
                          1000.0, 2000.0, 5000.0, 8000.0, 10000.0, 12000.0, 15000.0 })
            if (f < top)
                tones.push_back (f);

        tones.push_back (std::floor (top / 10.0) * 10.0);
        return tones;
    }

    std::vector<double> measureWith (const Band* band, double hostRate, int os, const std::vector<double>& tones)
    {
        GuipluginAudioProcessor processor;

        for (auto* id : { "lcutswitcH power", "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power" })
            set (processor, id, 0.0f);

        if (band != nullptr)
        {
            set (processor, band->switchId, 1.0f);

            for (const auto& [id, value] : band->settings)
                set (processor, id, value);
        }

        set (processor, "os", (float) os);
        prepare (processor, 1, hostRate, 512);
        return measureTones (processor, hostRate, tones, 0.2, 0.1);
    }
}

struct BandAccuracy : testing::TestWithParam<double> {};

TEST_P (BandAccuracy, EveryBandFollowsItsTextbookDesignAtEveryFactor)
{
    const auto hostRate = GetParam();
    const auto tones = tonesUpTo (std::min (20000.0, 0.45 * hostRate));

    for (int os = 0; os < 4; ++os)
    {
        const auto processingRate = hostRate * (double) (1 << os);
        const auto flat = measureWith (nullptr, hostRate, os, tones);
        double worst = 0.0;
        juce::String where;

        for (const auto& band : bands())
        {
            const auto measured = measureWith (&band, hostRate, os, tones);
            const auto design = band.design (processingRate);

            for (size_t k = 0; k < tones.size(); ++k)
            {
                const auto error = toDb (measured[k] / flat[k]) - toDb (magnitude (design, tones[k], processingRate));
                EXPECT_LT (std::abs (error), 0.1) << band.name << " at " << tones[k] << " Hz, " << hostRate << " Hz x" << (1 << os);

                if (std::abs (error) > worst)
                {
                    worst = std::abs (error);
                    where = juce::String (band.name) + " at " + juce::String (tones[k]) + " Hz";
                }
            }
        }

        std::cout << "[ response ] " << hostRate << " Hz x" << (1 << os) << ": largest error "
                  << juce::String (worst, 4) << " dB (" << where << ")" << std::endl;
    }
}

namespace
{
    std::string rateName (const testing::TestParamInfo<double>& rate) { return std::to_string ((int) rate.param) + "Hz"; }
}

INSTANTIATE_TEST_SUITE_P (HostRates, BandAccuracy,
                          testing::Values (22050.0, 32000.0, 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0),
                          rateName);
