/*
 * Builds a still picture of the whole editor at a chosen scale. It paints onto a black canvas
 * sized from the 1920 x 1120 design and scaled by ratio, so every rectangle from PanelLayout can
 * be used in design units. For each control it finds the image spec in the catalogue by file name,
 * renders that strip once, and draws one frame of it into the control's rectangle. The panel
 * background is drawn first so the controls land on top, and the status bar strip is blacked out
 * last.
 */
#include "PanelPreview.h"

#include "PanelLayout.h"

namespace
{
    // A linear search by exact file name; it returns nullptr when no spec matches, and place then
    // skips that control.
    const ImageSpec* find (const std::vector<ImageSpec>& catalogue, const char* fileName)
    {
        for (auto& spec : catalogue)
            if (juce::String (spec.fileName) == fileName)
                return &spec;

        return nullptr;
    }
}

juce::Image makePanelPreview (const std::vector<ImageSpec>& catalogue, float ratio)
{
    using namespace PanelLayout;
    const auto width = (int) (1920.0f * ratio), height = (int) (1120.0f * ratio);

    juce::Image preview (juce::Image::RGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (preview);
    g.fillAll (juce::Colours::black);
    g.addTransform (juce::AffineTransform::scale (ratio));

    std::map<juce::String, juce::Image> rendered;

    const auto place = [&] (const char* fileName, R where, float position)
    {
        const auto* spec = find (catalogue, fileName);

        if (spec == nullptr)
            return;

        // Rendered strips are cached by file name, so the band lamp image, placed six times, is
        // rendered only once.
        auto& image = rendered[fileName];

        if (image.isNull())
            image = renderImage (*spec);

        // Picks the frame nearest to position along the strip, clamped to the valid range; with 11
        // frames, 0.6 gives frame 6.
        const auto frame = juce::jlimit (0, spec->frames - 1, juce::roundToInt ((float) (spec->frames - 1) * position));
        g.setOpacity (1.0f);
        g.drawImage (image.getClippedImage ({ 0, frame * spec->frameHeight(), spec->width, spec->frameHeight() }),
                     where, juce::RectanglePlacement::stretchToFit, false);
    };

    place ("VantorV3_Back.png", R (0, 0, 1920, pictureHeight), 0.0f);
    place ("tubeglow_20.png", driveGlow, 0.6f);

    for (int band = 0; band < 4; ++band)
    {
        place ("FreqKnob.png", bandFrequency[band], 0.3f + 0.1f * (float) band);
        // Spreads the gains across the bands: band 0 gets 0.38 and band 3 gets 0.74.
        place ("EQGainKnob.png", bandGain[band], 0.5f + 0.12f * (float) (band - 1));
        place ("Vantor_40x40_band.png", bandLamp[band], band == 2 ? 0.0f : 1.0f);

        if (band < 3)
            place ("QKnob.png", bandQ[band], 0.4f);
    }

    place ("Fader.png", lowCutFader, 0.2f);
    place ("Vantor_40x40_band.png", lowCutLamp, 0.0f);
    place ("RedKnob.png", drive, 0.6f);
    place ("Vantor_40x40_band.png", driveLamp, 1.0f);
    place ("Switch.png", driveType, 1.0f);
    place ("Switch.png", prePost, 1.0f);
    place ("Power.png", power, 1.0f);
    place ("NH_W_Logo.png", logo, 0.0f);

    // Covers the 40-unit strip from pictureHeight (1080) to the canvas bottom at 1120, where the
    // status bar sits.
    g.setColour (juce::Colours::black);
    g.fillRect (R (0, pictureHeight, 1920, 40));
    return preview;
}
