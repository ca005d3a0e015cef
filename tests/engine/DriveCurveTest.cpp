/*
 * Tests the drive curve on its own: sample values of the plain and heated curves, the
 * single-precision 2/π constant, the ±3 limit with NaN passing through, and a bit-for-bit match
 * between its block and single-sample paths and ReferenceChain::drive.
 */
#include "engine/core/DriveCurve.h"
#include "tests/engine/ChainHarness.h"
#include "tests/engine/ReferenceChain.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using ChainHarness::bitsOf;

TEST (DriveCurve, ValuesOfBothCurves)
{
    struct Case { bool heated; float heat, input, expected; };

    const Case cases[] =
    {
        // The plain curve ignores the heat.
        { false, 1.0f, 1.0f, 0.8333f }, { false, 2.0f, 1.0f, 0.8333f }, { false, 1.5f, 1.0f, 0.8333f },
        { false, 1.0f, 0.5f, 0.4919f }, { false, 2.0f, 0.5f, 0.4919f },
        { false, 1.0f, -1.0f, -0.8333f },
        // The heated curve lowers its ceiling as the heat rises.
        { true, 1.0f, 1.0f, 1.0f },     { true, 2.0f, 1.0f, 0.4220f },
        { true, 1.0f, 0.5f, 0.5903f },  { true, 2.0f, 0.5f, 0.3524f },
        { true, 2.0f, -1.0f, -0.4220f },
        // Ceilings: 2/h² for the heated curve, 1/0.6 for the plain one.
        { true, 1.0f, 1.0e9f, 2.0f },   { true, 2.0f, 1.0e9f, 0.5f },   { false, 1.3f, 1.0e9f, 1.6667f },
        // Small-signal gains: 4/π and (2/π)/0.6.
        { true, 1.7f, 1.0e-4f, 1.2732e-4f }, { false, 1.7f, 1.0e-4f, 1.0610e-4f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << (c.heated ? "heated" : "plain") << " h " << c.heat << " x " << c.input);
        // The tolerance scales with the expected value, so the 1.2732e-4 small-signal case is held
        // to about 1.3e-8 rather than a fixed 1e-4 that any tiny output would meet.
        EXPECT_NEAR (DriveCurve (c.heat, c.heated).process (c.input), c.expected, 1.0e-4f * std::abs (c.expected));
    }
}

TEST (DriveCurve, TwoOverPiIsTheSinglePrecisionConstant)
{
    EXPECT_EQ (bitsOf (DriveCurve::twoOverPi), 0x3F22F983u);
}

TEST (DriveCurve, LimitsToPlusMinusThreeButPassesNaN)
{
    // Only a heat below the parameter's range lifts the heated ceiling (2/h²) past 3.
    const DriveCurve hot (0.5f, true);
    // At heat 0.5 the heated ceiling would be 2/0.25 = 8, so an output of exactly 3 comes from the
    // limit and not from the curve.
    EXPECT_EQ (hot.process (100.0f), 3.0f);
    EXPECT_EQ (hot.process (-100.0f), -3.0f);
    EXPECT_TRUE (std::isnan (hot.process (std::numeric_limits<float>::quiet_NaN())));
}

TEST (DriveCurve, BlockAndSingleSamplesFollowThePrecisionRulesToTheBit)
{
    std::vector<float> inputs { 0.0f, -0.0f, 1.0e-30f, 1.0e-7f, 0.3f, -0.7f, 1.0f, 2.5f, -13.0f, 1.0e6f,
                                std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                                std::numeric_limits<float>::quiet_NaN() };

    // The inputs run evenly over -4 to 4, each nudged by up to 6e-3 according to i % 7, so
    // neighbouring samples do not sit on one regular grid.
    for (int i = 0; i < 4000; ++i)
        inputs.push_back (-4.0f + 8.0f * (float) i / 3999.0f + 1.0e-3f * (float) (i % 7));

    for (bool heated : { false, true })
    {
        for (float heat : { 0.5f, 1.0f, 1.37f, 1.99f, 2.0f })
        {
            const DriveCurve curve (heat, heated);
            // The copy goes through the block call so it can be checked sample by sample against
            // the single-sample call on the same inputs.
            auto block = inputs;
            curve.process (block.data(), (int) block.size());

            for (size_t i = 0; i < inputs.size(); ++i)
            {
                const auto expected = ReferenceChain::drive (inputs[i], heat, heated);
                // Comparing bits tells -0.0 from 0.0 and lets NaN match NaN, which == would not
                // do.
                ASSERT_EQ (bitsOf (curve.process (inputs[i])), bitsOf (expected)) << inputs[i] << " heat " << heat;
                ASSERT_EQ (bitsOf (block[i]), bitsOf (expected)) << inputs[i] << " heat " << heat << " in a block";
            }
        }
    }
}
