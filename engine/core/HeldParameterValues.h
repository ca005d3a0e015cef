#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** Makes a parameter store's state tree say what its parameters hold.

    When a tree is put into the store, each parameter takes the value of the PARAM child naming
    it, brought into the parameter's range and onto its steps, but the child keeps the value as
    read; the store writes the held value back only once the parameter moves, and whether a
    parameter counts as moved depends on what the processor went through before. So a value the
    parameter cannot take (out of range, between steps, missing, or in a second child with the
    same ID) was saved as read by one processor and as held by another: a saved state did not
    restore itself exactly, and it described a sound the processor was not making.
*/
class HeldParameterValues
{
public:
    /** Writes each parameter's held value into every child of the state naming it (by its "id")
        whose value the store would see as different (missing, or not equal as the store
        compares). Children naming no parameter are left as read.
    */
    static void writeIntoState (juce::AudioProcessorValueTreeState& store);
};
