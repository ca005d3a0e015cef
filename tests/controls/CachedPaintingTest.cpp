/*
 * Checks CachedPainting against drawing directly: each test paints the same panel straight into an
 * image and through the cache, then compares the pixels exactly. The fixture's painter counts its
 * calls, so a test can tell a fresh paint from a copy out of the cache. The panel is painted at
 * the width given by the test parameter, with the height kept at 190/300 of it. Cases cover
 * repeated draws, clipped draws, a scaled context, a size change, reset, and empty or negative
 * areas.
 */
#include "controls/CachedPainting.h"

#include <gtest/gtest.h>

namespace
{
    // A picture with soft edges and see-through parts, so that scaling it blends its pixels.
    juce::Image makePicture()
    {
        juce::Image picture (juce::Image::ARGB, 300, 170, true);
        juce::Graphics g (picture);
        g.setGradientFill (juce::ColourGradient (juce::Colours::orange, 0.0f, 0.0f,
                                                 juce::Colours::darkblue.withAlpha (0.5f), 300.0f, 170.0f, false));
        g.fillEllipse (10.0f, 5.0f, 280.0f, 160.0f);
        g.setColour (juce::Colours::white);
        g.drawLine (0.0f, 0.0f, 300.0f, 170.0f, 3.0f);
        return picture;
    }

    // A background as a panel paints one: opaque black, the picture scaled to the width, a
    // caption and a bar, all in proportion to the width.
    void paintPanel (juce::Graphics& g, const juce::Image& picture, int width)
    {
        // Everything scales by width / 300: at width 150 the ratio is 0.5, so the picture fills
        // 150 by 85, the caption is 7.5 high and the bar covers rows 85 to 94, exactly the 95 rows
        // of height().
        const auto ratio = (float) width / 300.0f;
        g.fillAll (juce::Colours::black);
        g.drawImage (picture, 0, 0, width, (int) (170.0f * ratio), 0, 0, 300, 170, false);
        g.setFont (juce::FontOptions (15.0f * ratio));
        g.setColour (juce::Colours::white.withAlpha (0.7f));
        g.drawText ("OVX", juce::Rectangle<float> (200.0f, 10.0f, 60.0f, 30.0f) * ratio, juce::Justification::centred);
        g.setColour (juce::Colours::black);
        g.fillRect (0, (int) (170.0f * ratio), width, (int) (20.0f * ratio));
    }

    int countDifferentPixels (const juce::Image& a, const juce::Image& b)
    {
        // Images of different sizes give -1, which never equals the 0 the tests expect.
        if (a.getBounds() != b.getBounds())
            return -1;

        int differences = 0;

        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (a.getPixelAt (x, y).getARGB() != b.getPixelAt (x, y).getARGB())
                    ++differences;

        return differences;
    }

