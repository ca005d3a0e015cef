#include "tests/integration/HostTool.h"
#include "tests/integration/SharedSettingsGuard.h"

#include <BinaryData.h>

#include <juce_graphics/juce_graphics.h>

#include <set>

#include <gtest/gtest.h>

// The editor as a host opens it: through the module's VST3 view, embedded in a real X11 window
// of the host tool, with the host's own run loop serving the plug-in's events and timers.
namespace
{
    juce::File workFile (const juce::String& name)
    {
        return juce::File::getSpecialLocation (juce::File::userHomeDirectory).getChildFile (name);
    }

    juce::Image readPng (const juce::File& file)
    {
        return juce::ImageFileFormat::loadFrom (file);
    }

    /** Mean difference per channel (0..255) between two pictures over an area. */
    double meanDifference (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        double total = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
        {
            for (int x = area.getX(); x < area.getRight(); ++x)
            {
                const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
                total += std::abs ((int) p.getRed() - (int) q.getRed()) + std::abs ((int) p.getGreen() - (int) q.getGreen())
                       + std::abs ((int) p.getBlue() - (int) q.getBlue());
            }
        }

        return total / (3.0 * area.getWidth() * area.getHeight());
    }

    /** The panel picture as the editor draws it at ratio 1: at the top, 1920 x 1080. */
    juce::Image panelPicture()
    {
        return juce::ImageFileFormat::loadFrom (BinaryData::VantorV3_Back_png, (size_t) BinaryData::VantorV3_Back_pngSize);
    }
}

/** Each test's tool run starts without the shared settings file, whatever earlier runs or the
    developer left there, and leaves the file as it found it.
*/
class EditorThroughModule : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE (settings.isClear()) << "cannot move " << settings.getFile().getFullPathName() << " aside";
    }

    SharedSettingsGuard settings;
};

TEST_F (EditorThroughModule, OpensAtTheDefaultSizeAndPaintsTheWholeWindow)
{
    const auto shot = workFile ("editor-default.png");
    const auto run = HostTool::runOnBundle ("editor", { "--tsv", "-o", shot.getFullPathName() });

    ASSERT_EQ (run.exitCode, 0) << run.err;

    EXPECT_EQ (run.field ("size"), "960 x 560");

    const auto image = readPng (shot);
    ASSERT_EQ (image.getWidth(), 960);
    ASSERT_EQ (image.getHeight(), 560);

    // Not a blank window: the panel shows many colours, light and dark.
    std::set<juce::uint32> colours;
    float darkest = 1.0f, brightest = 0.0f;

    for (int y = 0; y < image.getHeight(); y += 3)
        for (int x = 0; x < image.getWidth(); x += 3)
        {
            const auto c = image.getPixelAt (x, y);
            colours.insert (c.getARGB());
            darkest = juce::jmin (darkest, c.getPerceivedBrightness());
            brightest = juce::jmax (brightest, c.getPerceivedBrightness());
        }

    EXPECT_GT (colours.size(), 2000u);
    EXPECT_LT (darkest, 0.1f);
    EXPECT_GT (brightest, 0.7f);
}

TEST_F (EditorThroughModule, TakesAHostResizeWithinItsAspectAndShowsTheControlsInPlace)
{
    // A host drags the window to 1920 wide and a little too tall: the plug-in keeps its shape.
    const auto shot = workFile ("editor-1920.png");
    const auto run = HostTool::runOnBundle ("editor", { "--tsv", "--size", "1920x1200", "-o", shot.getFullPathName() });

    ASSERT_EQ (run.exitCode, 0) << run.err;

    EXPECT_EQ (run.field ("size"), "1920 x 1120");

    const auto image = readPng (shot);
    ASSERT_EQ (image.getWidth(), 1920);
    ASSERT_EQ (image.getHeight(), 1120);

    // At full size the panel picture lies 1:1 under the controls: where a control sits the
    // window differs from the bare panel, and a stretch of panel with nothing on it matches it.
    const auto panel = panelPicture();
    ASSERT_FALSE (panel.isNull());

    const struct { const char* name; juce::Rectangle<int> area; } controls[]
    {
        { "low frequency", { 726, 452, 137, 138 } },   { "mid frequency", { 1013, 452, 137, 138 } },
        { "high frequency", { 1299, 452, 137, 138 } }, { "air frequency", { 1586, 452, 132, 132 } },
        { "low gain", { 717, 684, 149, 145 } },        { "mid gain", { 1004, 684, 149, 145 } },
        { "high gain", { 1288, 684, 149, 145 } },      { "air gain", { 1575, 684, 149, 145 } },
        { "low Q", { 734, 857, 113, 118 } },           { "mid Q", { 1022, 857, 113, 118 } },
        { "high Q", { 1305, 857, 113, 118 } },         { "low cut", { 1531, 920, 260, 47 } },
        { "drive", { 409, 458, 143, 143 } },           { "power", { 146, 367, 154, 157 } },
        { "drive type", { 437, 639, 94, 53 } },        { "pre/post", { 437, 700, 94, 53 } },
    };

    for (const auto& control : controls)
    {
        SCOPED_TRACE (control.name);
        // The middle of the control, where its picture is opaque.
        EXPECT_GT (meanDifference (image, panel, control.area.reduced (control.area.getWidth() / 4, control.area.getHeight() / 4)), 4.0);
    }

    EXPECT_LT (meanDifference (image, panel, { 180, 850, 400, 150 }), 2.0) << "the name plate, where no control lies";
}

