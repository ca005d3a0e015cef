/*
 * Checks, through an editor opened by the shared fixture, that each of the sixteen knobs and nine
 * switches, the tooltip window and the bypass button is built, named, skinned and bound as the
 * tables here say, and that two painted texts land where expected. A knob is judged by building a
 * reference slider of the expected kind and comparing snapshots of the two pixel by pixel. A text
 * is judged by repainting the expected picture by hand and diffing a small area of it. All
 * component work runs inside onMessageThread, after open().
 */
#include "controls/CustomRotaryKnob.h"
#include "controls/FadeinPopupSlider.h"
#include "controls/FilmStripLookAndFeel.h"
#include "tests/editor/EditorWindowFixture.h"

#include <BinaryData.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

namespace
{
    /*  JUCE keeps a tooltip window's delay to itself. The usual access rules do not apply to the
        names in an explicit instantiation, so instantiating this reader with the member's address
        hands the member out through the friend function.
    */
    struct TooltipDelay
    {
        using Member = int juce::TooltipWindow::*;
        // Declared here but defined only inside the reader template; the TooltipDelay argument
        // lets lookup find it from tooltipDelayOf.
        friend Member memberOf (TooltipDelay);
    };

    template <TooltipDelay::Member member>
    struct TooltipDelayReader
    {
        // Each instantiation of the reader defines this friend, so a second instantiation with
        // another member would redefine it.
        friend TooltipDelay::Member memberOf (TooltipDelay)    { return member; }
    };

    template struct TooltipDelayReader<&juce::TooltipWindow::millisecondsBeforeTipAppears>;

    int tooltipDelayOf (juce::TooltipWindow& window)    { return window.*memberOf (TooltipDelay {}); }

    //==============================================================================
    struct Resource { const char* data; int size; };

    const Resource freqStrip { BinaryData::FreqKnob_png, BinaryData::FreqKnob_pngSize };
    const Resource gainStrip { BinaryData::EQGainKnob_png, BinaryData::EQGainKnob_pngSize };
    const Resource qStrip { BinaryData::QKnob_png, BinaryData::QKnob_pngSize };
    const Resource faderStrip { BinaryData::Fader_png, BinaryData::Fader_pngSize };
    const Resource driveStrip { BinaryData::RedKnob_png, BinaryData::RedKnob_pngSize };
    const Resource noStrip { nullptr, 0 };

    juce::Image imageOf (Resource r)    { return juce::ImageCache::getFromMemory (r.data, r.size); }

    // Which class and style the reference slider is built as: a FadeinPopupSlider as a rotary or a
    // linear fader, or a CustomRotaryKnob in its bipolar or fromStart mode.
    enum class Made { rotary, fader, bipolar, fromStart };

    /** How the window is to make, look and bind each slider (row n - 1 is "knob<n>"). */
    struct SliderRow { Made made; Resource strip; const char* label; const char* suffix; };

    // Rows 1 to 11 share three film strips in groups of four, four and three, row 12 is the fader,
    // rows 13 to 15 are the custom knobs without a strip, and row 16 is a rotary on its own strip.
    const SliderRow sliderRows[16] =
    {
        { Made::rotary, freqStrip, "", "" }, { Made::rotary, freqStrip, "", "" },
        { Made::rotary, freqStrip, "", "" }, { Made::rotary, freqStrip, "", "" },
        { Made::rotary, gainStrip, "", "" }, { Made::rotary, gainStrip, "", "" },
        { Made::rotary, gainStrip, "", "" }, { Made::rotary, gainStrip, "", "" },
        { Made::rotary, qStrip, "", "" }, { Made::rotary, qStrip, "", "" }, { Made::rotary, qStrip, "", "" },
        { Made::fader, faderStrip, "", "" },
        { Made::bipolar, noStrip, "I", " dB" }, { Made::bipolar, noStrip, "O", " dB" },
        { Made::fromStart, noStrip, "M", " %" },
        { Made::rotary, driveStrip, "", "" },
    };

    /** The nine switches, by parameter, with their names and pictures. */
    struct SwitchRow { const char* parameterID; const char* name; Resource picture; };

