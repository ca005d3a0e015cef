/*
 * Holds the nine switch rows in one table that all() builds on its first call and then returns by
 * reference, so every caller reads the same rows in the same order. picture() decodes a row's
 * embedded bytes through the image cache, and attachmentOrder() is a permutation of the row
 * indices.
 */
#include "editor/SwitchSetup.h"

#include "engine/core/ParameterIDs.h"

#include <BinaryData.h>

const std::array<SwitchSetup, SwitchSetup::count>& SwitchSetup::all()
{
    // The table must keep count rows, and row 2 must stay the power switch that power names. Rows
    // 0 to 2 are the ones made before the bypass button, so moving a row moves that switch's
    // creation, placement and help together.
    static const std::array<SwitchSetup, count> rows
    {{
        { "drivetype Button",  ParameterIDs::driveType, BinaryData::Switch_png,        BinaryData::Switch_pngSize,          true,  { 437, 639, 94, 53 },   "DRIVE TYPE: Toggle drive harmonic mode" },
        { "prePost Button",    ParameterIDs::prePost,   BinaryData::Switch_png,        BinaryData::Switch_pngSize,          true,  { 437, 700, 94, 53 },   "PRE/POST: Toggle EQ pre/post drive" },
        { "poweR Button",      ParameterIDs::power,     BinaryData::Power_png,         BinaryData::Power_pngSize,           false, { 146, 367, 154, 157 }, "POWER: Main power on/off" },
        { "dswitcH Button",    ParameterIDs::driveOn,   BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 363, 393, 40, 40 },   "DRIVE ON/OFF: Toggle drive section" },
        { "lswitcH Button",    ParameterIDs::lowOn,     BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 701, 393, 40, 40 },   "LOW ON/OFF: Toggle low band" },
        { "mswitcH Button",    ParameterIDs::midOn,     BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 990, 393, 40, 40 },   "MID ON/OFF: Toggle mid band" },
        { "hswitcH Button",    ParameterIDs::highOn,    BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 1263, 393, 40, 40 },  "HIGH ON/OFF: Toggle high band" },
        { "aswitcH Button",    ParameterIDs::airOn,     BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 1560, 393, 40, 40 },  "AIR ON/OFF: Toggle air band" },
        { "lcutswitcH Button", ParameterIDs::lowCutOn,  BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize, true,  { 1526, 876, 40, 40 },  "LOW CUT ON/OFF: Toggle low cut filter" },
    }};

    return rows;
}

juce::Image SwitchSetup::picture() const
{
    // Switches that share one embedded picture, such as the six band switches, can get the cached
    // image back rather than a fresh decode.
    return juce::ImageCache::getFromMemory (pictureData, pictureSize);
}

// Each index from 0 to 8 appears once; only row 3, the dswitcH Button, is moved, and the rest keep
// table order.
const std::array<size_t, SwitchSetup::count>& SwitchSetup::attachmentOrder()
{
    // The drive switch is bound last.
    static const std::array<size_t, count> order { 0, 1, 2, 4, 5, 6, 7, 8, 3 };
    return order;
}
