#pragma once

// The VST3 interface declarations, as JUCE ships them. The interface IDs themselves are defined
// once in JUCE's VST3 hosting code, which the tool links.
#include <juce_audio_processors/juce_audio_processors.h>

#define JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY 1
#include <juce_audio_processors/format_types/juce_VST3Headers.h>
#undef JUCE_VST3HEADERS_INCLUDE_HEADERS_ONLY

#include <pluginterfaces/base/smartpointer.h>

#include <atomic>

/** Reference counting for the host's own COM objects: they delete themselves on the last release,
    so a plug-in that keeps a reference a little longer than the host never sees a dead object.
*/
template <typename Owner>
class RefCounted
{
public:
    Steinberg::uint32 addReference() noexcept    { return ++count; }

    Steinberg::uint32 releaseReference() noexcept
    {
        const auto left = --count;

        if (left == 0)
            delete static_cast<Owner*> (this);

        return left;
    }

protected:
    RefCounted() = default;
    ~RefCounted() = default;

private:
    std::atomic<Steinberg::uint32> count { 1 };
};

/** Hands out the interface I of object when iid asks for it (or for FUnknown). */
template <typename I, typename Object>
bool offerInterface (Object* object, const Steinberg::TUID iid, void** result)
{
    if (Steinberg::FUnknownPrivate::iidEqual (iid, I::iid) || Steinberg::FUnknownPrivate::iidEqual (iid, Steinberg::FUnknown::iid))
    {
        object->addRef();
        *result = static_cast<I*> (object);
        return true;
    }

    return false;
}
