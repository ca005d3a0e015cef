/*
 * Tests the processor's state saving and restoring: a round trip into a new instance, that a value
 * set a moment before is in the saved bytes, the exact byte format, and truncated, random,
 * oversized, hostile and non-numeric input that must leave everything unchanged. Helpers read
 * every parameter's raw value in a fixed order and serialise trees as ValueTree binary streams, so
 * results compare both by value and byte for byte. The fixture first moves parameters and the
 * current-preset property off their defaults, so a refused load that quietly reset anything would
 * show. The last tests require every accepted state to save bytes that restore themselves exactly,
 * with size judged on what would be saved.
 */
#include "engine/core/ParameterIDs.h"
#include "engine/core/StateReader.h"
#include "engine/processor/GuipluginAudioProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
    juce::MemoryBlock stateOf (GuipluginAudioProcessor& p)
    {
        juce::MemoryBlock block;
        p.getStateInformation (block);
        return block;
    }

    // Takes the value in the parameter's own units, converts it to 0–1 and sets it as a host edit
    // would, so notifications run.
    void setRaw (GuipluginAudioProcessor& p, const char* id, float value)
    {
        auto* param = p.getValueTreeState().getParameter (id);
        param->setValueNotifyingHost (param->convertTo0to1 (value));
    }

    float raw (GuipluginAudioProcessor& p, const char* id)
    {
        return p.getValueTreeState().getRawParameterValue (id)->load();
    }

    // Order follows ParameterIDs::all, so two vectors from different processors compare element by
    // element.
    std::vector<float> allValues (GuipluginAudioProcessor& p)
    {
        std::vector<float> values;

        for (auto* id : ParameterIDs::all)
            values.push_back (raw (p, id));

        return values;
    }

    // Writes JUCE's binary ValueTree stream, the same form the format test expects from
    // getStateInformation.
    juce::MemoryBlock treeBytes (const juce::ValueTree& tree)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        tree.writeToStream (out);
        return block;
    }

    /** A processor moved away from its defaults, to see that bad input changes nothing. */
    struct StateFixture : ::testing::Test
    {
        void SetUp() override
        {
            setRaw (processor, "knob1", 120.0f);
            setRaw (processor, "knob16", 1.5f);
            setRaw (processor, "dswitcH power", 1.0f);
            setRaw (processor, "os", 2.0f);
            processor.getValueTreeState().state.setProperty (StateProperties::currentPreset, "Mine", nullptr);
            // Snapshots taken after every change, including the preset name, so they describe the
            // moved state.
            before = allValues (processor);
            beforeBytes = stateOf (processor);
        }

        // Checks both values and saved bytes: values alone would miss a change to a non-parameter
        // property such as the preset name.
        void expectUnchanged()
        {
            EXPECT_EQ (allValues (processor), before);
            EXPECT_EQ (stateOf (processor), beforeBytes);
        }

        GuipluginAudioProcessor processor;
        std::vector<float> before;
        juce::MemoryBlock beforeBytes;
    };
}

TEST (State, RoundTripIntoAFreshProcessorKeepsEveryValueAndTheProperties)
{
    GuipluginAudioProcessor a;
    // A fixed seed keeps the random parameter values the same on every run.
    juce::Random rng (42);

    for (auto* param : a.getParameters())
        param->setValueNotifyingHost (rng.nextFloat());

    a.getValueTreeState().state.setProperty (StateProperties::currentPreset, "Warm Bus", nullptr);
    a.getValueTreeState().state.setProperty (StateProperties::presetModified, true, nullptr);

    GuipluginAudioProcessor b;
    const auto bytes = stateOf (a);
    b.setStateInformation (bytes.getData(), (int) bytes.getSize());

    EXPECT_EQ (allValues (b), allValues (a));
    // Properties besides the parameters must survive the round trip too.
    EXPECT_EQ (b.getValueTreeState().state.getProperty (StateProperties::currentPreset).toString(), "Warm Bus");
    EXPECT_TRUE ((bool) b.getValueTreeState().state.getProperty (StateProperties::presetModified));
    EXPECT_EQ (b.getValueTreeState().state.getType().toString(), "Vantorv3");
}

TEST (State, SavedBytesHoldAValueChangedAMomentAgo)
{
    GuipluginAudioProcessor a;
    setRaw (a, "knob5", 7.5f);   // no timer has run since: the tree has not been flushed yet

    const auto bytes = stateOf (a);
    const auto tree = juce::ValueTree::readFromData (bytes.getData(), bytes.getSize());
    const auto param = tree.getChildWithProperty ("id", "knob5");

    ASSERT_TRUE (param.isValid());
    EXPECT_FLOAT_EQ ((float) param.getProperty ("value"), 7.5f);
}

