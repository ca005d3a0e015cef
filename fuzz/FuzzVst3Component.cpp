#include "fuzz/FuzzVst3Component.h"

#include "fuzz/FuzzEnvironment.h"

#include <juce_data_structures/juce_data_structures.h>
#include <juce_events/juce_events.h>

// The interface declarations only (GetPluginFactory among them): the definitions come with the
// wrapper linked into this process.
#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <cstring>
#include <functional>

namespace
{
    constexpr const char* privateMagic = "JUCEPrivateData";

    /** Runs the step on JUCE's message thread and waits for it. Without a host's run loop the
        wrapper services JUCE's messages on a thread of its own, which then is the message
        thread: the processor's timers run there, so the host's calls must too.
    */
    void onMessageThread (const std::function<void()>& step)
    {
        juce::MessageManager::getInstance()->callFunctionOnMessageThread ([] (void* s) -> void*
        {
            (*static_cast<const std::function<void()>*> (s))();
            return nullptr;
        }, const_cast<std::function<void()>*> (&step));
    }
}

struct FuzzVst3Component::Instance
{
    // Kept as long as the component, as a host keeps the module's factory.
    Steinberg::IPtr<Steinberg::IPluginFactory> factory;
    Steinberg::IPtr<Steinberg::Vst::IComponent> component;
};

FuzzVst3Component::FuzzVst3Component() : instance (std::make_unique<Instance>())
{
    create();
}

void FuzzVst3Component::create()
{
    auto& factory = instance->factory;
    factory = Steinberg::IPtr<Steinberg::IPluginFactory> (GetPluginFactory(), false);
    FuzzEnvironment::require (factory != nullptr, "the wrapper hands out its factory");

    // The factory may have started the wrapper's own message thread: the component is made there.
    onMessageThread ([&]
    {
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
    });
}

FuzzVst3Component::~FuzzVst3Component()
{
    onMessageThread ([this] { instance->component->terminate(); });
}

void FuzzVst3Component::setState (const void* data, size_t size)
{
    onMessageThread ([&]
    {
        Steinberg::MemoryStream stream (const_cast<void*> (data), (Steinberg::TSize) size);
        instance->component->setState (&stream);
    });
}

juce::MemoryBlock FuzzVst3Component::getState()
{
    juce::MemoryBlock state;

    onMessageThread ([&]
    {
        Steinberg::MemoryStream stream;
        FuzzEnvironment::require (instance->component->getState (&stream) == Steinberg::kResultOk, "the component writes its state");
        state.replaceAll (stream.getData(), (size_t) stream.getSize());
    });

    return state;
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