    class CachedPaintingTest : public ::testing::TestWithParam<int>
    {
    protected:
        // The painting as drawn straight into an image of the given scale.
        juce::Image paintDirectly (int width, int height, float scale = 1.0f) const
        {
            // The image is width times scale pixels across and the transform maps the panel's own
            // coordinates onto it, so at scale 2 a 150 wide panel fills 300 pixels.
            juce::Image image (juce::Image::ARGB, (int) ((float) width * scale), (int) ((float) height * scale), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            paintPanel (g, picture, width);
            return image;
        }

        juce::Image paintThroughCache (int width, int height, float scale = 1.0f)
        {
            juce::Image image (juce::Image::ARGB, (int) ((float) width * scale), (int) ((float) height * scale), true);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            // Set up exactly as paintDirectly except that the cache draws, so any pixel difference
            // comes from the cache.
            cache.draw (g, width, height, painter);
            return image;
        }

        const juce::Image picture = makePicture();
        int paints = 0;
        // Counts calls so tests can tell a paint from a copy; it always paints at the parameter
        // width, whatever width is passed to draw.
        const CachedPainting::Painter painter = [this] (juce::Graphics& g) { ++paints; paintPanel (g, picture, width()); };
        CachedPainting cache;

        int width() const     { return GetParam(); }
        // Integer division: width 157 gives 29830 / 300, truncated to 99.
        int height() const    { return GetParam() * 190 / 300; }
    };
}

// Widths that scale the picture down, not at all, by an uneven ratio and up.
INSTANTIATE_TEST_SUITE_P (Widths, CachedPaintingTest, ::testing::Values (75, 150, 157, 300, 450));

TEST_P (CachedPaintingTest, CopiesShowExactlyWhatDrawingDirectlyShows)
{
    const auto expected = paintDirectly (width(), height());

    EXPECT_EQ (countDifferentPixels (paintThroughCache (width(), height()), expected), 0);
    EXPECT_EQ (countDifferentPixels (paintThroughCache (width(), height()), expected), 0);
    // The first draw paints and the second copies, and both must equal the direct paint exactly.
    EXPECT_EQ (paints, 1) << "the second draw copies";
}

TEST_P (CachedPaintingTest, APartRepaintedMatchesTheWholePaintingAndLeavesTheRest)
{
    const auto expected = paintDirectly (width(), height());
    const auto part = juce::Rectangle<int> (width() / 5, height() / 7, width() / 3, height() / 4);
    const auto untouched = juce::Colour (0xff123456);

    for (int round = 0; round < 2; ++round) // drawing the cache, then copying from it
    {
        juce::Image image (juce::Image::ARGB, width(), height(), false);
        // An opaque marker colour, so any pixel changed outside the clip counts as wrong.
        image.clear (image.getBounds(), untouched);
        {
            juce::Graphics g (image);
            // Only part may be drawn; in both the painting round and the copying round, pixels
            // inside it must equal the whole painting's.
            g.reduceClipRegion (part);
            cache.draw (g, width(), height(), painter);
        }

        int wrong = 0;

        for (int y = 0; y < height(); ++y)
            for (int x = 0; x < width(); ++x)
                if (image.getPixelAt (x, y) != (part.contains (x, y) ? expected.getPixelAt (x, y) : untouched))
                    ++wrong;

        EXPECT_EQ (wrong, 0) << "round " << round;
    }
}

TEST_P (CachedPaintingTest, AScalingContextIsDrawnDirectlyEveryTime)
{
    const auto expected = paintDirectly (width(), height(), 2.0f);

    EXPECT_EQ (countDifferentPixels (paintThroughCache (width(), height(), 2.0f), expected), 0);
    EXPECT_EQ (countDifferentPixels (paintThroughCache (width(), height(), 2.0f), expected), 0);
    // Under a 2x transform both draws call the painter, so nothing comes out of the cache.
    EXPECT_EQ (paints, 2);
}

TEST_P (CachedPaintingTest, ANewSizeOrAResetPaintsAgain)
{
    paintThroughCache (width(), height());
    EXPECT_EQ (paints, 1);

    // A size the cache was not drawn for is drawn anew.
    const auto smaller = paintThroughCache (width() - 1, height());
    EXPECT_EQ (paints, 2);
    // The image is 1 px narrower, though the painter still draws at the parameter width.
    EXPECT_EQ (smaller.getWidth(), width() - 1);

    // After reset the next draw paints again, and its result must still match drawing directly.
    cache.reset();
    EXPECT_EQ (countDifferentPixels (paintThroughCache (width(), height()), paintDirectly (width(), height())), 0);
    EXPECT_EQ (paints, 3);
}

TEST (CachedPainting, AnEmptyAreaDrawsNothing)
{
    CachedPainting cache;
    int paints = 0;
    juce::Image image (juce::Image::ARGB, 10, 10, true);
    juce::Graphics g (image);

    // Zero width, zero height and negative sizes each skip the painter entirely.
    for (auto [w, h] : { std::pair { 0, 10 }, std::pair { 10, 0 }, std::pair { -3, -3 } })
        cache.draw (g, w, h, [&] (juce::Graphics&) { ++paints; });

    EXPECT_EQ (paints, 0);
}
