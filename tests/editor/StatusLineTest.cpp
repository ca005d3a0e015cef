#include "tests/common/TestPictures.h"
#include "tests/editor/EditorWindowFixture.h"

#include "editor/StatusLineText.h"

#include <limits>

namespace
{
    using StatusLineTest = EditorWindowFixture;

    /** Each control with help, in the order the editor registers their listeners. */
    std::vector<std::pair<juce::Component*, const char*>> expectedHelp (EditorTestAccess& a)
    {
        const char* const knobTexts[16] =
        {
            "LOW FREQ: Low band center frequency", "MID FREQ: Mid band center frequency",
            "HIGH FREQ: High band center frequency", "AIR FREQ: Air band shelf frequency",
            "LOW GAIN: Low band gain", "MID GAIN: Mid band gain", "HIGH GAIN: High band gain", "AIR GAIN: Air band gain",
            "LOW Q: Low band bandwidth", "MID Q: Mid band bandwidth", "HIGH Q: High band bandwidth",
            "LOW CUT: High-pass filter frequency", "INPUT: Input gain trim", "OUTPUT: Output gain trim",
            "MIX: Dry/wet blend", "DRIVE: Tube saturation amount"
        };

        std::vector<std::pair<juce::Component*, const char*>> help;

        for (int n = 1; n <= 16; ++n)
            help.emplace_back (&a.knob (n), knobTexts[n - 1]);

        const std::pair<juce::Component*, const char*> others[] =
        {
            { &a.switchFor (ParameterIDs::driveType), "DRIVE TYPE: Toggle drive harmonic mode" },
            { &a.switchFor (ParameterIDs::prePost), "PRE/POST: Toggle EQ pre/post drive" },
            { &a.switchFor (ParameterIDs::power), "POWER: Main power on/off" },
            { &a.switchFor (ParameterIDs::driveOn), "DRIVE ON/OFF: Toggle drive section" },
            { &a.switchFor (ParameterIDs::lowOn), "LOW ON/OFF: Toggle low band" },
            { &a.switchFor (ParameterIDs::midOn), "MID ON/OFF: Toggle mid band" },
            { &a.switchFor (ParameterIDs::highOn), "HIGH ON/OFF: Toggle high band" },
            { &a.switchFor (ParameterIDs::airOn), "AIR ON/OFF: Toggle air band" },
            { &a.switchFor (ParameterIDs::lowCutOn), "LOW CUT ON/OFF: Toggle low cut filter" },
            { &a.bypassButton(), "BYPASS: Toggle plugin bypass on/off" },
            { &a.oversamplingBox(), "OVX: Oversampling multiplier (1x / 2x / 4x / 8x)" },
            { &a.undoButton(), "UNDO: Revert last parameter change" },
            { &a.redoButton(), "REDO: Restore last undone change" },
            { &a.heartButton(), "FAVORITE: Toggle favorite for current preset" },
            { &a.presetButton ("<"), "PREV: Load previous preset" },
            { &a.presetButton (">"), "NEXT: Load next preset" },
            { &a.presetButton ("+"), "SAVE: Save current settings as preset" },
            { &a.presetButton (juce::String (juce::CharPointer_UTF8 ("\xe2\x88\x92"))), "DELETE: Delete current preset" },
            { &a.abButton ('A'), "A/B COMPARE: Switch to state A" },
            { &a.abButton ('B'), "A/B COMPARE: Switch to state B" },
            { &a.logoButton(), "Click for About and Plugin Info" },
        };

        help.insert (help.end(), std::begin (others), std::end (others));
        return help;
    }

    /** A point on the control itself, nearest its centre, where none of its children takes the
        mouse (the oversampling box's text is its own child label).
    */
    juce::Point<int> spotOnItself (juce::Component& control)
    {
        const auto centre = control.getLocalBounds().getCentre();
        auto best = centre;
        auto bestDistance = std::numeric_limits<int>::max();

        for (int y = 0; y < control.getHeight(); y += 2)
        {
            for (int x = 0; x < control.getWidth(); x += 2)
            {
                const auto distance = juce::Point<int> (x, y).getDistanceSquaredFrom (centre);

                if (distance < bestDistance && control.getComponentAt (x, y) == &control)
                {
                    best = { x, y };
                    bestDistance = distance;
                }
            }
        }

        return best;
    }

    void setOversampling (GuipluginAudioProcessor& p, int index)
    {
        auto& os = *p.getValueTreeState().getParameter (ParameterIDs::oversampling);
        os.setValueNotifyingHost (os.convertTo0to1 ((float) index));
    }
}

