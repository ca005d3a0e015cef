// Fuzz target: state bytes as a host hands them to the processor.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzProcessors.h"

#include "engine/core/StateReader.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > StateReader::maxStateBytes + 1)
        return 0;

    const auto accepted = StateReader::read (data, size).isValid();

    auto& processor = FuzzProcessors::main();
    const auto before = FuzzProcessors::stateOf (processor);
    processor.setStateInformation (size > 0 ? data : nullptr, (int) size);

    if (! accepted)
        FuzzEnvironment::require (FuzzProcessors::stateOf (processor) == before, "refused state bytes change nothing");

    FuzzProcessors::requireSavedStateRestoresItself();
    return 0;
}

std::vector<juce::MemoryBlock> FuzzEnvironment::seeds()
{
    GuipluginAudioProcessor processor;
    std::vector<juce::MemoryBlock> seeds { FuzzProcessors::stateOf (processor) };

    auto stream = [&] (auto&& write)
    {
        juce::MemoryOutputStream out;
        write (out);
        seeds.push_back (out.getMemoryBlock());
    };

    // Our state with a knob moved, with zero padding, and with the VST3 wrapper's private section.
    processor.getValueTreeState().getParameter ("knob1")->setValueNotifyingHost (0.75f);
    seeds.push_back (FuzzProcessors::stateOf (processor));
    stream ([&] (juce::OutputStream& o) { o << seeds.back(); o.writeRepeatedByte (0, 16); });
    stream ([&] (juce::OutputStream& o) { o << seeds[1]; o.writeInt64 (0); o.writeInt64 ((juce::int64) 1 << 40); o << "JUCEPrivateData"; });

    // Another tree type; text in names and values that is not UTF-8; counts that lie.
    stream ([] (juce::OutputStream& o) { o.writeString ("Other"); o.writeCompressedInt (0); o.writeCompressedInt (0); });
    stream ([] (juce::OutputStream& o) { o.write ("\xf0\xf0", 2); o.writeByte (0); o.writeCompressedInt (0); o.writeCompressedInt (0); });
    stream ([] (juce::OutputStream& o) { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.write ("a\x80", 2); o.writeByte (0);
                                         juce::var (juce::String::fromUTF8 ("\xc3\xa9")).writeToStream (o); o.writeCompressedInt (0); });
    stream ([] (juce::OutputStream& o) { o.writeString ("Vantorv3"); o.writeCompressedInt (0); o.writeCompressedInt (0x7fffffff); });

    // A parameter twice, the second time below its range, and one missing: the first state
    // the processor then saved did not restore itself exactly.
    {
        auto tree = processor.getValueTreeState().copyState();
        tree.appendChild (tree.getChildWithProperty ("id", "knob12").createCopy().setProperty ("value", 0.0, nullptr), nullptr);
        tree.removeChild (tree.getChildWithProperty ("id", "knob13"), nullptr);
        stream ([&] (juce::OutputStream& o) { tree.writeToStream (o); });
    }

    // One property named twice, each an empty binary value: JUCE compared the two through a
    // null pointer.
    stream ([] (juce::OutputStream& o)
    {
        o.writeString ("T"); o.writeCompressedInt (2);
        for (int i = 0; i < 2; ++i) { o.writeString ("x"); o.writeCompressedInt (1); o.writeByte (8); }
        o.writeCompressedInt (0);
    });

    // The binary XML form with an instruction before text.
    stream ([] (juce::OutputStream& o) { o.writeInt (0x21324356); o.writeInt (7); o.write ("<?p?>x", 7); });
    return seeds;
}
