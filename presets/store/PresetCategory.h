#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One row of the preset browser's category menu: a category's name and its presets.

    The three item lists run in parallel: the preset's file name without extension, its global
    index in the library's flat preset order, and its file. The library builds these; the preset
    bar, the category menu and the sub-menu only show them and pass the indices back.
*/
struct PresetCategory
{
    juce::String name;
    juce::StringArray itemNames;
    std::vector<int> itemIndices;
    std::vector<juce::File> itemFiles;
};