//==============================================================================
TEST (StatusLineText, RatesAndFactorsAsShown)
{
    const std::pair<double, const char*> rates[] =
    {
        { 0.0, "44.1k" }, { 22050.0, "44.1k" }, { 44100.0, "44.1k" }, { 44100.5, "48k" }, { 48000.0, "48k" },
        { 50000.0, "88.2k" }, { 88200.0, "88.2k" }, { 96000.0, "96k" }, { 100000.0, "176.4k" },
        { 176400.0, "176.4k" }, { 192000.0, "192k" }, { 384000.0, "192k" },
    };

    for (auto [rate, text] : rates)
        EXPECT_EQ (StatusLineText::sampleRate (rate), text) << rate;

    // The raw value rounds to the nearest index, halves to even.
    const std::pair<float, const char*> factors[] =
    {
        { 0.0f, "OFF" }, { 0.5f, "OFF" }, { 0.51f, "2x" }, { 1.0f, "2x" }, { 1.5f, "4x" }, { 2.0f, "4x" },
        { 2.5f, "4x" }, { 2.51f, "8x" }, { 3.0f, "8x" }, { -0.5f, "OFF" }, { -1.0f, "8x" }, { 7.0f, "8x" },
    };

    for (auto [raw, text] : factors)
        EXPECT_EQ (StatusLineText::oversampling (raw), text) << raw;

    EXPECT_EQ (StatusLineText::idle (48000.0, 1.0f), "SR: 48k | Oversampling: 2x");
}

TEST_F (StatusLineTest, EachControlShowsItsHelpAndLeavingShowsTheIdleText)
{
    open();

    onMessageThread ([this]
    {
        const auto help = expectedHelp (*access);
        const auto registered = access->helpListeners();
        auto& status = access->statusLabel();

        // Exactly these 37 controls carry help, in this order; the others have none.
        ASSERT_EQ (registered.size(), help.size());

        for (size_t i = 0; i < help.size(); ++i)
        {
            EXPECT_EQ (registered[i].first, help[i].first) << i;
            EXPECT_EQ (registered[i].second, help[i].second) << i;
        }

        // The line opens with the idle text of the unprepared processor.
        EXPECT_EQ (status.getText(), "SR: 44.1k | Oversampling: OFF");

        const auto background = designPoint (60, 700);

        for (const auto& [control, text] : help)
        {
            send (background, {});
            send (editor->getLocalPoint (control, spotOnItself (*control)).toFloat(), {});
            EXPECT_EQ (status.getText(), juce::String (text));

            send (background, {});
            EXPECT_EQ (status.getText(), "SR: 44.1k | Oversampling: OFF") << text;
        }

        // A listener hears its own control, not the control's children: over the oversampling
        // box's text (its child label) the line stays as it was.
        auto& box = access->oversamplingBox();
        ASSERT_NE (box.getComponentAt (box.getLocalBounds().getCentre()), &box);
        send (centreOf (box), {});
        EXPECT_EQ (status.getText(), "SR: 44.1k | Oversampling: OFF");

        // Straight from one knob onto the next: the next one's text.
        send (centreOf (access->knob (1)), {});
        send (centreOf (access->knob (2)), {});
        EXPECT_EQ (status.getText(), "MID FREQ: Mid band center frequency");
        saveTestPicture (snapshot().getClippedImage ({ 0, editor->getHeight() - 40, editor->getWidth(), 40 }), "status-line-help", 2);

        // The line's look: 14 px, white at 0.7, left-aligned, and clicks go through it.
        EXPECT_FLOAT_EQ (status.getFont().getHeight(), 14.0f);
        EXPECT_EQ (status.findColour (juce::Label::textColourId), juce::Colours::white.withAlpha (0.7f));
        EXPECT_EQ (status.getJustificationType(), juce::Justification::centredLeft);
        bool clicksSelf = true, clicksChildren = true;
        status.getInterceptsMouseClicks (clicksSelf, clicksChildren);
        EXPECT_FALSE (clicksSelf);
        EXPECT_FALSE (clicksChildren);

        // The framework's tooltip window serves the whole desktop in its own look.
        EXPECT_EQ (access->tooltipWindow().getParentComponent(), nullptr);
        EXPECT_EQ (&access->tooltipWindow().getLookAndFeel(), &access->tooltipLook());
    });
}

