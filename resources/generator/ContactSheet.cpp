/*
 * Builds one RGB sheet for checking the generated pictures by eye. A first pass adds up each
 * picture's row height to size the image; a second pass renders every picture through renderImage
 * and lays its sampled frames out left to right under a label. The sheet ends with lines of text
 * set in the given typeface. Both passes must arrive at the same row heights, because the image is
 * allocated before anything is drawn.
 */
#include "ContactSheet.h"

#include "Palette.h"

namespace
{
    constexpr int sheetWidth = 1700;
    constexpr int margin = 24;
    constexpr int gap = 12;
    constexpr int labelHeight = 34;
    constexpr int maxThumbHeight = 150;
    constexpr int samplesPerStrip = 7;

    // Frames shown for a picture: all of a two-state one, evenly spaced ones of a strip.
    juce::Array<int> sampleFrames (const ImageSpec& spec)
    {
        juce::Array<int> frames;

        // Pictures of up to two frames show all of them, while longer strips show seven frames
        // spread from first to last. For example, 60 frames give 0, 10, 20, 30, 39, 49, 59, and a
        // strip of three to six frames repeats some indices.
        if (spec.frames <= 2)
        {
            for (int i = 0; i < spec.frames; ++i)
                frames.add (i);
        }
        else
        {
            for (int i = 0; i < samplesPerStrip; ++i)
                frames.add (juce::roundToInt ((float) (spec.frames - 1) * (float) i / (float) (samplesPerStrip - 1)));
        }

        return frames;
    }

    // The scale never enlarges: it shrinks until one frame is at most maxThumbHeight tall and
    // count thumbnails with their gaps fit between the margins. The 240 by 47 fader frames get min
    // (1, 3.19, 1580 / 1680) = 0.94, and the single 1920 by 1080 background gets 150 / 1080, about
    // 0.14.
    float thumbScale (const ImageSpec& spec, int count)
    {
        const auto fitHeight = (float) maxThumbHeight / (float) spec.frameHeight();
        const auto fitWidth = (float) (sheetWidth - 2 * margin - (count - 1) * gap) / (float) (count * spec.width);
        return juce::jmin (1.0f, fitHeight, fitWidth);
    }

    // This must match how far the drawing loop below advances y: the label, the scaled frame
    // height, then two gaps, the lower of which holds the frame numbers.
    int rowHeight (const ImageSpec& spec)
    {
        const auto count = sampleFrames (spec).size();
        return labelHeight + juce::roundToInt ((float) spec.frameHeight() * thumbScale (spec, count)) + 2 * gap;
    }
}

juce::Image makeContactSheet (const std::vector<ImageSpec>& catalogue, juce::Typeface::Ptr font,
                              const juce::String& fontName)
{
    // This leaves room for the closing text block, which ends 130 pixels below its y: a label,
    // then a 50-pixel line and a 40-pixel line starting 56 below the label.
    const auto fontRowHeight = 150;
    auto height = margin * 2 + fontRowHeight;

    for (auto& spec : catalogue)
        height += rowHeight (spec);

    juce::Image sheet (juce::Image::RGB, sheetWidth, height, true, juce::SoftwareImageType());
    juce::Graphics g (sheet);
    g.setGradientFill (juce::ColourGradient::vertical (Palette::panel, Palette::panelLo, sheet.getBounds().toFloat()));
    g.fillAll();

    const auto labelFont = juce::Font (juce::FontOptions (font).withHeight (18.0f));
    auto y = margin;

    for (auto& spec : catalogue)
    {
        const auto image = renderImage (spec);
        const auto frames = sampleFrames (spec);
        const auto scale = thumbScale (spec, frames.size());

        g.setFont (labelFont);
        g.setColour (Palette::cream);
        const auto resourceName = juce::String (spec.fileName).replaceCharacter ('.', '_');
        g.drawText (resourceName + "    " + juce::String (spec.width) + " x " + juce::String (spec.height)
                        + "    " + juce::String (spec.frames) + (spec.frames == 1 ? " frame" : " frames"),
                    margin, y, sheetWidth - 2 * margin, labelHeight - 8, juce::Justification::bottomLeft);
        y += labelHeight;

        auto x = margin;
        const auto w = juce::roundToInt ((float) spec.width * scale);
        const auto h = juce::roundToInt ((float) spec.frameHeight() * scale);

        for (auto frame : frames)
        {
            g.setColour (juce::Colours::black.withAlpha (0.25f));
            // A dim backdrop behind each thumbnail makes the picture's transparent parts visible
            // against the sheet.
            g.fillRect (x, y, w, h);
            // The source rectangle picks this frame's rows out of the vertically stacked strip.
            g.drawImage (image, x, y, w, h, 0, frame * spec.frameHeight(), spec.width, spec.frameHeight());

            if (frames.size() > 1)
            {
                g.setColour (Palette::cream.withAlpha (0.5f));
                g.setFont (labelFont.withHeight (12.0f));
                // Frame numbers go into the gap under each thumbnail; one-frame pictures get none.
                g.drawText (juce::String (frame), x, y + h + 1, w, gap, juce::Justification::centredTop);
            }

            x += w + gap;
        }

        y += h + 2 * gap;
    }

    g.setColour (Palette::cream);
    g.setFont (labelFont);
    g.drawText ("VogieSemiBoldExpanded_ttf    " + fontName, margin, y, sheetWidth - 2 * margin, labelHeight - 8,
                juce::Justification::bottomLeft);
    g.setColour (juce::Colours::white);
    g.setFont (juce::Font (juce::FontOptions (font).withHeight (40.0f)));
    g.drawText ("VANTOR V3  LOW MID HIGH AIR  HEAT", margin, y + labelHeight, sheetWidth - 2 * margin, 50,
                juce::Justification::centredLeft);
    g.setFont (juce::Font (juce::FontOptions (font).withHeight (26.0f)));
    g.drawText ("Presets  Favorites  Oversampling 2x 4x 8x  0123456789 dB Hz %", margin, y + labelHeight + 56,
                sheetWidth - 2 * margin, 40, juce::Justification::centredLeft);

    return sheet;
}
