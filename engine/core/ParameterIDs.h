#pragma once

/** The parameter IDs: the contract between the engine, the editor's attachments, the saved state
    and the preset files. The blanks and the odd capitals are part of the IDs.
*/
namespace ParameterIDs
{
    inline constexpr const char* lowFreq      = "knob1";
    inline constexpr const char* midFreq      = "knob2";
    inline constexpr const char* highFreq     = "knob3";
    inline constexpr const char* airFreq      = "knob4";
    inline constexpr const char* lowGain      = "knob5";
    inline constexpr const char* midGain      = "knob6";
    inline constexpr const char* highGain     = "knob7";
    inline constexpr const char* airGain      = "knob8";
    inline constexpr const char* lowQ         = "knob9";
    inline constexpr const char* midQ         = "knob10";
    inline constexpr const char* highQ        = "knob11";
    inline constexpr const char* lowCutFreq   = "knob12";
    inline constexpr const char* inputGain    = "knob13";
    inline constexpr const char* outputGain   = "knob14";
    inline constexpr const char* mix          = "knob15";
    inline constexpr const char* heat         = "knob16";

    inline constexpr const char* power        = "poweR power";
    inline constexpr const char* driveType    = "driveType power";
    inline constexpr const char* prePost      = "prePost power";
    inline constexpr const char* driveOn      = "dswitcH power";
    inline constexpr const char* lowCutOn     = "lcutswitcH power";
    inline constexpr const char* lowOn        = "lswitcH power";
    inline constexpr const char* midOn        = "mswitcH power";
    inline constexpr const char* highOn       = "hswitcH power";
    inline constexpr const char* airOn        = "aswitcH power";

    inline constexpr const char* oversampling = "os";

    /** Every ID in the order the parameters are created (and hosts list them). */
    inline constexpr const char* all[] =
    {
        inputGain, outputGain, mix,
        lowFreq, midFreq, highFreq, airFreq,
        lowGain, midGain, highGain, airGain,
        lowQ, midQ, highQ,
        lowCutFreq, heat,
        power, driveType, prePost, driveOn, lowCutOn, lowOn, midOn, highOn, airOn,
        oversampling
    };

    inline constexpr int count = (int) (sizeof (all) / sizeof (all[0]));

    /** Where an ID stands in `all`. Code that keeps one entry per parameter indexes by this, so
        its order cannot drift from the creation order; an ID that is not in `all` stops the
        compilation wherever this is evaluated at compile time.
    */
    constexpr int indexOf (const char* id)
    {
        for (int i = 0; i < count; ++i)
        {
            int c = 0;

            while (all[i][c] != 0 && all[i][c] == id[c])
                ++c;

            if (all[i][c] == id[c])
                return i;
        }

        throw "not a parameter ID";
    }
}

/** Names of the two preset properties carried on the state tree. */
namespace StateProperties
{
    inline constexpr const char* currentPreset  = "Current_Selected_Preset";
    inline constexpr const char* presetModified = "Preset_Has_Been_Modified";
}

/** The preset names and folders the store and the browser give a meaning of their own. */
namespace ReservedPresetNames
{
    inline constexpr const char* userFolder        = "User";       // where presets are saved
    inline constexpr const char* favoritesCategory = "Favorites";  // the browser's row of favourites
    inline constexpr const char* noPreset          = "Init";       // shown while no preset is current
    inline constexpr const char* defaultPreset     = "Default";    // written when missing, current at start
}
