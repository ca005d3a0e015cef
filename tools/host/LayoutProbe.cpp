/*
 * Probes which main-bus speaker arrangements a VST3 plug-in accepts. The plug-in's IComponent is
 * reached through JUCE's extensions visitor, and IAudioProcessor is queried from it. Each audio
 * bus's current arrangement is read, and then each pair in a fixed table is offered with only bus
 * 0 of each direction replaced. A pair counts as accepted only when setBusArrangements returns
 * kResultTrue. Afterwards the original arrangements are offered again and the queried interface is
 * released.
 */
#include "tools/host/LayoutProbe.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wshadow", "-Wsign-conversion", "-Wzero-as-null-pointer-constant",
                                     "-Wnon-virtual-dtor", "-Wextra-semi", "-Wold-style-cast")
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/vstspeaker.h>
JUCE_END_IGNORE_WARNINGS_GCC_LIKE

namespace
{
    using namespace Steinberg;
    using Arrangement = Vst::SpeakerArrangement;

    // Pairs the text a result shows with the arrangement offered.
    struct Named
    {
        const char* name;
        Arrangement arrangement;
    };

    constexpr Named none   { "none",   Vst::SpeakerArr::kEmpty };
    constexpr Named mono   { "mono",   Vst::SpeakerArr::kMono };
    constexpr Named stereo { "stereo", Vst::SpeakerArr::kStereo };
    constexpr Named lcr    { "LCR",    Vst::SpeakerArr::k30Cine };
    constexpr Named quad   { "quad",   Vst::SpeakerArr::k40Music };
    constexpr Named five   { "5.0",    Vst::SpeakerArr::k50 };
    constexpr Named fiveOne{ "5.1",    Vst::SpeakerArr::k51 };
    constexpr Named seven  { "7.1",    Vst::SpeakerArr::k71Cine };

    // Fifteen input/output pairs, offered and reported in this order.
    constexpr std::pair<Named, Named> offers[] =
    {
        { mono, mono },     { stereo, stereo }, { mono, stereo },   { stereo, mono },
        { none, mono },     { none, stereo },   { mono, none },     { stereo, none },
        { lcr, lcr },       { quad, quad },     { five, five },     { fiveOne, fiveOne },
        { seven, seven },   { stereo, fiveOne },{ fiveOne, stereo },
    };

    // The component stays null when the instance is not a VST3 client, because visitVST3Client is
    // then never called.
    struct ComponentFinder final : juce::ExtensionsVisitor
    {
        void visitVST3Client (const VST3Client& client) override  { component = client.getIComponentPtr(); }

        Vst::IComponent* component = nullptr;
    };

    std::vector<Arrangement> currentArrangements (Vst::IAudioProcessor& processor, Vst::IComponent& component,
                                                  Vst::BusDirection direction)
    {
        // One entry per audio bus in that direction, prefilled with the empty arrangement before
        // each is queried.
        std::vector<Arrangement> result ((size_t) component.getBusCount (Vst::kAudio, direction), Vst::SpeakerArr::kEmpty);

        for (size_t i = 0; i < result.size(); ++i)
            processor.getBusArrangement (direction, (int32) i, result[i]);

        return result;
    }

    // Takes copies because setBusArrangements takes non-const pointers, so the caller's originals
    // are never touched.
    bool offer (Vst::IAudioProcessor& processor, std::vector<Arrangement> inputs, std::vector<Arrangement> outputs)
    {
        return processor.setBusArrangements (inputs.data(), (int32) inputs.size(),
                                             outputs.data(), (int32) outputs.size()) == kResultTrue;
    }
}

std::vector<LayoutProbe::Result> LayoutProbe::run (juce::AudioPluginInstance& instance)
{
    ComponentFinder finder;
    instance.getExtensions (finder);

    if (finder.component == nullptr)
        return {};

    Vst::IAudioProcessor* processor = nullptr;

    // A successful queryInterface adds a reference, which is released at the end.
    if (finder.component->queryInterface (Vst::IAudioProcessor::iid, reinterpret_cast<void**> (&processor)) != kResultOk
        || processor == nullptr)
        return {};

    auto& component = *finder.component;
    const auto originalInputs  = currentArrangements (*processor, component, Vst::kInput);
    const auto originalOutputs = currentArrangements (*processor, component, Vst::kOutput);
    std::vector<Result> results;

    // A plug-in without an input or output audio bus is not probed, but the processor is still
    // released.
    if (! originalInputs.empty() && ! originalOutputs.empty())
    {
        for (const auto& [input, output] : offers)
        {
            // Side buses keep their own arrangements. For originals {stereo, stereo} and the pair
            // (mono, mono), the inputs offered are {mono, stereo}.
            auto inputs = originalInputs;
            auto outputs = originalOutputs;
            inputs[0] = input.arrangement;
            outputs[0] = output.arrangement;

            results.push_back ({ input.name, output.name, offer (*processor, inputs, outputs) });
        }

        // The result is ignored; this puts back the layout the plug-in had before the probe.
        offer (*processor, originalInputs, originalOutputs);
    }

    processor->release();
    return results;
}
