#pragma once

#include "tests/common/MessageThread.h"
#include "tests/common/MessageThreadObject.h"
#include "tests/editor/EditorTestAccess.h"
#include "tests/editor/TestSettings.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

/** What a host sees of the processor: parameter changes and change gestures. */
struct HostRecorder final : public juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        changes.push_back ({ index, value });
    }

    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int) override    { ++gestureBegins; }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int) override      { ++gestureEnds; }

    std::vector<std::pair<int, float>> changes;
    int gestureBegins = 0, gestureEnds = 0;
};

/** An editor alone on the desktop at the screen's top-left corner, as a host shows it, with
    mouse input injected through its window. The editor's 30 Hz timer is stopped: tests step
    it themselves. Everything touching the window runs on the message thread.
*/
class EditorWindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        onMessageThread ([this]
        {
            // The real pointer rests below any window these tests open at ratio 1 or less.
            juce::Desktop::setMousePosition ({ 1919, 1199 });
            host = makeOnMessageThread<HostRecorder>();
            processor = makeOnMessageThread<GuipluginAudioProcessor>();
            processor->addListener (host.get());
        });
    }

    void TearDown() override
    {
        onMessageThread ([this]
        {
            access.reset();
            editor.reset();
            processor->removeListener (host.get());
            processor.reset();
            host.reset();
        });
    }

    void open()
    {
        onMessageThread ([this]
        {
            editor = makeOnMessageThread<GuipluginAudioProcessorEditor> (*processor, options);
            editor->stopTimer();
            editor->setTopLeftPosition (0, 0);
            editor->addToDesktop (juce::ComponentPeer::windowIsTemporary);
            editor->setVisible (true);
            access = makeOnMessageThread<EditorTestAccess> (*editor);
        });
    }

    juce::RangedAudioParameter& parameter (const char* id)
    {
        return *processor->getValueTreeState().getParameter (id);
    }

    float plainValue (const char* id)
    {
        auto& p = parameter (id);
        return p.convertFrom0to1 (p.getValue());
    }

    void setNormalised (const char* id, float value)
    {
        parameter (id).setValueNotifyingHost (value);
    }

    /** The parameter of "knob<number>". */
    static const char* knobID (int number)
    {
        static const char* const ids[16] =
        {
            ParameterIDs::lowFreq, ParameterIDs::midFreq, ParameterIDs::highFreq, ParameterIDs::airFreq,
            ParameterIDs::lowGain, ParameterIDs::midGain, ParameterIDs::highGain, ParameterIDs::airGain,
            ParameterIDs::lowQ, ParameterIDs::midQ, ParameterIDs::highQ, ParameterIDs::lowCutFreq,
            ParameterIDs::inputGain, ParameterIDs::outputGain, ParameterIDs::mix, ParameterIDs::heat
        };

        return ids[number - 1];
    }

    //==============================================================================
    juce::Point<float> centreOf (juce::Component& c)
    {
        return editor->getLocalPoint (&c, c.getLocalBounds().getCentre()).toFloat();
    }

    juce::Point<float> designPoint (int x, int y)
    {
        const auto ratio = (float) editor->getWidth() / 1920.0f;
        return { (float) x * ratio, (float) y * ratio };
    }

    void send (juce::Point<float> position, juce::ModifierKeys buttons)
    {
        // Event times come from a clock of our own: clicks close together make a double
        // click, and the gap after each gesture keeps the next one a single click.
        clock += 40;
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position, buttons,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, clock);
    }

    void click (juce::Point<float> position, int times = 1, juce::ModifierKeys keys = {})
    {
        // Keys held come from the window system's record of them, as X would set it.
        const auto previousKeys = juce::ModifierKeys::currentModifiers;
        juce::ModifierKeys::currentModifiers = keys;
        send (position, {});

        for (int i = 0; i < times; ++i)
        {
            send (position, juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));
            send (position, {});
        }

        juce::ModifierKeys::currentModifiers = previousKeys;
        clock += 2000;
    }

    void drag (juce::Point<float> from, juce::Point<float> to)
    {
        const auto held = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
        send (from, {});
        send (from, held);

        for (int step = 1; step <= 8; ++step)
            send (from + (to - from) * ((float) step / 8.0f), held);

        send (to, {});
        clock += 2000;
    }

    /** Runs what the message thread has queued so far (such as attachment updates posted by
        a parameter change made on another thread).
    */
    void flushMessageThread()
    {
        onMessageThread ([] {});
        onMessageThread ([] {});
    }

    juce::Image snapshot()
    {
        return editor->createComponentSnapshot (editor->getLocalBounds(), true, 1.0f);
    }

    juce::PropertiesFile::Options options = testSettingsOptions();
    MessageThreadObject<HostRecorder> host;
    MessageThreadObject<GuipluginAudioProcessor> processor;
    MessageThreadObject<GuipluginAudioProcessorEditor> editor;
    MessageThreadObject<EditorTestAccess> access;
    juce::int64 clock = juce::Time::currentTimeMillis();
};
