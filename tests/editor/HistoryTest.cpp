/*
 * Drives the editor's knobs, switches, oversampling box, undo and redo buttons and A/B buttons by
 * scripted steps, and after each step checks the processor's state, both history stacks, the
 * buttons' enabled states, the two slots and which slot button is lit. States are compared as maps
 * of text values read from snapshots and are named in the script: the first step whose shows
 * column uses a name records the state under it, and every later use of that name in any column
 * must match it. Two names may never stand for equal states, so the names also prove when a step
 * changed nothing.
 */
#include "tests/editor/EditorWindowFixture.h"

#include <map>
#include <string>

namespace
{
    /** What a script step does, always through the window as a user would. */
    enum class Act
    {
        open,                   // a fresh editor on the processor as it is
        openWithEverySwitchOn,  // a fresh editor after all eight switches with an action are on
        drag,                   // drag knob <arg> upwards
        drags,                  // <arg> drags in a row, up and down in turn
        clickSwitch,            // click the switch of parameter <id>
        chooseOversampling,     // pick item <arg> in the oversampling box
        clickUndo, clickRedo, clickA, clickB
    };

    /** One step and what must hold after it. States are named: a name seen for the first time
        under `shows` names the state the plug-in now holds; later the same name must match it.
        nullptr means "no check" for `shows`, the stack tops and `slotA`, and "empty" for `slotB`.
    */
    struct Step
    {
        const char* what;
        Act act;
        int arg;
        const char* id;
        const char* shows;
        // Exact stack sizes; zero also means the matching button must be disabled.
        size_t undoCount;
        const char* undoTop;
        size_t redoCount;
        const char* redoTop;
        const char* slotA;
        const char* slotB;
        // 'A' or 'B'; that slot's button must be the lighter one, and slot A must report active
        // exactly when this is 'A'.
        char activeSlot;
    };

    /** Parameter values and preset properties of a snapshot, as text so that equality is exact. */
    using Values = std::map<juce::String, juce::String>;

    // Decodes a snapshot written as a binary ValueTree: the tree's own properties, then each
    // child's id mapped to its value. A child whose id repeats, or equals a property name,
    // overwrites the earlier entry.
    Values valuesOf (const juce::MemoryBlock& block)
    {
        Values values;
        const auto tree = juce::ValueTree::readFromData (block.getData(), block.getSize());

        for (int i = 0; i < tree.getNumProperties(); ++i)
            values[tree.getPropertyName (i).toString()] = tree.getProperty (tree.getPropertyName (i)).toString();

        for (const auto& child : tree)
            values[child.getProperty ("id").toString()] = child.getProperty ("value").toString();

        return values;
    }

    class HistoryTest : public EditorWindowFixture
    {
    protected:
        // Steps run in order with one set of names, so a name bound in one step constrains every
        // later step of the script. Open steps rebuild the editor themselves; every other act runs
        // on the message thread, and the check always follows it there.
        void run (const std::vector<Step>& script)
        {
            for (const auto& step : script)
            {
                SCOPED_TRACE (step.what);

                if (step.act == Act::open || step.act == Act::openWithEverySwitchOn)
                    reopen (step.act == Act::openWithEverySwitchOn);
                else
                    onMessageThread ([&] { perform (step); });

                onMessageThread ([&] { check (step); });
            }
        }

    private:
        // The switches are set while no editor is alive, then a new editor opens on them.
        void reopen (bool everySwitchOn)
        {
            onMessageThread ([&]
            {
                access.reset();
                editor.reset();

                // Power is left as it is.
                if (everySwitchOn)
                    for (const auto* id : { ParameterIDs::driveType, ParameterIDs::prePost, ParameterIDs::driveOn, ParameterIDs::lowOn,
                                            ParameterIDs::midOn, ParameterIDs::highOn, ParameterIDs::airOn, ParameterIDs::lowCutOn })
                        setNormalised (id, 1.0f);
            });

            open();
        }

        void perform (const Step& step)
        {
            switch (step.act)
            {
                case Act::drag:
                {
                    auto& knob = access->knob (step.arg);
                    drag (centreOf (knob), centreOf (knob) + juce::Point<float> (0.0f, -40.0f));
                    break;
                }
                case Act::drags:
                    // Always knob 9, alternating 30 pixels up and 20 down: twenty drags make ten
                    // of each, a net 100 pixels upward, as separate gestures.
                    for (int i = 0; i < step.arg; ++i)
                    {
                        auto& knob = access->knob (9);
                        drag (centreOf (knob), centreOf (knob) + juce::Point<float> (0.0f, i % 2 == 0 ? -30.0f : 20.0f));
                    }
                    break;
                case Act::clickSwitch:          click (centreOf (access->switchFor (step.id))); break;
                // Selecting by item id with a synchronous notification runs the box's change
                // handling before check reads the state.
                case Act::chooseOversampling:   access->oversamplingBox().setSelectedId (step.arg, juce::sendNotificationSync); break;
                case Act::clickUndo:            click (centreOf (access->undoButton())); break;
                case Act::clickRedo:            click (centreOf (access->redoButton())); break;
                case Act::clickA:               click (centreOf (access->abButton ('A'))); break;
                case Act::clickB:               click (centreOf (access->abButton ('B'))); break;
                // Open steps are handled in run and never reach here.
                case Act::open:
                case Act::openWithEverySwitchOn: break;
            }
        }