TEST (State, BytesArePlainValueTreeStreamReplacingFormerContent)
{
    GuipluginAudioProcessor a;
    // Starting with 1000 zero bytes, the exact match below shows the saved state replaces the
    // block's content instead of being appended to it.
    juce::MemoryBlock block (1000, true);
    a.getStateInformation (block);

    const auto expected = treeBytes (a.getValueTreeState().copyState());
    EXPECT_EQ (block, expected);
    EXPECT_EQ (block.getSize(), expected.getSize());
}

TEST (State, ValidTreeOfAnotherTypeReplacesTheState)
{
    GuipluginAudioProcessor a;
    setRaw (a, "knob1", 150.0f);

    const auto bytes = treeBytes (juce::ValueTree ("Other"));
    a.setStateInformation (bytes.getData(), (int) bytes.getSize());

    EXPECT_EQ (a.getValueTreeState().state.getType().toString(), "Other");
    // The tree type also survives a later save.
    EXPECT_FLOAT_EQ (raw (a, "knob1"), 50.0f);   // no PARAM child: the parameter takes its default

    const auto after = juce::ValueTree::readFromData (stateOf (a).getData(), stateOf (a).getSize());
    EXPECT_EQ (after.getType().toString(), "Other");
}

TEST_F (StateFixture, NullOrEmptyDataChangesNothing)
{
    // Covers a null pointer, a zero size and a negative size.
    processor.setStateInformation (nullptr, 0);
    processor.setStateInformation (beforeBytes.getData(), 0);
    processor.setStateInformation (beforeBytes.getData(), -5);
    expectUnchanged();
}

TEST_F (StateFixture, EveryTruncationOfAGoodStateIsRefused)
{
    // Every prefix from 1 to size − 1 bytes goes into the same processor, so any accepted prefix
    // would already have changed what the final check sees.
    for (size_t length = 1; length < beforeBytes.getSize(); ++length)
        processor.setStateInformation (beforeBytes.getData(), (int) length);

    expectUnchanged();
}

TEST_F (StateFixture, RandomBytesAreRefused)
{
    juce::Random rng (7);

    for (int round = 0; round < 2000; ++round)
    {
        // JUCE's nextInt with a range excludes its end, so lengths run from 1 to 599 bytes.
        juce::MemoryBlock junk ((size_t) rng.nextInt ({ 1, 600 }));
        rng.fillBitsRandomly (junk.getData(), junk.getSize());
        processor.setStateInformation (junk.getData(), (int) junk.getSize());
    }

    expectUnchanged();
}

