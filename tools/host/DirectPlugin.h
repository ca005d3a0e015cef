#pragma once

#include "tools/host/Outcome.h"
#include "tools/host/Vst3Interfaces.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>

/** One instance of a VST3 plug-in driven through the bare VST3 interfaces, as a DAW that is not
    built on JUCE drives it: the tool loads the module itself, makes the component and its edit
    controller, connects them, processes audio through IAudioProcessor and makes views through
    IEditController. The editor command needs this, since it must own the view's frame and run
    loop; the other commands go through JUCE's hosting (HostedPlugin).
*/
class DirectPlugin
{
public:
    ~DirectPlugin();

    /** Loads the bundle's first audio effect, stereo in and out, prepared at the given rate and
        block size and processing.
    */
    static Outcome load (const juce::File& bundle, double sampleRate, int blockSize,
                         std::unique_ptr<DirectPlugin>& result);

    /** Runs the audio through the plug-in in blocks of the prepared size, in place. */
    Outcome process (juce::AudioBuffer<float>& audio);

    /** A new editor view, or null when the plug-in has none. */
    Steinberg::IPtr<Steinberg::IPlugView> createView();

    /** How many parameter edits the plug-in reported to the host (performEdit calls). */
    int numEditsReported() const noexcept;

private:
    class Module;
    class HostContext;

    DirectPlugin() = default;
    Outcome start (const juce::File& bundle, double sampleRate, int blockSize);

    std::unique_ptr<Module> module;
    Steinberg::IPtr<HostContext> host;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
    Steinberg::IPtr<Steinberg::Vst::IAudioProcessor> processor;
    Steinberg::IPtr<Steinberg::Vst::IEditController> controller;
    bool controllerIsComponent = false, connected = false, active = false, processing = false;
    int blockSize = 512;
};
