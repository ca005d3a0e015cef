// Fuzz target: a component state as a host hands it to the VST3 module's setState, through JUCE's
// VST3 wrapper: the processor's own part and the wrapper's private section with the bypass.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzVst3Component.h"

#include "tests/common/AssertionsFailTests.h"

#include <juce_data_structures/juce_data_structures.h>

#include <functional>

namespace
{
    // Never deleted, like JUCE itself here: the process ends without tearing the wrapper down.
    FuzzVst3Component& component()
    {
        static auto* const c = new FuzzVst3Component();
        return *c;
    }

    FuzzVst3Component& second()
    {
        static auto* const c = new FuzzVst3Component();
        return *c;
    }

    juce::MemoryBlock streamed (const std::function<void (juce::OutputStream&)>& write)
    {
        juce::MemoryOutputStream out;
        write (out);
        return out.getMemoryBlock();
    }

    juce::MemoryBlock privateSection (bool bypassed)
    {
        juce::ValueTree section ("JUCEPrivateData");
        section.setProperty ("Bypass", bypassed, nullptr);
        return streamed ([&] (juce::OutputStream& o) { section.writeToStream (o); });
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    // JUCE's stream readers assert on corrupt data (a number no writer could have written, a
    // property without a name) before they refuse it or read it as nothing.
    const AssertionsFailTests::Expected corruptData { "juce_InputStream.cpp", "juce_ValueTree.cpp" };

    auto& c = component();
    const auto before = c.getState();
    c.setState (data, size);

    if (FuzzVst3Component::hasRefusedPrivateSection (data, size))
        FuzzEnvironment::require (c.getState() == before, "a refused private section changes neither the state nor the bypass");

    // Whatever was taken, the component's saved state restores itself, bypass included.
    const auto saved = c.getState();
    second().setState (saved.getData(), saved.getSize());
    FuzzEnvironment::require (second().getState() == saved, "every state the component saves restores itself exactly");
    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    const auto fresh = component().getState();

    // The processor's own part of it: the component writes the section after it.
    const auto sectionSize = privateSection (false).getSize();
    const juce::MemoryBlock own (fresh.getData(), fresh.getSize() - sectionSize - 16 - 15);

    const auto hostile = [&] (const std::function<void (juce::OutputStream&)>& write)
    {
        return FuzzVst3Component::withPrivateSection (own, streamed (write));
    };

    std::vector<juce::MemoryBlock> seeds
    {
        fresh,
        FuzzVst3Component::withPrivateSection (own, privateSection (true)),
        own,

        // A child in each child, 500,000 deep: one recursion per level ran out of stack.
        hostile ([] (juce::OutputStream& o)
        {
            for (int i = 0; i < 500000; ++i) { o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (1); }
        }),

        // Counts no bytes could hold: properties (an empty name read two billion times at the end),
        // children (storage reserved for them), array elements.
        hostile ([] (juce::OutputStream& o) { o.writeString ("JUCEPrivateData"); o.writeCompressedInt (0x7fffffff); }),
        hostile ([] (juce::OutputStream& o) { o.writeString ("JUCEPrivateData"); o.writeCompressedInt (0); o.writeCompressedInt (0x7fffffff); }),
        hostile ([] (juce::OutputStream& o)
        {
            o.writeString ("JUCEPrivateData"); o.writeCompressedInt (1); o.writeString ("Bypass");
            o.writeCompressedInt (6); o.writeByte (7); o.writeCompressedInt (0x7fffffff);
        }),

        // Arrays nested deep inside the bypass property, and a binary value claiming 2 GB.
        hostile ([] (juce::OutputStream& o)
        {
            o.writeString ("JUCEPrivateData"); o.writeCompressedInt (1); o.writeString ("Bypass");
            for (int i = 0; i < 100000; ++i) { o.writeCompressedInt (3); o.writeByte (7); o.writeCompressedInt (1); }
        }),
        hostile ([] (juce::OutputStream& o)
        {
            o.writeString ("JUCEPrivateData"); o.writeCompressedInt (1); o.writeString ("Bypass");
            o.writeCompressedInt (0x7ffffff0); o.writeByte (8);
        }),

        // A section that forms no tree, and one whose size runs past the state.
        hostile ([] (juce::OutputStream& o) { o.writeByte (0); }),
        streamed ([&] (juce::OutputStream& o) { o << own; o.writeInt64 (0); o.writeInt64 ((juce::int64) 1 << 40); o << "JUCEPrivateData"; }),

        // The processor's part naming one property twice, each an empty binary value: JUCE once
        // compared the two with a null pointer.
        FuzzVst3Component::withPrivateSection (streamed ([] (juce::OutputStream& o)
        {
            o.writeString ("T"); o.writeCompressedInt (2);
            for (int i = 0; i < 2; ++i) { o.writeString ("x"); o.writeCompressedInt (1); o.writeByte (8); }
            o.writeCompressedInt (0);
        }), privateSection (true)),
    };

    return seeds;
}