TEST_F (StateFixture, HostileStreamsAreRefusedWithoutCrashOrHugeAllocation)
{
    struct Case { const char* what; juce::MemoryBlock bytes; };
    std::vector<Case> cases;

    // Builds raw bytes by hand so the stream can hold what ValueTree itself would never write;
    // flush makes sure everything reached the block.
    auto stream = [] (auto&& write)
    {
        juce::MemoryBlock block;
        juce::MemoryOutputStream out (block, false);
        write (out);
        out.flush();
        return block;
    };

    // A tree whose child count claims two billion children.
    cases.push_back ({ "huge child count", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeCompressedInt (0); o.writeCompressedInt (0x7fffffff); }) });

    // A property holding a binary value that claims two gigabytes.
    cases.push_back ({ "huge binary property", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.writeString ("x");
          o.writeCompressedInt (0x7ffffff0); o.writeByte (8); o.writeCompressedInt (0); }) });

    // Children nested a hundred thousand deep.
    cases.push_back ({ "deeply nested trees", stream ([] (juce::OutputStream& o)
        { for (int i = 0; i < 100000; ++i) { o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (1); }
          o.writeString ("T"); o.writeCompressedInt (0); o.writeCompressedInt (0); }) });

    // Arrays nested a hundred thousand deep inside a property.
    cases.push_back ({ "deeply nested arrays", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.writeString ("x");
          for (int i = 0; i < 100000; ++i) { o.writeCompressedInt (0x7fffffff); o.writeByte (7); o.writeCompressedInt (1); } }) });

    // Negative counts and over-long compressed integers.
    cases.push_back ({ "negative property count", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeCompressedInt (-3); o.writeCompressedInt (0); }) });
    cases.push_back ({ "bad compressed int", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeByte (9); o.writeInt (1); o.writeInt (1); }) });

    // A good state followed by garbage.
    {
        auto good = beforeBytes;
        good.append ("junk", 4);
        // Non-zero bytes after a good state are refused, unlike the zero padding accepted below.
        cases.push_back ({ "trailing garbage", good });
    }

    // Over the size limit.
    cases.push_back ({ "over the size limit", juce::MemoryBlock (StateReader::maxStateBytes + 1, true) });

    // Text that is not UTF-8 (a truncated four-byte sequence, a lone continuation byte, an
    // overlong slash, a surrogate) or that holds a NUL: JUCE would read it as something else.
    for (const auto* bad : { "\xf0\xf0", "a\x80", "\xc0\xaf", "\xed\xa0\x80" })
    {
        // Each sequence is written raw and NUL-terminated in four places, making sixteen cases
        // from four sequences.
        const std::string text (bad);

        cases.push_back ({ "invalid UTF-8 in the tree type", stream ([&] (juce::OutputStream& o)
            { o.write (text.data(), text.size()); o.writeByte (0); o.writeCompressedInt (0); o.writeCompressedInt (0); }) });
        cases.push_back ({ "invalid UTF-8 in a property name", stream ([&] (juce::OutputStream& o)
            { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.write (text.data(), text.size()); o.writeByte (0);
              juce::var (1).writeToStream (o); o.writeCompressedInt (0); }) });
        cases.push_back ({ "invalid UTF-8 in a child type", stream ([&] (juce::OutputStream& o)
            { o.writeString ("Vantorv3"); o.writeCompressedInt (0); o.writeCompressedInt (1);
              o.write (text.data(), text.size()); o.writeByte (0); o.writeCompressedInt (0); o.writeCompressedInt (0); }) });
        cases.push_back ({ "invalid UTF-8 in a text value", stream ([&] (juce::OutputStream& o)
            { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.writeString ("Current_Selected_Preset");
              o.writeCompressedInt ((int) text.size() + 2); o.writeByte (5); o.write (text.data(), text.size()); o.writeByte (0);
              o.writeCompressedInt (0); }) });
    }

    // One property named twice, each time an empty binary value: JUCE never writes that, and
    // its reader compared the two with a null pointer.
    cases.push_back ({ "a property named twice", stream ([] (juce::OutputStream& o)
        { o.writeString ("T"); o.writeCompressedInt (2);
          for (int i = 0; i < 2; ++i) { o.writeString ("x"); o.writeCompressedInt (1); o.writeByte (8); }
          o.writeCompressedInt (0); }) });

    cases.push_back ({ "NUL inside a text value", stream ([] (juce::OutputStream& o)
        { o.writeString ("Vantorv3"); o.writeCompressedInt (1); o.writeString ("Current_Selected_Preset");
          o.writeCompressedInt (5); o.writeByte (5); o.write ("a\0b\0", 4); o.writeCompressedInt (0); }) });

    // All cases share one processor, and each is checked at once, so an accepted case fails on its
    // own trace.
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        processor.setStateInformation (c.bytes.getData(), (int) c.bytes.getSize());
        expectUnchanged();
    }
}

TEST_F (StateFixture, TreesWithNonFiniteOrNonNumericValuesAreRefused)
{
    // Text alone is no reason for refusal ("1.5" is accepted further down); these are refused for
    // being non-finite, not numeric, or an array.
    const juce::var bad[] =
    {
        std::numeric_limits<double>::quiet_NaN(),
        std::numeric_limits<double>::infinity(),
        -std::numeric_limits<double>::infinity(),
        juce::var ("nan"),
        juce::var ("1e999"),
        juce::var ("loud"),
        juce::var (juce::Array<juce::var> { 1, 2 }),
    };

    for (const auto& value : bad)
    {
        SCOPED_TRACE (value.toString());
        // A copy of this processor's own state, so knob7's value is the only thing wrong with it.
        auto tree = processor.getValueTreeState().copyState();
        tree.getChildWithProperty ("id", "knob7").setProperty ("value", value, nullptr);

        const auto bytes = treeBytes (tree);
        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
        expectUnchanged();
    }
}

TEST_F (StateFixture, TrailingZeroPaddingIsAccepted)
{
    GuipluginAudioProcessor fresh;
    auto padded = beforeBytes;
    // Sixteen zero bytes after the state must be read as the same state.
    padded.append (juce::MemoryBlock (16, true).getData(), 16);

    fresh.setStateInformation (padded.getData(), (int) padded.getSize());
    EXPECT_EQ (allValues (fresh), before);
}