    // Names are compared exactly, case included; three pictures serve all nine switches.
    const SwitchRow switchRows[9] =
    {
        { ParameterIDs::driveType, "drivetype Button", { BinaryData::Switch_png, BinaryData::Switch_pngSize } },
        { ParameterIDs::prePost, "prePost Button", { BinaryData::Switch_png, BinaryData::Switch_pngSize } },
        { ParameterIDs::power, "poweR Button", { BinaryData::Power_png, BinaryData::Power_pngSize } },
        { ParameterIDs::lowOn, "lswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
        { ParameterIDs::midOn, "mswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
        { ParameterIDs::highOn, "hswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
        { ParameterIDs::airOn, "aswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
        { ParameterIDs::lowCutOn, "lcutswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
        { ParameterIDs::driveOn, "dswitcH Button", { BinaryData::Vantor_40x40_band_png, BinaryData::Vantor_40x40_band_pngSize } },
    };

    /** A slider made and looked as the row says, showing what the given one shows. */
    struct ReferenceSlider
    {
        // Copies range, value and size from the editor's slider, so the two snapshots cover the
        // same area and differ only where kind, look, label or suffix differ.
        ReferenceSlider (const SliderRow& row, const juce::Slider& shown)
        {
            switch (row.made)
            {
                case Made::rotary:    slider = std::make_unique<FadeinPopupSlider> (juce::Slider::RotaryVerticalDrag, juce::Slider::NoTextBox); break;
                case Made::fader:     slider = std::make_unique<FadeinPopupSlider> (juce::Slider::LinearHorizontal, juce::Slider::NoTextBox); break;
                case Made::bipolar:   slider = std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::bipolar); break;
                case Made::fromStart: slider = std::make_unique<CustomRotaryKnob> (CustomRotaryKnob::fromStart); break;
            }

            // A null data pointer is the only sign of a row without a strip; those sliders keep
            // the look they start with, which the test expects of the real slider too.
            if (row.strip.data != nullptr)
            {
                look.filmStrip.setImage (imageOf (row.strip), 60);
                slider->setLookAndFeel (&look);
            }

            // The cast fails for FadeinPopupSlider rows, so their label is never used.
            if (auto* knob = dynamic_cast<CustomRotaryKnob*> (slider.get()))
                knob->setLabel (row.label);

            slider->setTextValueSuffix (row.suffix);

            // The range goes first so the copied value is not limited by the slider's previous
            // range.
            slider->setNormalisableRange (shown.getNormalisableRange());
            slider->setValue (shown.getValue(), juce::dontSendNotification);
            slider->setSize (shown.getWidth(), shown.getHeight());
        }

        // Detaches the look from the slider before either member is destroyed.
        ~ReferenceSlider()    { slider->setLookAndFeel (nullptr); }

        // Declared before slider, so it is built first and destroyed after the slider that draws
        // with it.
        FilmStripLookAndFeel look;
        std::unique_ptr<juce::Slider> slider;
    };

    // Counts pixels in area whose red, green, blue and alpha differences, summed, exceed
    // tolerance. With the default of 1, a pixel off by one in red alone passes, while one off by
    // one in both red and blue sums to 2 and counts; a tolerance of 0 counts any difference.
    int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area, int tolerance = 1)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                const auto apart = std::abs (p.getRed() - q.getRed()) + std::abs (p.getGreen() - q.getGreen())
                                 + std::abs (p.getBlue() - q.getBlue()) + std::abs (p.getAlpha() - q.getAlpha());
                count += apart > tolerance ? 1 : 0;
            }
        }

        return count;
    }

    // Runs paint on a new ARGB image cleared to transparent, so hand-drawn expectations and the
    // editor's paint calls start from the same background.
    juce::Image painted (int width, int height, std::function<void (juce::Graphics&)> paint)
    {
        juce::Image image (juce::Image::ARGB, width, height, true);
        juce::Graphics g (image);
        paint (g);
        return image;
    }

    using EditorWiringTest = EditorWindowFixture;
}

//==============================================================================
TEST_F (EditorWiringTest, EveryControlHasItsLookNameAndParameter)
{
    open();

    // JUCE components may only be used on the message thread, so every check runs there.
    onMessageThread ([this]
    {
        // Each knob at a value of its own, so that two knobs on swapped parameters show it.
        for (int n = 1; n <= 16; ++n)
            setNormalised (knobID (n), 0.2f + 0.035f * (float) n);

        for (int n = 1; n <= 16; ++n)
        {
            SCOPED_TRACE (testing::Message() << "knob" << n);
            const auto& row = sliderRows[n - 1];
            auto& slider = access->knob (n);

            // With the values set above, knob 3 sits at 0.305 and knob 4 at 0.34 normalised, so a
            // knob bound to a neighbour's parameter would show a different value here and in its
            // snapshot.
            EXPECT_NEAR (slider.getValue(), plainValue (knobID (n)), 1e-4);
            EXPECT_EQ (slider.getName(), "");
            EXPECT_EQ (slider.getTextValueSuffix(), row.suffix);
            EXPECT_EQ (dynamic_cast<FilmStripLookAndFeel*> (&slider.getLookAndFeel()) != nullptr, row.strip.data != nullptr);

            // Drawn as a slider of the row's kind and look, at the same value, would be.
            ReferenceSlider reference (row, slider);
            const auto area = slider.getLocalBounds();
            // Tolerance 0: the reference must match the real slider in every channel of every
            // pixel.
            EXPECT_EQ (differingPixels (slider.createComponentSnapshot (area, true, 1.0f),
                                        reference.slider->createComponentSnapshot (area, true, 1.0f), area, 0), 0);
        }

        // Each switch moves with its own parameter alone.
        const auto switchStates = [this]
        {
            std::vector<bool> states;

            for (const auto& row : switchRows)
                states.push_back (access->switchFor (row.parameterID).getToggleState());

            return states;
        };

        // Flips one switch's parameter at a time and expects that switch's toggle state alone to
        // change, so a switch on another switch's parameter, or two switches on one parameter,
        // fails the comparison.
        for (size_t i = 0; i < std::size (switchRows); ++i)
        {
            const auto& row = switchRows[i];
            SCOPED_TRACE (row.parameterID);
            auto* button = dynamic_cast<Retrotogglebutton*> (&access->switchFor (row.parameterID));
            ASSERT_NE (button, nullptr);

            EXPECT_EQ (button->getName(), row.name);
            // The picture check relies on the image cache giving back the same image for the same
            // embedded bytes.
            EXPECT_TRUE (button->toggleImage == imageOf (row.picture)) << "its picture";

            auto expected = switchStates();
            expected[i] = ! expected[i];
            // Sends the parameter to the opposite end: 0 if it is at or above the middle,
            // otherwise 1.
            setNormalised (row.parameterID, parameter (row.parameterID).getValue() >= 0.5f ? 0.0f : 1.0f);
            EXPECT_EQ (switchStates(), expected);
        }

        EXPECT_EQ (tooltipDelayOf (access->tooltipWindow()), 100);

        auto& bypass = access->bypassButton();
        // The bypass button is checked by its text and colours only: a transparent face with white
        // text.
        EXPECT_EQ (bypass.getButtonText(), "BYPASS");
        EXPECT_EQ (bypass.findColour (juce::TextButton::buttonColourId), juce::Colours::transparentBlack);
        EXPECT_EQ (bypass.findColour (juce::TextButton::textColourOffId), juce::Colours::white);
    });
}

