// The latency a host reads follows the oversampling factor through the editor's own ways of
// moving it, the box, undo and redo, and A/B, and through a host restoring its project on a
// thread of its own: after each, it is the delay the audio has.

#include "tests/editor/EditorWindowFixture.h"
#include "tests/engine/DelayProbe.h"

namespace
{
    class LatencyThroughEditorTest : public EditorWindowFixture
    {
    protected:
        void SetUp() override
        {
            EditorWindowFixture::SetUp();

            onMessageThread ([this]
            {
                notices = makeOnMessageThread<DelayProbe::LatencyNotices>();
                processor->addListener (notices.get());
                processor->setRateAndBufferSizeDetails (48000.0, 256);
                processor->prepareToPlay (48000.0, 256);
            });
        }

        void TearDown() override
        {
            onMessageThread ([this]
            {
                processor->removeListener (notices.get());
                notices.reset();
            });
            EditorWindowFixture::TearDown();
        }

        /** What the host reads now, and how late the audio leaves, played on this thread as a
            host's audio thread would while the message thread is idle.
        */
        void expectLatency (int expected)
        {
            EXPECT_EQ (onMessageThread ([this] { return processor->getLatencySamples(); }), expected);
            EXPECT_EQ (DelayProbe::measure (*processor, 2), expected);
        }

        MessageThreadObject<DelayProbe::LatencyNotices> notices;
    };

    enum class Act { chooseOversampling, clickUndo, clickRedo, clickA, clickB };

    struct Step
    {
        const char* what;
        Act act;
        int boxId;
        int latency;
        bool told;   // the host is told of a new latency
    };
}

TEST_F (LatencyThroughEditorTest, UndoRedoAndABBringTheFactorsLatencyWithThem)
{
    open();
    expectLatency (0);

    const Step script[] =
    {
        { "the box to 2x",                     Act::chooseOversampling, 2, 4, true },
        { "undo: off again",                   Act::clickUndo,          0, 0, true },
        { "the box to 8x",                     Act::chooseOversampling, 4, 6, true },
        { "the box to 4x: the same latency",   Act::chooseOversampling, 3, 6, false },
        { "undo: 8x, the same latency",        Act::clickUndo,          0, 6, false },
        { "B holds what is shown",             Act::clickB,             0, 6, false },
        { "the box off in B",                  Act::chooseOversampling, 1, 0, true },
        { "A: 8x",                             Act::clickA,             0, 6, true },
        { "B: off",                            Act::clickB,             0, 0, true },
        { "undo: back across the A/B switch",  Act::clickUndo,          0, 6, true },
    };

    for (const auto& step : script)
    {
        SCOPED_TRACE (step.what);
        const auto before = notices->count.load();

        onMessageThread ([&]
        {
            switch (step.act)
            {
                case Act::chooseOversampling:  access->oversamplingBox().setSelectedId (step.boxId, juce::sendNotificationSync); break;
                case Act::clickUndo:           click (centreOf (access->undoButton())); break;
                case Act::clickRedo:           click (centreOf (access->redoButton())); break;
                case Act::clickA:              click (centreOf (access->abButton ('A'))); break;
                case Act::clickB:              click (centreOf (access->abButton ('B'))); break;
            }
        });

        EXPECT_EQ (notices->count.load() - before, step.told ? 1 : 0);
        expectLatency (step.latency);
    }
}

TEST_F (LatencyThroughEditorTest, AHostRestoringOnAThreadOfItsOwnIsToldFromTheMessageThread)
{
    // The state of a project saved with 2x, restored by the host on this thread, which is not
    // the message thread; the reporter's timer reports it there (stepped here, though it may
    // have ticked already).
    const auto state = onMessageThread ([]
    {
        GuipluginAudioProcessor saved;
        auto* os = saved.getValueTreeState().getParameter ("os");
        os->setValueNotifyingHost (os->convertTo0to1 (1.0f));
        juce::MemoryBlock block;
        saved.getStateInformation (block);
        return block;
    });

    processor->setStateInformation (state.getData(), (int) state.getSize());
    onMessageThread ([this] { processor->getLatencyReporter().getTimer().timerCallback(); });

    EXPECT_EQ (notices->count.load(), 1);
    expectLatency (4);
}