TEST (State, EveryAcceptedStateSavesAStateThatRestoresItselfExactly)
{
    // States the processor takes although it did not write them: what it saves afterwards must
    // bring a fresh instance to exactly the same saved state.
    GuipluginAudioProcessor reference;
    // The default processor's tree is the base every edited case starts from.
    const auto ours = reference.getValueTreeState().copyState();

    auto edited = [&] (auto&& change)
    {
        // createCopy is deep, so each edit works on its own tree and ours stays intact for the
        // later cases.
        auto tree = ours.createCopy();
        change (tree);
        return treeBytes (tree);
    };

    struct Case { const char* what; juce::MemoryBlock bytes; };
    const Case cases[] =
    {
        { "our own state", treeBytes (ours) },
        { "another tree type", treeBytes (juce::ValueTree ("Other")) },
        { "non-ASCII names and texts", edited ([] (juce::ValueTree& t)
            { t.setProperty (juce::String::fromUTF8 ("Gr\xc3\xb6\xc3\x9f" "e"), juce::String::fromUTF8 ("\xf0\x9f\x8e\x9b"), nullptr);
              t.setProperty (StateProperties::currentPreset, juce::String::fromUTF8 ("Caf\xc3\xa9"), nullptr); }) },
        { "a parameter missing", edited ([] (juce::ValueTree& t) { t.removeChild (t.getChildWithProperty ("id", "knob3"), nullptr); }) },
        { "a value as text", edited ([] (juce::ValueTree& t) { t.getChildWithProperty ("id", "knob3").setProperty ("value", "1.5", nullptr); }) },
        { "a value out of range", edited ([] (juce::ValueTree& t) { t.getChildWithProperty ("id", "knob1").setProperty ("value", 1.0e9, nullptr); }) },
        { "a value below the range of a parameter at its minimum", edited ([] (juce::ValueTree& t)
            { t.getChildWithProperty ("id", "knob12").setProperty ("value", 0.0, nullptr); }) },
        { "a choice between its steps", edited ([] (juce::ValueTree& t) { t.getChildWithProperty ("id", "os").setProperty ("value", 1.5, nullptr); }) },
        { "a parameter without a value", edited ([] (juce::ValueTree& t) { t.getChildWithProperty ("id", "knob13").removeProperty ("value", nullptr); }) },
        { "a parameter twice, the second out of range", edited ([] (juce::ValueTree& t)
            { t.appendChild (t.getChildWithProperty ("id", "knob12").createCopy().setProperty ("value", 0.0, nullptr), nullptr); }) },
        { "a child of another type naming a parameter", edited ([] (juce::ValueTree& t)
            { t.appendChild (juce::ValueTree ("Other", { { "id", "knob12" }, { "value", 0.0 } }), nullptr); }) },
        { "extra children and a binary property", edited ([] (juce::ValueTree& t)
            { t.appendChild (juce::ValueTree ("Extra").setProperty ("blob", juce::MemoryBlock ("ab", 2), nullptr), nullptr); }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        GuipluginAudioProcessor first, second;

        // Loaded twice, as when a host reloads a project: by then the parameters hold the values
        // already, and nothing moves them.
        for (int load = 0; load < 2; ++load)
            first.setStateInformation (c.bytes.getData(), (int) c.bytes.getSize());

        const auto saved = stateOf (first);

        second.setStateInformation (saved.getData(), (int) saved.getSize());
        // The saved bytes must be a fixed point: a fresh instance restoring them saves exactly the
        // same bytes.
        EXPECT_EQ (stateOf (second), saved);

        // And what is saved is what the processor plays.
        for (const auto& child : juce::ValueTree::readFromData (saved.getData(), saved.getSize()))
        {
            // Children whose id is not a parameter give a null pointer and are skipped; the rest
            // must match the played value exactly.
            if (const auto* value = first.getValueTreeState().getRawParameterValue (child.getProperty ("id").toString()))
            {
                EXPECT_EQ ((float) child.getProperty ("value"), value->load()) << child.toXmlString();
            }
        }
    }
}

TEST (State, AStateThatWouldOutgrowTheLimitOnceSavedIsRefused)
{
    // A tree of another type just under the limit: saving would add the parameters' children.
    GuipluginAudioProcessor processor;
    const auto before = stateOf (processor);

    juce::ValueTree big ("Other");
    // The pad keeps the stream itself within the limit, as the assertion confirms; the parameter
    // children added on saving would push it over.
    big.setProperty ("pad", juce::MemoryBlock (StateReader::maxStateBytes - 64, true), nullptr);
    const auto bytes = treeBytes (big);
    ASSERT_LE (bytes.getSize(), StateReader::maxStateBytes);

    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    // Refused, so saving still gives the default processor's bytes.
    EXPECT_EQ (stateOf (processor), before);
}