TEST_F (StatusLineTest, IdleTextShowsRateAndFactorOfTheLastExit)
{
    open();

    const std::pair<double, const char*> rates[] = { { 44100.0, "44.1k" }, { 48000.0, "48k" }, { 96000.0, "96k" }, { 192000.0, "192k" } };
    const char* const factors[] = { "OFF", "2x", "4x", "8x" };

    for (auto [rate, rateText] : rates)
    {
        for (int index = 0; index < 4; ++index)
        {
            onMessageThread ([&, rate = rate, rateText = rateText]
            {
                processor->setRateAndBufferSizeDetails (rate, 512);
                setOversampling (*processor, index);

                send (centreOf (access->knob (3)), {});
                send (designPoint (60, 700), {});

                const auto expected = juce::String ("SR: ") + rateText + " | Oversampling: " + factors[index];
                EXPECT_EQ (access->statusLabel().getText(), expected);

                // Automation away from every control: the line keeps the factor it showed.
                setOversampling (*processor, (index + 1) % 4);
                EXPECT_EQ (access->statusLabel().getText(), expected);
            });
        }
    }
}

TEST_F (StatusLineTest, HelpSwitchFreezesTheLineAndIsRemembered)
{
    open();

    onMessageThread ([this]
    {
        auto& status = access->statusLabel();
        auto& knob = access->knob (2);
        const auto background = designPoint (60, 700);
        const juce::String idle = "SR: 44.1k | Oversampling: OFF";

        send (centreOf (knob), {});
        EXPECT_EQ (status.getText(), "MID FREQ: Mid band center frequency");

        // Off: the line empties at once, the choice is on disk, and hovering changes nothing.
        click (centreOf (access->tooltipsButton()));
        EXPECT_FALSE (access->tooltipsButton().getToggleState());
        EXPECT_EQ (status.getText(), "");
        EXPECT_EQ (storedValue (options, "tooltipsEnabled"), "0");

        send (centreOf (knob), {});
        EXPECT_EQ (status.getText(), "");
        send (background, {});
        EXPECT_EQ (status.getText(), "");

        // On again: nothing shows until the mouse next enters or leaves a control.
        click (centreOf (access->tooltipsButton()));
        EXPECT_TRUE (access->tooltipsButton().getToggleState());
        EXPECT_EQ (status.getText(), "");
        EXPECT_EQ (storedValue (options, "tooltipsEnabled"), "1");

        send (centreOf (knob), {});
        EXPECT_EQ (status.getText(), "MID FREQ: Mid band center frequency");
        send (background, {});
        EXPECT_EQ (status.getText(), idle);

        click (centreOf (access->tooltipsButton()));
        access.reset();
        editor.reset();
    });

    // The next editor opens with the help off: an empty line that hovering leaves empty.
    open();

    onMessageThread ([this]
    {
        EXPECT_FALSE (access->tooltipsButton().getToggleState());
        EXPECT_EQ (access->statusLabel().getText(), "");
        send (centreOf (access->knob (1)), {});
        send (designPoint (60, 700), {});
        EXPECT_EQ (access->statusLabel().getText(), "");

        // The other tests of this run share the file.
        click (centreOf (access->tooltipsButton()));
        EXPECT_EQ (storedValue (options, "tooltipsEnabled"), "1");
    });
}

TEST_F (StatusLineTest, ClosingWithTheMouseOverAControlIsSafe)
{
    // A listener gone before its control is off that control: the next hover reaches only the
    // control's own listener.
    open();

    onMessageThread ([this]
    {
        auto& knob = access->knob (4);
        auto gone = std::make_unique<GuipluginAudioProcessorEditor::TooltipMouseListener> (*editor, knob, "gone");
        gone.reset();

        send (centreOf (knob), {});
        EXPECT_EQ (access->statusLabel().getText(), "AIR FREQ: Air band shelf frequency");
    });

    // Closed while the mouse rests on a control, and while it is pressed on one.
    for (const bool pressed : { false, true })
    {
        open();

        onMessageThread ([&]
        {
            auto& control = pressed ? static_cast<juce::Component&> (access->switchFor (ParameterIDs::lowOn))
                                    : static_cast<juce::Component&> (access->knob (7));
            send (centreOf (control), {});

            if (pressed)
                send (centreOf (control), juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier));

            EXPECT_NE (access->statusLabel().getText(), "");
            access.reset();
            editor.reset();
        });

        // The mouse's pending exit and moves now find no window and no listener.
        flushMessageThread();
        onMessageThread ([] { juce::Desktop::getInstance().getMainMouseSource().triggerFakeMove(); });
        flushMessageThread();

        onMessageThread ([] { EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), 0); });
    }
}
