// What one full repaint of the editor costs: the whole window, every control, painted into an
// image at the two common sizes. The editor is not on screen, so only our drawing is timed.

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

    void paintWholeEditor (benchmark::State& state)
    {
        const auto ratio = (double) state.range (0) / 100.0;
        TemporarySettings settings;
        GuipluginAudioProcessor processor;
        GuipluginAudioProcessorEditor editor (processor, settings.options());
        editor.setSize ((int) (1920 * ratio), (int) (1120 * ratio));

        juce::Image image (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (image);
            editor.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (image.getPixelAt (1, 1));
        }
    }
}

BENCHMARK (paintWholeEditor)->ArgName ("ratio_percent")->Arg (50)->Arg (100)->Unit (benchmark::kMillisecond);
