#pragma once

#include "tests/presets/PresetTestSupport.h"

#include "presets/store/PresetLibrary.h"

namespace LibraryTestSupport
{
    using namespace PresetTestSupport;

    /** A processor on a clean preset folder, and a way to fill that folder. */
    struct LibraryFixture : ProcessorFixture
    {
        /** Writes a preset at a path relative to the preset folder (folders made as needed). Its
            "knob1" value tells later which file was loaded; its stored name is the file's own
            unless another is given.
        */
        juce::File makePreset (const juce::String& relativePath, float knob1 = 100.0f, juce::String storedName = {})
        {
            const auto file = folder.getChildFile (relativePath);

            if (storedName.isEmpty())
                storedName = file.getFileNameWithoutExtension();

            auto tree = processor.getValueTreeState().copyState();
            tree.setProperty (StateProperties::currentPreset, storedName, nullptr);
            tree.setProperty (StateProperties::presetModified, false, nullptr);
            tree.getChildWithProperty ("id", "knob1").setProperty ("value", knob1, nullptr);

            EXPECT_TRUE (file.getParentDirectory().createDirectory().wasOk());
            EXPECT_TRUE (file.replaceWithText (tree.createXml()->toString(), false, false, "\r\n"));
            return file;
        }

        /** The files' paths relative to the preset folder, joined by "|". */
        juce::String pathsOf (const std::vector<juce::File>& files) const
        {
            juce::StringArray paths;

            for (const auto& file : files)
                paths.add (file.getRelativePathFrom (folder));

            return paths.joinIntoString ("|");
        }

        juce::String flatOrder() const
        {
            std::vector<juce::File> files;
            PresetLibrary::collectPresetFiles (folder, ".rcp", files);
            return pathsOf (files);
        }

        /** The rows as "name: item, item" joined by " / ". */
        static juce::String rowsOf (const PresetLibrary::Categories& categories)
        {
            juce::StringArray rows;

            for (const auto& row : categories.rows)
                rows.add (row.name + ": " + row.itemNames.joinIntoString (", "));

            return rows.joinIntoString (" / ");
        }

        juce::String shownName()    { return library.getShownName(); }
        float knob1()               { return raw (processor, "knob1"); }

        PresetLibrary library { store() };
    };
}
