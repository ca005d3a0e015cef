// What the preset bar costs on the message thread with a large library: 2,000 presets in 40
// sub-folders (plus a few in the preset folder itself and some favourites). Every refresh and
// every step lists the whole folder again, so these are the figures to keep small.

#include "engine/processor/GuipluginAudioProcessor.h"
#include "presets/store/PresetLibrary.h"
#include "presets/store/ProcessorPresetManager.h"
#include "tests/common/TemporaryHome.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
    constexpr int numFolders = 40;
    constexpr int presetsPerFolder = 50;

    /** A processor and a store on a generated library in a temporary folder. */
    struct Library
    {
        Library()
        {
            const auto folder = juce::File::getSpecialLocation (juce::File::userHomeDirectory)
                                    .getChildFile ("Library");

            const auto xml = processor.getValueTreeState().copyState().createXml()->toString();

            for (int f = 0; f < numFolders; ++f)
            {
                const auto sub = folder.getChildFile (f == 0 ? juce::String ("User") : "Folder " + juce::String (f));
                sub.createDirectory();

                for (int p = 0; p < presetsPerFolder; ++p)
                    sub.getChildFile ("Preset " + juce::String ((p * 37) % presetsPerFolder) + ".rcp").replaceWithText (xml);
            }

            store = std::make_unique<ProcessorPresetManager> (processor, processor.getValueTreeState(),
                                                              processor.getStateRestoreTracker(), folder, ".rcp");
            library = std::make_unique<PresetLibrary> (*store);

            for (int f = 1; f < numFolders; f += 4)
                store->favoritesManager->addFavorite (folder.getChildFile ("Folder " + juce::String (f) + "/Preset 7.rcp"));
        }

        GuipluginAudioProcessor processor;
        std::unique_ptr<ProcessorPresetManager> store;
        std::unique_ptr<PresetLibrary> library;
    };

    std::unique_ptr<Library> theLibrary;

    Library& library()
    {
        return *theLibrary;
    }

    void presetLibraryRefresh (benchmark::State& state)
    {
        auto& lib = *library().library;
        int rows = 0;

        for (auto _ : state)
        {
            auto categories = lib.buildCategories();
            rows = (int) categories.rows.size();
            benchmark::DoNotOptimize (categories);
        }

        state.counters["rows"] = rows;
    }

    void presetLibraryNext (benchmark::State& state)
    {
        auto& lib = *library().library;

        for (auto _ : state)
            benchmark::DoNotOptimize (lib.loadNextPreset());
    }

    void presetLibraryPrevious (benchmark::State& state)
    {
        auto& lib = *library().library;

        for (auto _ : state)
            benchmark::DoNotOptimize (lib.loadPreviousPreset());
    }

    void presetListingOnly (benchmark::State& state)
    {
        const auto& store = *library().store;

        for (auto _ : state)
        {
            PresetListing listing (store.presetFolder, store.presetExtension);
            benchmark::DoNotOptimize (listing.files.data());
        }
    }
}

BENCHMARK (presetLibraryRefresh)->Unit (benchmark::kMillisecond);
BENCHMARK (presetLibraryNext)->Unit (benchmark::kMillisecond);
BENCHMARK (presetLibraryPrevious)->Unit (benchmark::kMillisecond);
BENCHMARK (presetListingOnly)->Unit (benchmark::kMillisecond);

int main (int argc, char** argv)
{
    // The processor keeps its own preset folder under HOME: give it a throwaway one.
    TemporaryHome home;

    if (! home.isValid())
        return 2;

    juce::ScopedJuceInitialiser_GUI juce;
    theLibrary = std::make_unique<Library>();

    benchmark::Initialize (&argc, argv);

    if (benchmark::ReportUnrecognizedArguments (argc, argv))
        return 1;

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    theLibrary.reset();
    return 0;
}