TEST_F (EditorWiringTest, TheBoxCaptionAndTheBypassNoticeSayWhatTheyShould)
{
    open();

    onMessageThread ([this]
    {
        // The size every rectangle below is worked out for.
        editor->setSize (1920, 1120);
        const auto panel = imageOf ({ BinaryData::VantorV3_Back_png, BinaryData::VantorV3_Back_pngSize });
        // Only the editor's own paint, without its children, is drawn.
        const auto window = painted (1920, 1120, [this] (juce::Graphics& g) { editor->paint (g); });
        // The expected background: the panel over the top 1080 rows and black in the 40 rows below
        // it.
        const auto panelAlone = painted (1920, 1120, [&] (juce::Graphics& g)
        {
            g.fillAll (juce::Colours::black);
            g.drawImage (panel, 0, 0, 1920, 1080, 0, 0, 1920, 1080, false);
        });

        // "OVX" left of the oversampling box, white at 70 %, 15 pixels high at this size.
        const juce::Rectangle<int> captionArea (1580, 27, 50, 60);
        const auto caption = painted (1920, 1120, [&] (juce::Graphics& g)
        {
            g.drawImageAt (panelAlone, 0, 0);
            g.setFont (juce::FontOptions (15.0f).withKerningFactor (0.1f));
            g.setColour (juce::Colours::white.withAlpha (0.7f));
            g.drawText ("OVX", captionArea, juce::Justification::centred, true);
        });

        // Guards the next check: if the hand-drawn caption changed almost nothing in the area,
        // matching it would prove little.
        EXPECT_GT (differingPixels (caption, panelAlone, captionArea), 20) << "the caption is drawn at all";
        EXPECT_EQ (differingPixels (window, caption, captionArea), 0);

        // Under "BYPASSED", the second line of the notice.
        setNormalised (ParameterIDs::power, 0.0f);
        // Runs the timer tick directly instead of waiting for it, so the notice state can be
        // checked right after the power change.
        editor->timerCallback();
        ASSERT_TRUE (editor->isShowingBypassNotice());

        const auto grey = [] (juce::Graphics& g)    { g.fillAll (juce::Colours::grey); };
        const auto dimmed = [&] (juce::Graphics& g)
        {
            grey (g);
            g.fillAll (juce::Colours::black.withAlpha (0.8f));
        };

        const auto notice = painted (1920, 1120, [&] (juce::Graphics& g) { grey (g); editor->paintOverChildren (g); });
        const auto secondLine = painted (1920, 1120, [&] (juce::Graphics& g)
        {
            dimmed (g);
            g.setFont (juce::FontOptions (20.0f));
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            // The rectangle starts 30 pixels down but keeps the full height, so its centre, and
            // the line's, is at 590, inside lineArea from 576 to 612.
            g.drawText ("Click anywhere to activate", juce::Rectangle<float> (0.0f, 30.0f, 1920.0f, 1120.0f),
                        juce::Justification::centred, false);
        });

        // Below the big letters, which end above 576.
        const juce::Rectangle<int> lineArea (0, 576, 1920, 36);
        // More than 50 pixels of the expected line differ from the dimmed background alone, so the
        // line really falls in lineArea.
        EXPECT_GT (differingPixels (secondLine, painted (1920, 1120, dimmed), lineArea), 50) << "the line is drawn at all";
        EXPECT_EQ (differingPixels (notice, secondLine, lineArea), 0);
    });
}