TEST_F (EditorThroughModule, OpensAndClosesFiftyTimesWithAudioRunningBetween)
{
    const auto run = HostTool::runOnBundle ("editor", { "--tsv", "--cycles", "50" });

    ASSERT_TRUE (run.exitedNormally()) << "signal " << run.signal << "\n" << run.err;
    ASSERT_EQ (run.exitCode, 0) << run.err;

    EXPECT_TRUE (run.field ("cycles").startsWith ("50 openings")) << run.out;
    EXPECT_EQ (run.field ("left-registered"), "0 event handlers and 0 timers left in the host's run loop");
    // The sanitizer build reports leaks and memory errors on stderr, and fails the tool's exit code.
    EXPECT_FALSE (run.err.contains ("ERROR: AddressSanitizer")) << run.err;
    EXPECT_FALSE (run.err.contains ("ERROR: LeakSanitizer")) << run.err;
}

TEST_F (EditorThroughModule, LeavesTheHostRunningWhenTheHostDestroysItsWindowUnderTheOpenEditor)
{
    // The tool's X error handler ends it on any error that reaches it, as a GTK host's does,
    // whichever connection it came from. It destroys its window with the view still attached,
    // changes another window of its own (so the plug-in hears of a change on the desktop),
    // keeps serving the plug-in, and only then detaches and releases the view.
    // At the default size the preset bar lies at 260, 13 (175 x 30): the editor's design places
    // it at 520, 27 (350 x 60) on 1920 x 1120, and the window is half that.
    const struct { const char* name; juce::StringArray arguments; } cases[]
    {
        { "with no menu open", { "--cycles", "3" } },
        { "with the preset menu open", { "--click", "347,28" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Each case opens at the default size, where the bar is.
        settings.getFile().deleteFile();

        juce::StringArray arguments { "--tsv", "--close-by-destroy" };
        arguments.addArray (c.arguments);
        const auto run = HostTool::runOnBundle ("editor", arguments);

        ASSERT_TRUE (run.exitedNormally()) << "signal " << run.signal << "\n" << run.err;
        EXPECT_FALSE (run.err.contains ("X protocol error")) << run.err;
        ASSERT_EQ (run.exitCode, 0) << run.err;

        EXPECT_TRUE (run.field ("closed").startsWith ("by destroying")) << run.out;
        EXPECT_EQ (run.field ("left-registered"), "0 event handlers and 0 timers left in the host's run loop");

        // The menu, and the sub-menu of the current preset's folder beside it.
        if (c.arguments.contains ("--click"))
        {
            EXPECT_GE (run.field ("click").fromFirstOccurrenceOf ("showed ", false, false).getIntValue(), 1) << run.out;
        }
    }
}

TEST_F (EditorThroughModule, OpensAtTheSizeTheHostGaveItHoweverOftenItIsReopenedOrTornDown)
{
    // The host sizes the open editor (its own constraint keeps the aspect: 1359 x 793), then
    // closes it, or destroys its window under it; in the next session the editor opens at that
    // size at every opening, as hosts that make a new editor for each opening do.
    const struct { const char* name; juce::StringArray closing; } cases[]
    {
        { "closed", {} },
        { "closed by destroying the host's window under it", { "--close-by-destroy" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        settings.getFile().deleteFile();

        juce::StringArray arguments { "--tsv", "--size", "1359x800" };
        arguments.addArray (c.closing);
        const auto resized = HostTool::runOnBundle ("editor", arguments);

        ASSERT_EQ (resized.exitCode, 0) << resized.err;
        ASSERT_EQ (resized.field ("size"), "1359 x 793");

        for (const auto& closing : { juce::StringArray(), juce::StringArray { "--close-by-destroy" } })
        {
            juce::StringArray reopening { "--tsv", "--cycles", "3" };
            reopening.addArray (closing);
            const auto run = HostTool::runOnBundle ("editor", reopening);

            ASSERT_EQ (run.exitCode, 0) << run.err;
            EXPECT_TRUE (run.field ("opened").startsWith ("Opened the editor at 1359 x 793,")) << run.out;
            EXPECT_EQ (run.field ("size"), "1359 x 793") << "at the last of 3 openings";
        }
    }
}
