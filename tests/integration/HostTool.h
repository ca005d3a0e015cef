#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <string>
#include <vector>

/** Runs the vantor-host tool on the built VST3 bundle as a separate process. */
class HostTool
{
public:
    struct Run
    {
        int exitCode = -1;      // -1 when the process did not exit normally
        int signal = 0;         // the signal that ended it, if one did
        bool timedOut = false;  // it hung and was stopped
        juce::String out, err;

        bool exitedNormally() const   { return signal == 0 && exitCode >= 0 && ! timedOut; }

        /** The --tsv records of one type, each split into its fields. */
        std::vector<juce::StringArray> records (const juce::String& type) const;

        /** The second field of the first record of a type, or an empty string. */
        juce::String field (const juce::String& type) const;
    };

    static juce::File executable();
    static juce::File bundle();

    /** The AAX bundle around the module's binary: <bundle>/Contents/<platform>/<binary>. */
    static juce::File aaxBundle();

    /** Runs the tool with these arguments and waits for it. */
    static Run run (const juce::StringArray& arguments);

    /** Runs the tool with the bundle as the argument after the command. */
    static Run runOnBundle (const juce::String& command, const juce::StringArray& arguments = {});

    static juce::AudioBuffer<float> readWav (const juce::File& file, double& sampleRate);
    static void writeWav (const juce::File& file, const juce::AudioBuffer<float>& signal, double sampleRate);
};
