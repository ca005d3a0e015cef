/*
 * Checks the resources built into the binary: each listed image decodes to its expected size, its
 * height splits into whole frames, and where asked each frame has transparent corners. It also
 * checks that the embedded names are exactly these images plus one font, and that the font loads
 * as a typeface that differs from the system fallback. imageResources is the one table the first
 * two tests share, so an image added to the build without a row here fails the second test.
 */
#include <BinaryData.h>

#include <juce_gui_basics/juce_gui_basics.h>

#include <gtest/gtest.h>

namespace
{
    struct ImageResource
    {
        const char* name;
        int width;
        int height;
        // How many frames are stacked vertically in the image; 1 for a still picture.
        int frames;
        // Whether the first and last pixels of every frame must be fully transparent.
        bool transparentCorners;
    };

    const ImageResource imageResources[] =
    {
        { "FreqKnob_png",               137, 8280,  60, true },
        { "EQGainKnob_png",             149, 8700,  60, true },
        { "QKnob_png",                  113, 7080,  60, true },
        { "RedKnob_png",                143, 8580,  60, true },
        { "Fader_png",                  240, 2820,  60, true },
        { "tubeglow_20_png",            439, 5300,  20, true },
        { "knob_bidirectional_png",      64, 8320, 130, true },
        { "knob_reverse_png",            64, 3840,  60, true },
        { "knob_png",                    64, 3840,  60, true },
        { "Switch_png",                  94,  106,   2, true },
        { "Power_png",                  154,  314,   2, true },
        { "Vantor_40x40_band_png",       41,   82,   2, true },
        { "NH_W_Logo_png",               92,   86,   1, true },
        { "button_settings_151x72_png",  84,  168,   2, true },
        { "VantorV3_Back_png",         1920, 1080,   1, false },
    };

    const char* const fontResource = "VogieSemiBoldExpanded_ttf";

    // Returns an invalid Image both for an unknown name, where no data comes back, and for data
    // that does not decode, so a single isValid check catches both.
    juce::Image decode (const char* name)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        return data == nullptr ? juce::Image() : juce::ImageFileFormat::loadFrom (data, (size_t) size);
    }
}

TEST (Resources, EveryImageDecodesAtItsSizeWithWholeFrames)
{
    for (const auto& r : imageResources)
    {
        SCOPED_TRACE (r.name);
        const auto image = decode (r.name);

        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), r.width);
        EXPECT_EQ (image.getHeight(), r.height);
        // Frames must divide the height exactly; for example, 8280 / 60 gives frames 138 px tall.
        EXPECT_EQ (image.getHeight() % r.frames, 0);

        if (r.transparentCorners)
        {
            // Every frame's corners show the panel through the picture.
            EXPECT_TRUE (image.hasAlphaChannel());
            // Integer division, which is exact here because of the check above.
            const auto frameHeight = r.height / r.frames;

            for (int frame = 0; frame < r.frames; ++frame)
            {
                const auto top = frame * frameHeight;
                // The first pixel of each frame at the top left, and on the next line its last
                // pixel at the bottom right.
                EXPECT_EQ (image.getPixelAt (0, top).getAlpha(), 0) << "frame " << frame;
                EXPECT_EQ (image.getPixelAt (r.width - 1, top + frameHeight - 1).getAlpha(), 0) << "frame " << frame;
            }
        }
    }
}

TEST (Resources, NothingIsEmbeddedBesidesTheImagesAndTheFont)
{
    juce::StringArray expected { fontResource };

    for (const auto& r : imageResources)
        expected.add (r.name);

    juce::StringArray embedded;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        embedded.add (BinaryData::namedResourceList[i]);

    // Both lists are sorted the same way, with case kept, so the order of the embedded list does
    // not matter; the comparison then goes element by element, so a duplicate also fails.
    expected.sort (false);
    embedded.sort (false);
    EXPECT_EQ (embedded, expected);
}

TEST (Resources, TheFontIsATypefaceOfItsOwn)
{
    int size = 0;
    const auto* data = BinaryData::getNamedResource (fontResource, size);
    // Null here means no resource with this name is embedded.
    ASSERT_NE (data, nullptr);

    const auto typeface = juce::Typeface::createSystemTypefaceFor (data, (size_t) size);
    ASSERT_NE (typeface, nullptr);

    // Not whatever the system would fall back to: a face that failed to load must not pass.
    const auto fallback = juce::Font (juce::FontOptions()).getTypefacePtr();
    ASSERT_NE (fallback, nullptr);
    // A face that failed to load and fell back to the system default would match the fallback's
    // name and fail here.
    EXPECT_NE (typeface->getName(), fallback->getName());
    EXPECT_EQ (typeface->getName(), "Sora");
    EXPECT_EQ (typeface->getStyle(), "SemiBold");

    // It draws the panel's letters with glyphs of its own.
    const juce::Font font (juce::FontOptions (typeface).withHeight (40.0f));
    EXPECT_GT (juce::GlyphArrangement::getStringWidth (font, "LOW MID HIGH AIR"), 0.0f);
    // A different width for the same text at the same height shows the glyphs are not the default
    // font's.
    EXPECT_NE (juce::GlyphArrangement::getStringWidth (font, "LOW MID HIGH AIR"),
               juce::GlyphArrangement::getStringWidth (juce::Font (juce::FontOptions (40.0f)), "LOW MID HIGH AIR"));
}
