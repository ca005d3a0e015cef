#include "ImageCatalogue.h"

#include "FaderArt.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "SwitchArt.h"
#include "TubeArt.h"

namespace
{
    // Position of frame k in a strip whose frames 0..last run from minimum to maximum.
    float along (int frame, int last)
    {
        return (float) juce::jmin (frame, last) / (float) last;
    }

    // The bipolar strip starts at the centre: frames 1..64 run down to the minimum, 65..128 up to
    // the maximum; its spare last frame repeats the maximum.
    float bipolar (int frame)
    {
        if (frame == 0)
            return 0.5f;

        if (frame <= 64)
            return 0.5f - 0.5f * (float) frame / 64.0f;

        return 0.5f + 0.5f * (float) (juce::jmin (frame, 128) - 64) / 64.0f;
    }

    using Area = juce::Rectangle<float>;
}

std::vector<ImageSpec> imageCatalogue (juce::Typeface::Ptr panelFont)
{
    return
    {
        { "FreqKnob.png", 137, 8280, 60, [] (auto& g, Area a, int f) { KnobArt::frequency (g, a, along (f, 59)); } },
        { "EQGainKnob.png", 149, 8700, 60, [] (auto& g, Area a, int f) { KnobArt::gain (g, a, along (f, 59)); } },
        { "QKnob.png", 113, 7080, 60, [] (auto& g, Area a, int f) { KnobArt::bandwidth (g, a, along (f, 59)); } },
        { "RedKnob.png", 143, 8580, 60, [] (auto& g, Area a, int f) { KnobArt::drive (g, a, along (f, 59)); } },
        { "Fader.png", 240, 2820, 60, [] (auto& g, Area a, int f) { FaderArt::fader (g, a, along (f, 59)); } },
        { "tubeglow_20.png", 439, 5300, 20, [] (auto& g, Area a, int f) { TubeArt::tubes (g, a, along (f, 19)); } },
        // The small knobs' looks reach frame 58 at the maximum; their frame 59 repeats it.
        { "knob.png", 64, 3840, 60, [] (auto& g, Area a, int f) { KnobArt::small (g, a, 0.0f, along (f, 58)); } },
        // Turns the other way: the pointer and its arc run anticlockwise from the right end.
        { "knob_reverse.png", 64, 3840, 60, [] (auto& g, Area a, int f) { KnobArt::small (g, a, 1.0f, 1.0f - along (f, 58)); } },
        { "knob_bidirectional.png", 64, 8320, 130, [] (auto& g, Area a, int f) { KnobArt::small (g, a, 0.5f, bipolar (f)); } },
        // Two-state pictures: off above on...
        { "Switch.png", 94, 106, 2, [] (auto& g, Area a, int f) { SwitchArt::toggle (g, a, f == 1); } },
        { "Power.png", 154, 314, 2, [] (auto& g, Area a, int f) { SwitchArt::power (g, a, f == 1); } },
        { "Vantor_40x40_band.png", 41, 82, 2, [] (auto& g, Area a, int f) { SwitchArt::bandLamp (g, a, f == 1); } },
        // ...except the settings button, whose look takes on from the top and off from below.
        { "button_settings_151x72.png", 84, 168, 2, [] (auto& g, Area a, int f) { SwitchArt::settings (g, a, f == 0); } },
        { "NH_W_Logo.png", 92, 86, 1, [] (auto& g, Area a, int) { PanelArt::logo (g, a); } },
        { "VantorV3_Back.png", 1920, 1080, 1, [panelFont] (auto& g, Area a, int) { PanelArt::background (g, a, panelFont); } },
    };
}

juce::Image renderImage (const ImageSpec& spec)
{
    juce::Image image (juce::Image::ARGB, spec.width, spec.height, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    for (int frame = 0; frame < spec.frames; ++frame)
    {
        const juce::Rectangle<int> area (0, frame * spec.frameHeight(), spec.width, spec.frameHeight());
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (area);
        spec.paintFrame (g, area.toFloat(), frame);
    }

    return image;
}
