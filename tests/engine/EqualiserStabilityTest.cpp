// The equaliser at the edges of what hosts ask for: every band at its top frequency at every
// host rate (where a design frequency can lie above the processing rate's Nyquist frequency), and
// every band at its lowest frequency at high processing rates (where poles crowd z = 1). Either
// way the output must stay finite and bounded, and debug builds must not assert.

#include "tests/engine/AssertionWatch.h"
#include "tests/engine/ChainHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace ChainHarness;

namespace
{
    struct Setting { const char* id; float value; };

    struct Run
    {
        float peak = 0.0f, tailPeak = 0.0f;
        int nonFinite = 0;
    };

    /** Noise riding on a DC offset on the left and a 45 Hz square on the right for `seconds`,
        then half as long in silence but at least 8192 samples (a band near the Nyquist frequency
        rings for a few hundred samples, which at the lowest rates is a good part of a second),
        through a stereo processor in 512-sample blocks. The tail is the last quarter of the
        silence.
    */
    Run play (GuipluginAudioProcessor& processor, double hostRate, double seconds, float level)
    {
        const auto signalLength = (int) (seconds * hostRate);
        const auto silence = std::max ((int) (0.5 * seconds * hostRate), 8192), total = signalLength + silence;
        std::mt19937 random (17);
        std::uniform_real_distribution<float> noise (-0.5f, 0.5f);
        juce::AudioBuffer<float> block (2, 512);
        Run run;

        for (int offset = 0; offset < total; offset += block.getNumSamples())
        {
            for (int i = 0; i < block.getNumSamples(); ++i)
            {
                const auto position = offset + i;
                const auto sounding = position < signalLength;
                const auto phase = std::fmod (45.0 * position / hostRate, 1.0);
                block.setSample (0, i, sounding ? level * (0.4f + noise (random)) : 0.0f);
                block.setSample (1, i, sounding ? level * (phase < 0.5 ? 1.0f : -1.0f) : 0.0f);
            }

            process (processor, block);

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = 0; i < block.getNumSamples(); ++i)
                {
                    const auto y = block.getSample (ch, i);

                    if (! std::isfinite (y))
                    {
                        ++run.nonFinite;
                        continue;
                    }

                    run.peak = std::max (run.peak, std::abs (y));

                    if (offset + i >= total - silence / 4)
                        run.tailPeak = std::max (run.tailPeak, std::abs (y));
                }
            }
        }

        return run;
    }

    GuipluginAudioProcessor* makeProcessor (std::unique_ptr<GuipluginAudioProcessor>& holder, const std::vector<Setting>& settings,
                                            int oversampling, double hostRate)
    {
        holder = std::make_unique<GuipluginAudioProcessor>();
        set (*holder, "lcutswitcH power", 1.0f);

        for (const auto& s : settings)
            set (*holder, s.id, s.value);

        set (*holder, "os", (float) oversampling);
        prepare (*holder, 2, hostRate, 512);
        return holder.get();
    }

    std::vector<Setting> everyBandAt (std::initializer_list<Setting> frequencies, float q, float gainDb)
    {
        std::vector<Setting> settings (frequencies);

        for (auto* id : { "knob9", "knob10", "knob11" })
            settings.push_back ({ id, q });

        for (auto* id : { "knob5", "knob6", "knob7", "knob8" })
            settings.push_back ({ id, gainDb });

        return settings;
    }

    // Rates hosts use, down to telephone rates, and the odd ones plug-in validators try.
    const double hostRates[] = { 1234.5678, 8000.0, 11025.0, 12345.678, 16000.0, 22050.0, 32000.0,
                                 44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0 };
}

struct TopFrequencies : testing::TestWithParam<double> {};

TEST_P (TopFrequencies, StayFiniteAndBoundedAtEveryFactor)
{
    const auto hostRate = GetParam();

    // The low cut and every band at its top frequency.
    const std::initializer_list<Setting> top { { "knob12", 80.0f }, { "knob1", 200.0f }, { "knob2", 820.0f },
                                               { "knob3", 8000.0f }, { "knob4", 16000.0f } };
    const std::pair<float, float> shapes[] = { { 2.0f, 10.0f }, { 0.1f, 10.0f }, { 2.0f, -10.0f } };   // Q, gain

    for (int os = 0; os < 4; ++os)
    {
        for (const auto& [q, gainDb] : shapes)
        {
            SCOPED_TRACE (testing::Message() << hostRate << " Hz, os " << os << ", Q " << q << ", " << gainDb << " dB");

            AssertionWatch assertions;
            std::unique_ptr<GuipluginAudioProcessor> holder;
            auto* processor = makeProcessor (holder, everyBandAt (top, q, gainDb), os, hostRate);
            const auto run = play (*processor, hostRate, 0.5, 0.5f);

            // Four bands at +10 dB lift a tone by at most 40 dB, 100 times; the input stays under
            // 0.5. A pole on or outside the unit circle grows without bound or rings on in the
            // silence.
            EXPECT_EQ (run.nonFinite, 0);
            EXPECT_LT (run.peak, 100.0f);
            EXPECT_LT (run.tailPeak, 1.0e-3f);
            EXPECT_EQ (assertions.failures(), "");
        }
    }
}

namespace
{
    std::string rateName (const testing::TestParamInfo<double>& rate)
    {
        return juce::String (rate.param, 4).replaceCharacter ('.', '_').toStdString() + "Hz";
    }
}

INSTANTIATE_TEST_SUITE_P (HostRates, TopFrequencies, testing::ValuesIn (hostRates), rateName);

TEST (LowestFrequencies, StayFiniteBoundedAndDieAwayAtHighProcessingRates)
{
    // Rates on either side of where the equaliser changes to double precision, up to the highest.
    const std::pair<double, int> rates[] = { { 48000.0, 0 }, { 44100.0, 1 }, { 48000.0, 3 }, { 192000.0, 1 },
                                             { 96000.0, 3 }, { 176400.0, 2 }, { 192000.0, 2 }, { 192000.0, 3 } };

    for (const auto& [hostRate, os] : rates)
    {
        for (auto q : { 0.1f, 2.0f })
        {
            for (auto gainDb : { -10.0f, 10.0f })
            {
                SCOPED_TRACE (testing::Message() << hostRate << " Hz, os " << os << ", Q " << q << ", " << gainDb << " dB");

                std::unique_ptr<GuipluginAudioProcessor> holder;
                const std::initializer_list<Setting> lowest { { "knob12", 30.0f }, { "knob1", 50.0f }, { "knob2", 100.0f },
                                                              { "knob3", 600.0f }, { "knob4", 5000.0f } };
                auto* processor = makeProcessor (holder, everyBandAt (lowest, q, gainDb), os, hostRate);
                const auto run = play (*processor, hostRate, 2.0, 1.0f);

                EXPECT_EQ (run.nonFinite, 0);
                EXPECT_LT (run.peak, 100.0f);
                EXPECT_LT (run.tailPeak, 1.0e-4f);
            }
        }
    }
}
