// What repainting the editor costs: the whole window, every control, painted into an image at
// the two common sizes, and the part the meter repaints while audio plays. The editor is not on
// screen, so only our drawing is timed.

#include "editor/GuipluginAudioProcessorEditor.h"

#include <benchmark/benchmark.h>

namespace
{
    // The settings file goes to a temporary folder, never to the shared all-users file.
    struct TemporarySettings
    {
        TemporarySettings()   { folder.createDirectory(); }
        ~TemporarySettings()  { folder.deleteRecursively(); }

        juce::PropertiesFile::Options options() const
        {
            auto o = EditorSettings::productOptions();
            o.folderName = folder.getFullPathName();
            return o;
        }

        const juce::File folder = juce::File::createTempFile ("editor-bench");
    };

    // An editor opened at a size ratio (in percent), and an image of its size to paint it into.
    struct EditorAtRatio
    {
        explicit EditorAtRatio (int percent)
        {
            const auto ratio = (float) percent / 100.0f;
            editor.setSize ((int) (1920.0f * ratio), (int) (1120.0f * ratio));
            image = juce::Image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);
        }

        TemporarySettings settings;
        GuipluginAudioProcessor processor;
        GuipluginAudioProcessorEditor editor { processor, settings.options() };
        juce::Image image;
    };

    void paintWholeEditor (benchmark::State& state)
    {
        EditorAtRatio open ((int) state.range (0));

        for (auto _ : state)
        {
            juce::Graphics g (open.image);
            open.editor.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (open.image.getPixelAt (1, 1));
        }
    }

    // What an open editor repaints 30 times a second while audio plays: the level meter's area,
    // with the background and the drive glow below it.
    void paintMeterArea (benchmark::State& state)
    {
        EditorAtRatio open ((int) state.range (0));
        const auto ratio = (float) state.range (0) / 100.0f;
        const auto meterArea = (juce::Rectangle<float> (110.0f, 20.0f, 180.0f, 74.0f) * ratio).getSmallestIntegerContainer();

        for (auto _ : state)
        {
            juce::Graphics g (open.image);
            g.reduceClipRegion (meterArea);
            open.editor.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (open.image.getPixelAt (meterArea.getX(), meterArea.getY()));
        }
    }
}

BENCHMARK (paintWholeEditor)->ArgName ("ratio_percent")->Arg (50)->Arg (100)->Unit (benchmark::kMillisecond);
BENCHMARK (paintMeterArea)->ArgName ("ratio_percent")->Arg (50)->Arg (100)->Unit (benchmark::kMicrosecond);