        void check (const Step& step)
        {
            juce::MemoryBlock now;
            // The state comes from the processor, not from the editor's controls, so the check
            // sees what was really changed.
            processor->getStateInformation (now);
            // Only this call may bind a new name; stack tops and slots must reuse names already
            // seen.
            expectNamed (step.shows, valuesOf (now), "the plug-in's state", true);

            const auto& history = access->undoHistory();
            EXPECT_EQ (history.getUndoStack().size(), step.undoCount);
            EXPECT_EQ (history.getRedoStack().size(), step.redoCount);
            // A disabled button is why a click on it in the script changes nothing.
            EXPECT_EQ (access->undoButton().isEnabled(), step.undoCount > 0);
            EXPECT_EQ (access->redoButton().isEnabled(), step.redoCount > 0);

            // The newest entry is the back of each stack; an empty stack has no top to check,
            // whatever the row says.
            if (! history.getUndoStack().empty())
                expectNamed (step.undoTop, valuesOf (history.getUndoStack().back()), "the newest undo entry", false);

            if (! history.getRedoStack().empty())
                expectNamed (step.redoTop, valuesOf (history.getRedoStack().back()), "the newest redo entry", false);

            const auto& slots = access->abSlots();
            // Slot A must exist from the moment the editor opens; only B can be empty.
            EXPECT_TRUE (slots.hasA());
            expectNamed (step.slotA, valuesOf (slots.getA()), "slot A", false);
            EXPECT_EQ (slots.hasB(), step.slotB != nullptr);

            if (slots.hasB())
                expectNamed (step.slotB, valuesOf (slots.getB()), "slot B", false);

            // The active slot's button is the lighter one.
            EXPECT_EQ (slots.isAActive(), step.activeSlot == 'A');
            // Colours are compared as ARGB words, so both greys must match exactly, alpha
            // included.
            const auto colourOf = [this] (char slot) { return access->abButton (slot).findColour (juce::TextButton::buttonColourId).getARGB(); };
            EXPECT_EQ (colourOf (step.activeSlot), 0xff4a4a4au);
            EXPECT_EQ (colourOf (step.activeSlot == 'A' ? 'B' : 'A'), 0xff2a2a2au);
        }

        // Binds or checks one name. A known name must equal the given values; an unknown one is
        // allowed only where mayName is set, and is refused if its values equal those of any other
        // name, so two names never mean the same state. A failed ASSERT_TRUE ends only this call,
        // not the test.
        void expectNamed (const char* name, const Values& values, const char* what, bool mayName)
        {
            if (name == nullptr)
                return;

            const auto known = named.find (name);

            if (known != named.end())
            {
                EXPECT_TRUE (known->second == values) << what << " is not " << name;
                return;
            }

            ASSERT_TRUE (mayName) << name << " is named before it is seen";

            for (const auto& [other, otherValues] : named)
                EXPECT_FALSE (otherValues == values) << name << " is the same as " << other;

            named[name] = values;
        }

        // Filled as the script runs; each test gets a fresh fixture and so a fresh map.
        std::map<std::string, Values> named;
    };

    // Both are nullptr; the two names only make the script columns readable, meaning an empty slot
    // B or no check, by column.
    constexpr const char* empty = nullptr;
    constexpr const char* any = nullptr;
}

