#pragma once

#include "engine/core/ParameterIDs.h"
#include "engine/processor/GuipluginAudioProcessor.h"
#include "presets/store/ProcessorPresetManager.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <vector>

namespace PresetTestSupport
{
    /** The preset folder every processor uses: under the test process's own HOME. */
    inline juce::File presetFolder()
    {
        return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                   .getChildFile ("NH Presets/Vantorv3");
    }

    inline juce::File home()
    {
        return juce::File (juce::String (std::getenv ("HOME")));
    }

    inline juce::MemoryBlock bytesOf (const juce::File& file)
    {
        juce::MemoryBlock block;
        file.loadFileAsData (block);
        return block;
    }

    inline juce::MemoryBlock stateOf (GuipluginAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    inline float raw (GuipluginAudioProcessor& p, const char* id)
    {
        return p.getValueTreeState().getRawParameterValue (id)->load();
    }

    inline void setRaw (GuipluginAudioProcessor& p, const char* id, float value)
    {
        auto* param = p.getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    inline std::vector<float> allValues (GuipluginAudioProcessor& p)
    {
        std::vector<float> values;

        for (auto* id : ParameterIDs::all)
            values.push_back (raw (p, id));

        return values;
    }

    /** What the framework itself writes for the text: juce::File::replaceWithText as UTF-8
        without byte-order mark and with CR LF line ends, into a scratch file.
    */
    inline juce::MemoryBlock frameworkTextBytes (const juce::String& text)
    {
        const auto scratch = juce::File::createTempFile (".txt");
        scratch.replaceWithText (text, false, false, "\r\n");
        auto bytes = bytesOf (scratch);
        scratch.deleteFile();
        return bytes;
    }

    /** Every file and folder below root with its content, to show that nothing changed. */
    inline std::map<juce::String, juce::String> snapshotOf (const juce::File& root)
    {
        std::map<juce::String, juce::String> entries;

        for (const auto& entry : juce::RangedDirectoryIterator (root, true, "*",
                                                                juce::File::findFilesAndDirectories))
        {
            const auto& file = entry.getFile();
            entries[file.getFullPathName()] = file.isDirectory() ? juce::String ("<folder>")
                                                                 : bytesOf (file).toBase64Encoding();
        }

        return entries;
    }

    /** Starts every test from an empty preset folder; members after it see the clean folder. */
    struct CleanPresetFolder
    {
        CleanPresetFolder()
        {
            // The shared test main gives this process a temporary HOME; never touch a real one.
            const auto folder = presetFolder();
            EXPECT_TRUE (folder.isAChildOf (home())) << folder.getFullPathName();
            EXPECT_TRUE (home().getFullPathName().startsWith ("/tmp/vantor-test-home-"));
            folder.getParentDirectory().deleteRecursively();
        }
    };

    /** A processor on a clean preset folder, moved away from its defaults. */
    struct ProcessorFixture : ::testing::Test
    {
        void moveAwayFromDefaults()
        {
            setRaw (processor, "knob1", 120.0f);
            setRaw (processor, "knob16", 1.5f);
            setRaw (processor, "dswitcH power", 1.0f);
            setRaw (processor, "os", 2.0f);
        }

        ProcessorPresetManager& store()     { return processor.getPresetManager(); }
        juce::ValueTree& state()            { return processor.getValueTreeState().state; }

        juce::String currentName()          { return state().getProperty (StateProperties::currentPreset).toString(); }

        CleanPresetFolder clean;
        GuipluginAudioProcessor processor;
        const juce::File folder = presetFolder();
    };
}
