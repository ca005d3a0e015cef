// The equaliser at processing rates above 384 kHz (high host rates times the oversampling
// factor), where its low bands need double precision: each band measured against the textbook,
// and hostile settings run for seconds.

#include "ToneResponse.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace ChainHarness;
using namespace ToneResponse;

namespace
{
    struct Rate
    {
        double hostRate;
        int oversampling; // the "os" index: the factor is 2 to that power

        double processingRate() const { return hostRate * (double) (1 << oversampling); }
    };

    const Rate highRates[] = { { 96000.0, 3 }, { 176400.0, 2 }, { 192000.0, 2 }, { 192000.0, 3 } };

    struct LowBand
    {
        const char* name;
        const char* switchId;
        std::vector<std::pair<const char*, float>> settings;
        std::array<double, 3> frequencies; // below, at and above the band's own frequency
        std::array<double, 6> (*design) (double);
    };

    // Each band at or near its lowest frequency, where the poles sit closest to z = 1.
    const LowBand lowBands[] = {
        { "low cut", "lcutswitcH power", { { "knob12", 30.0f } }, { 15.0, 30.0, 1000.0 },
          [] (double fs) { return highPass (fs, 30.0, 0.5); } },
        { "low band boost", "lswitcH power", { { "knob1", 50.0f }, { "knob9", 0.7f }, { "knob5", 10.0f } },
          { 25.0, 50.0, 400.0 }, [] (double fs) { return peak (fs, 50.0, 0.7, 10.0); } },
        { "low band narrow cut", "lswitcH power", { { "knob1", 50.0f }, { "knob9", 2.0f }, { "knob5", -10.0f } },
          { 25.0, 50.0, 400.0 }, [] (double fs) { return peak (fs, 50.0, 2.0, -10.0); } },
        { "mid band", "mswitcH power", { { "knob2", 100.0f }, { "knob10", 1.5f }, { "knob6", -10.0f } },
          { 50.0, 100.0, 1000.0 }, [] (double fs) { return peak (fs, 100.0, 1.5, -10.0); } },
        { "high band", "hswitcH power", { { "knob3", 600.0f }, { "knob11", 0.1f }, { "knob7", 10.0f } },
          { 200.0, 600.0, 5000.0 }, [] (double fs) { return peak (fs, 600.0, 0.1, 10.0); } },
        { "air shelf", "aswitcH power", { { "knob4", 5000.0f }, { "knob8", 6.0f } },
          { 1000.0, 5000.0, 16000.0 }, [] (double fs) { return highShelf (fs, 5000.0, 0.2, 6.0); } },
    };
}

TEST (HighRateEqualiser, EveryBandFollowsTheTextbookAtItsLowestFrequencies)
{
    for (const auto& rate : highRates)
    {
        for (const auto& band : lowBands)
        {
            SCOPED_TRACE (testing::Message() << band.name << " at " << rate.hostRate << " Hz, os " << rate.oversampling);

            GuipluginAudioProcessor processor;

            for (auto* id : { "lcutswitcH power", "lswitcH power", "mswitcH power", "hswitcH power", "aswitcH power" })
                set (processor, id, 0.0f);

            set (processor, band.switchId, 1.0f);

            for (const auto& [id, value] : band.settings)
                set (processor, id, value);

            set (processor, "os", (float) rate.oversampling);
            prepare (processor, 1, rate.hostRate, 512);

            const auto measured = measure (processor, rate.hostRate, band.frequencies);
            const auto design = band.design (rate.processingRate());

            for (size_t k = 0; k < 3; ++k)
                EXPECT_NEAR (toDb (measured[k]), toDb (magnitude (design, band.frequencies[k], rate.processingRate())), 0.05)
                    << "at " << band.frequencies[k] << " Hz";
        }
    }
}

TEST (HighRateEqualiser, HostileSettingsStayFiniteBoundedAndDieAway)
{
    // The two highest rates that stay in single precision, then rates above them.
    std::vector<Rate> rates { { 48000.0, 3 }, { 192000.0, 1 } };
    rates.insert (rates.end(), std::begin (highRates), std::end (highRates));

    for (const auto& rate : rates)
    {
        for (auto q : { 0.1f, 2.0f })
        {
            for (auto gainDb : { -10.0f, 10.0f })
            {
                SCOPED_TRACE (testing::Message() << rate.hostRate << " Hz, os " << rate.oversampling
                                                 << ", Q " << q << ", " << gainDb << " dB");

                // The low cut and every band at their lowest frequencies.
                GuipluginAudioProcessor processor;
                set (processor, "lcutswitcH power", 1.0f);

                for (auto [id, value] : { std::pair { "knob12", 30.0f }, { "knob1", 50.0f }, { "knob2", 100.0f },
                                          { "knob3", 600.0f }, { "knob4", 5000.0f } })
                    set (processor, id, value);

                for (auto* id : { "knob9", "knob10", "knob11" })
                    set (processor, id, q);

                for (auto* id : { "knob5", "knob6", "knob7", "knob8" })
                    set (processor, id, gainDb);

                set (processor, "os", (float) rate.oversampling);
                prepare (processor, 2, rate.hostRate, 512);

                // Two seconds of noise riding on a DC offset on the left and a full-scale 45 Hz
                // square on the right, then one second of silence.
                const auto signalLength = (int) (2.0 * rate.hostRate), total = (int) (3.0 * rate.hostRate);
                std::mt19937 random (17);
                std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
                juce::AudioBuffer<float> block (2, 512);
                float peak = 0.0f, tailPeak = 0.0f;
                int offset = 0;

                for (; offset < total; offset += block.getNumSamples())
                {
                    for (int i = 0; i < block.getNumSamples(); ++i)
                    {
                        const auto position = offset + i;
                        const auto sounding = position < signalLength;
                        const auto phase = std::fmod (45.0 * position / rate.hostRate, 1.0);
                        block.setSample (0, i, sounding ? 0.4f + noise (random) : 0.0f);
                        block.setSample (1, i, sounding ? (phase < 0.5 ? 1.0f : -1.0f) : 0.0f);
                    }

                    process (processor, block);

                    for (int ch = 0; ch < 2; ++ch)
                    {
                        for (int i = 0; i < block.getNumSamples(); ++i)
                        {
                            const auto y = block.getSample (ch, i);
                            ASSERT_TRUE (std::isfinite (y)) << "channel " << ch << ", sample " << offset + i;
                            peak = std::max (peak, std::abs (y));

                            if (offset + i >= total - total / 12)
                                tailPeak = std::max (tailPeak, std::abs (y));
                        }
                    }
                }

                // Four bands at +10 dB lift a tone by at most 40 dB, 100 times; a pole on or outside
                // the unit circle grows without bound or rings on in the silence.
                EXPECT_LT (peak, 100.0f);
                EXPECT_LT (tailPeak, 1.0e-4f);
            }
        }
    }
}