//==============================================================================
TEST_F (HistoryTest, UndoAndRedoStepThroughSnapshots)
{
    // At the defaults three switches are off; each, and the oversampling box, stores the opening
    // state O once while the editor is built.
    run ({
        //  what                                         act                          arg id                        shows undo top  redo top   A    B      active
        { "opening: four entries, all the opening state", Act::open,                  0, nullptr,                   "O",  4,  "O",  0, any,   "O", empty, 'A' },
        { "first drag stores O",                         Act::drag,                   1, nullptr,                   "S1", 5,  "O",  0, any,   "O", empty, 'A' },
        { "second drag stores O again",                  Act::drag,                   2, nullptr,                   "S2", 6,  "O",  0, any,   "O", empty, 'A' },
        { "one undo takes both drags back",              Act::clickUndo,              0, nullptr,                   "O",  5,  "O",  1, "S2",  "O", empty, 'A' },
        { "redo brings both back",                       Act::clickRedo,              0, nullptr,                   "S2", 6,  "O",  0, any,   "O", empty, 'A' },
        { "switch on stores the redo's capture",         Act::clickSwitch,            0, ParameterIDs::lowCutOn,    "S3", 7,  "S2", 0, any,   "O", empty, 'A' },
        { "undo: the switch going off stores S3, "
          "clearing redo",                               Act::clickUndo,              0, nullptr,                   "S2", 7,  "S3", 0, any,   "O", empty, 'A' },
        { "redo is disabled: a click does nothing",      Act::clickRedo,              0, nullptr,                   "S2", 7,  "S3", 0, any,   "O", empty, 'A' },
        { "second undo returns to S3",                   Act::clickUndo,              0, nullptr,                   "S3", 7,  "S2", 0, any,   "O", empty, 'A' },
        { "drag",                                        Act::drag,                   3, nullptr,                   "S4", 8,  "S3", 0, any,   "O", empty, 'A' },
        { "undo without a switch keeps redo",            Act::clickUndo,              0, nullptr,                   "S3", 7,  "S2", 1, "S4",  "O", empty, 'A' },
        { "a drag after undo ends redo",                 Act::drag,                   4, nullptr,                   "S5", 8,  "S3", 0, any,   "O", empty, 'A' },
        { "oversampling 4x stores the drag's capture",   Act::chooseOversampling,     3, nullptr,                   "S6", 9,  "S3", 0, any,   "O", empty, 'A' },
        { "undo: the box going back stores S6",          Act::clickUndo,              0, nullptr,                   "S3", 9,  "S6", 0, any,   "O", empty, 'A' },
        { "twenty drags keep fifteen entries",           Act::drags,                 20, nullptr,                   any,  15, any,  0, any,   "O", empty, 'A' },
        { "opening with every switch on: the box's "
          "one entry",                                   Act::openWithEverySwitchOn,  0, nullptr,                   "P",  1,  "P",  0, any,   "P", empty, 'A' },
        { "undo changes nothing, enables redo",          Act::clickUndo,              0, nullptr,                   "P",  0,  any,  1, "P",   "P", empty, 'A' },
        { "undo is disabled: a click does nothing",      Act::clickUndo,              0, nullptr,                   "P",  0,  any,  1, "P",   "P", empty, 'A' },
    });
}

// Worked case from the table: in B the low switch is turned off (X3, 7 entries); clicking A loads
// X1 with that switch on, and the switch moving stores X3 as an eighth entry, while a slot change
// that only moves knobs adds none.
TEST_F (HistoryTest, ABSlotsKeepTheirSettingsAndTheHistoryKeepsItsOwn)
{
    // B stays empty until its first click, which keeps the shown state in A and loads nothing;
    // from then on each slot click keeps the shown state in the slot being left and loads the
    // other.
    run ({
        //  what                                         act                          arg id                        shows undo top  redo top   A     B     active
        { "opening: A holds the opening state",          Act::open,                   0, nullptr,                   "O",  4,  "O",  0, any,   "O",  empty, 'A' },
        { "A while A is active does nothing",            Act::clickA,                 0, nullptr,                   "O",  4,  "O",  0, any,   "O",  empty, 'A' },
        { "a change made in A",                          Act::drag,                   1, nullptr,                   "X1", 5,  "O",  0, any,   "O",  empty, 'A' },
        { "A again: not even a capture",                 Act::clickA,                 0, nullptr,                   "X1", 5,  "O",  0, any,   "O",  empty, 'A' },
        { "first B: A keeps X1, nothing is loaded",      Act::clickB,                 0, nullptr,                   "X1", 5,  "O",  0, any,   "X1", empty, 'B' },
        { "a change made in B",                          Act::drag,                   2, nullptr,                   "X2", 6,  "O",  0, any,   "X1", empty, 'B' },
        { "A: B keeps X2, A comes back, knobs only: "
          "no undo entry",                               Act::clickA,                 0, nullptr,                   "X1", 6,  "O",  0, any,   "X1", "X2",  'A' },
        { "B again",                                     Act::clickB,                 0, nullptr,                   "X2", 6,  "O",  0, any,   "X1", "X2",  'B' },
        { "a switch turned off in B",                    Act::clickSwitch,            0, ParameterIDs::lowOn,       "X3", 7,  "X1", 0, any,   "X1", "X2",  'B' },
        { "A: the switch comes back on and stores X3",   Act::clickA,                 0, nullptr,                   "X1", 8,  "X3", 0, any,   "X1", "X3",  'A' },
        { "undo leaves both slots alone",                Act::clickUndo,              0, nullptr,                   "X3", 8,  "X1", 0, any,   "X1", "X3",  'A' },
        { "B holds what is shown: no switch moves",      Act::clickB,                 0, nullptr,                   "X3", 8,  "X1", 0, any,   "X3", "X3",  'B' },
        { "a knob change in B",                          Act::drag,                   5, nullptr,                   "X4", 9,  "X3", 0, any,   "X3", "X3",  'B' },
        { "undo, slots untouched",                       Act::clickUndo,              0, nullptr,                   "X3", 8,  "X1", 1, "X4",  "X3", "X3",  'B' },
        { "redo, slots untouched",                       Act::clickRedo,              0, nullptr,                   "X4", 9,  "X3", 0, any,   "X3", "X3",  'B' },
        { "A: B keeps X4",                               Act::clickA,                 0, nullptr,                   "X3", 9,  "X3", 0, any,   "X3", "X4",  'A' },
    });
}
