#include "tests/editor/EditorActionsFixture.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
    /** The state with every switch flipped, the oversampling factor and the low frequency
        changed, and the given preset name: a restore to it moves every switch and the box.
    */
    juce::MemoryBlock flippedFrom (const juce::MemoryBlock& state, const juce::String& presetName)
    {
        auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
        tree.setProperty ("Current_Selected_Preset", presetName, nullptr);

        for (auto child : tree)
        {
            const auto id = child.getProperty ("id").toString();
            const auto value = (double) child.getProperty ("value");

            if (id.endsWith (" power"))
                child.setProperty ("value", value >= 0.5 ? 0.0 : 1.0, nullptr);
            else if (id == ParameterIDs::oversampling)
                child.setProperty ("value", value >= 2.0 ? 1.0 : 3.0, nullptr);
            else if (id == ParameterIDs::lowFreq)
                child.setProperty ("value", value >= 120.0 ? 70.0 : 150.0, nullptr);
        }

        juce::MemoryBlock flipped;
        juce::MemoryOutputStream stream (flipped, false);
        tree.writeToStream (stream);
        return flipped;
    }

    /** The same state with the switches' and the box's PARAM children first, as a host may hand
        it back: while such a restore moves the first switch, the knobs are not bound yet.
    */
    juce::MemoryBlock switchesFirst (const juce::MemoryBlock& state)
    {
        auto tree = juce::ValueTree::readFromData (state.getData(), state.getSize());
        auto reordered = tree.createCopy();
        reordered.removeAllChildren (nullptr);

        for (const auto switchesNow : { true, false })
            for (const auto& child : tree)
                if ((child.getProperty ("id").toString().startsWith ("knob")) != switchesNow)
                    reordered.appendChild (child.createCopy(), nullptr);

        juce::MemoryBlock block;
        juce::MemoryOutputStream stream (block, false);
        reordered.writeToStream (stream);
        return block;
    }

    class RestoreHistoryTest : public EditorActionsTest
    {
    protected:
        juce::MemoryBlock now()
        {
            juce::MemoryBlock block;
            processor->getStateInformation (block);
            return block;
        }

        bool existed (const juce::MemoryBlock& state) const
        {
            return std::find (states.begin(), states.end(), state) != states.end();
        }

        /** Every state the history and the slots hold is one the plug-in was in, byte for byte,
            and the history's latest capture is the present state.
        */
        void expectOnlyStatesThatExisted (const char* when)
        {
            SCOPED_TRACE (when);
            const auto& history = access->undoHistory();

            for (const auto& entry : history.getUndoStack())
                EXPECT_TRUE (existed (entry)) << "an undo entry";

            for (const auto& entry : history.getRedoStack())
                EXPECT_TRUE (existed (entry)) << "a redo entry";

            EXPECT_TRUE (history.getLastState() == now()) << "the latest capture";
            EXPECT_TRUE (existed (access->abSlots().getA())) << "slot A";

            if (access->abSlots().hasB())
            {
                EXPECT_TRUE (existed (access->abSlots().getB())) << "slot B";
            }
        }

        std::vector<juce::MemoryBlock> states;
    };
}

//==============================================================================
TEST_F (RestoreHistoryTest, RestoresThatMoveEverySwitchRecordOneWholeStateEach)
{
    onMessageThread ([this]
    {
        const auto opening = now();
        const auto hostState = switchesFirst (flippedFrom (opening, "Default"));
        const auto xmlPreset = flippedFrom (opening, "Flipped");
        const auto blobPreset = flippedFrom (opening, "Blob");

        // A second preset beside "Default", so that ">" goes to it and back; and later one in the
        // state's binary form, which a load hands to setStateInformation.
        const auto xmlTree = juce::ValueTree::readFromData (xmlPreset.getData(), xmlPreset.getSize());
        ASSERT_TRUE (folder.getChildFile ("Flipped.rcp").replaceWithText (xmlTree.createXml()->toString()));

        const auto loadBlobPreset = [&]
        {
            const auto file = folder.getChildFile ("Other").getChildFile ("Blob.rcp");
            ASSERT_TRUE (file.getParentDirectory().createDirectory());
            ASSERT_TRUE (file.replaceWithData (blobPreset.getData(), blobPreset.getSize()));
            ASSERT_TRUE (store().loadPresetFromFile (file));
        };

        states.push_back (opening);
        expectOnlyStatesThatExisted ("opening");

        const auto& history = access->undoHistory();
        const auto knob = [this] { drag (centreOf (access->knob (9)), centreOf (access->knob (9)) + juce::Point<float> (0.0f, -30.0f)); };
        // Automation moves a knob just before, so the store has a value to write into its tree
        // when anything reads the state.
        const auto restoreFromHost = [this] (const juce::MemoryBlock& state)
        {
            setNormalised (knobID (2), parameter (knobID (2)).getValue() > 0.5f ? 0.25f : 0.75f);
            processor->setStateInformation (state.getData(), (int) state.getSize());
        };

        // ">" records a step of its own before it loads.
        struct Restore { const char* what; std::function<void()> act; size_t ownSteps; };
        const Restore restores[] =
        {
            { "the host restores a project", [&] { restoreFromHost (hostState); }, 0 },
            { "and the one before", [&] { restoreFromHost (switchesFirst (opening)); }, 0 },
            { "\">\" loads the next preset", [&] { clickButton (access->presetButton (">")); }, 1 },
            { "\">\" goes back to \"Default\"", [&] { clickButton (access->presetButton (">")); }, 1 },
            { "a preset in binary form", loadBlobPreset, 0 },
            { "first B: nothing loaded yet", [&] { click (centreOf (access->abButton ('B'))); }, 0 },
            { "the host restores into slot B", [&] { restoreFromHost (switchesFirst (opening)); }, 0 },
            { "A", [&] { click (centreOf (access->abButton ('A'))); }, 0 },
            { "B", [&] { click (centreOf (access->abButton ('B'))); }, 0 },
        };

        for (const auto& restore : restores)
        {
            SCOPED_TRACE (restore.what);

            // A knob change taken back and forth first, so that redo holds something for the
            // restore to clear.
            knob();
            states.push_back (now());
            click (centreOf (access->undoButton()));
            click (centreOf (access->redoButton()));
            click (centreOf (access->undoButton()));
            ASSERT_EQ (history.getRedoStack().size(), 1u);
            expectOnlyStatesThatExisted ("after the knob's undo");

            const auto before = now();
            const auto depth = history.getUndoStack().size();
            restore.act();
            states.push_back (now());

            if (now() == before)
            {
                // Only the first "B" loads nothing.
                EXPECT_EQ (history.getUndoStack().size(), depth);
                EXPECT_EQ (history.getRedoStack().size(), 1u);
            }
            else
            {
                // Every switch and the box moved: the restore records one step, holding the
                // state before it, and redo is gone.
                EXPECT_EQ (history.getUndoStack().size(), depth + restore.ownSteps + 1);
                EXPECT_TRUE (history.getUndoStack().back() == before);
                EXPECT_TRUE (history.getRedoStack().empty());
            }

            expectOnlyStatesThatExisted ("after the restore");
        }

        // Every step back goes to a state the plug-in was in, byte for byte, many of them moving
        // every switch and the box again.
        for (int i = 0; i < 20 && history.canUndo(); ++i)
        {
            click (centreOf (access->undoButton()));
            EXPECT_TRUE (existed (now()));
            expectOnlyStatesThatExisted ("after an undo");
        }
    });
}
