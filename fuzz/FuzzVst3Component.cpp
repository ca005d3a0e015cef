#include "fuzz/FuzzVst3Component.h"

#include "fuzz/FuzzEnvironment.h"

#include <juce_data_structures/juce_data_structures.h>

// The interface declarations only: the definitions come with the wrapper linked into this process.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <cstring>

extern "C" Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory();

namespace
{
    constexpr const char* privateMagic = "JUCEPrivateData";
}

struct FuzzVst3Component::Instance
{
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
};

FuzzVst3Component::FuzzVst3Component() : instance (std::make_unique<Instance>())
{
    Steinberg::IPtr<Steinberg::IPluginFactory> factory (GetPluginFactory(), false);
    FuzzEnvironment::require (factory != nullptr, "the wrapper hands out its factory");

    for (Steinberg::int32 i = 0; i < factory->countClasses(); ++i)
    {
        Steinberg::PClassInfo info;

        if (factory->getClassInfo (i, &info) != Steinberg::kResultOk
            || std::strcmp (info.category, kVstAudioEffectClass) != 0)
            continue;

        void* object = nullptr;

        if (factory->createInstance (info.cid, Steinberg::Vst::IComponent::iid, &object) == Steinberg::kResultOk)
            instance->component = Steinberg::IPtr<Steinberg::Vst::IComponent> (static_cast<Steinberg::Vst::IComponent*> (object), false);
    }

    FuzzEnvironment::require (instance->component != nullptr, "the factory makes the audio component");
    FuzzEnvironment::require (instance->component->initialize (nullptr) == Steinberg::kResultOk, "the component initialises");
}

FuzzVst3Component::~FuzzVst3Component()
{
    instance->component->terminate();
}

void FuzzVst3Component::setState (const void* data, size_t size)
{
    Steinberg::MemoryStream stream (const_cast<void*> (data), (Steinberg::TSize) size);
    instance->component->setState (&stream);
}

juce::MemoryBlock FuzzVst3Component::getState()
{
    Steinberg::MemoryStream stream;
    FuzzEnvironment::require (instance->component->getState (&stream) == Steinberg::kResultOk, "the component writes its state");
    return { stream.getData(), (size_t) stream.getSize() };
}

juce::MemoryBlock FuzzVst3Component::withPrivateSection (const juce::MemoryBlock& own, const juce::MemoryBlock& section)
{
    juce::MemoryOutputStream out;
    out << own;
    out.writeInt64 (0);
    out << section;
    out.writeInt64 ((juce::int64) section.getSize());
    out << privateMagic;
    return out.getMemoryBlock();
}

bool FuzzVst3Component::hasRefusedPrivateSection (const void* data, size_t size)
{
    const auto magicSize = std::strlen (privateMagic);
    const auto* bytes = static_cast<const char*> (data);

    if (size < magicSize + 8 || std::memcmp (bytes + size - magicSize, privateMagic, magicSize) != 0)
        return false;

    juce::uint64 sectionSize = 0;
    std::memcpy (&sectionSize, bytes + size - magicSize - 8, 8);
    sectionSize = juce::ByteOrder::swapIfBigEndian (sectionSize);

    // The section sits between the eight zero bytes and its size.
    const auto fixed = (juce::uint64) magicSize + 16;

    if (size < fixed || sectionSize > size - fixed)
        return true;

    const auto* section = bytes + size - magicSize - 8 - sectionSize;
    return sectionSize > 0 && ! juce::ValueTree::readFromData (section, (size_t) sectionSize).isValid();
}
