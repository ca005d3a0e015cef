/*
 * Runs the editor command: the plug-in is loaded directly through DirectPlugin, and its view is
 * opened in a fresh EditorFrame as many times as asked. All openings share one HostRunLoop, so any
 * handlers or timers the plug-in registers and never removes pile up where they can be counted at
 * the end. Each opening opens the view, waits for a paint, and may resize, screenshot and click
 * before it closes. The demo signal runs through the plug-in between openings. The report draws on
 * the first and last openings, and the command fails when registrations are left over.
 */
#include "tools/host/EditorCommand.h"

#include "tools/host/DemoSignal.h"
#include "tools/host/DirectPlugin.h"
#include "tools/host/EditorFrame.h"
#include "tools/host/Report.h"

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    // Passed to DemoSignal::create as the seconds of audio processed between two openings.
    constexpr double secondsBetweenOpenings = 0.25;

    // Generous, for a sanitizer build on a loaded machine; a healthy editor paints in well under a second.
    constexpr std::chrono::milliseconds paintTimeout { 30000 };

    juce::String sizeText (int w, int h)    { return juce::String (w) + " x " + juce::String (h); }

    // Encodes into memory first, so a failed or null image (no screenshot taken) leaves the file
    // untouched. The parent directory is created before writing.
    Outcome writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream data;

        if (image.isNull() || ! juce::PNGImageFormat().writeImageToStream (image, data))
            return Outcome::fail ("cannot encode the screenshot");

        if (! file.getParentDirectory().createDirectory() || ! file.replaceWithData (data.getData(), data.getDataSize()))
            return Outcome::fail ("cannot write " + file.getFullPathName());

        return Outcome::ok();
    }

    // openedWidth and openedHeight hold the size at the first paint, before any resize. width and
    // height hold the size after it. windowsShownAfterClick stays 0 when no click is asked for.
    struct Opening
    {
        int openedWidth = 0, openedHeight = 0, width = 0, height = 0;
        double paintMilliseconds = 0;
        int windowsShownAfterClick = 0;
        juce::Image screenshot;
    };

    // Each step runs only if every earlier one succeeded. The paint time is measured from just
    // before open, so it includes attaching the view. After a failure the frame still takes the
    // ordinary close, so the view is detached either way; the destroying close is kept for runs
    // that went well.
    Outcome openOnce (DirectPlugin& plugin, Steinberg::IPtr<HostRunLoop> runLoop, const HostOptions& options,
                      bool takeScreenshot, Opening& result)
    {
        auto view = plugin.createView();

        if (view == nullptr)
            return Outcome::fail ("the plug-in has no editor view");

        auto frame = EditorFrame::create (runLoop);
        const auto started = juce::Time::getMillisecondCounterHiRes();

        auto outcome = frame->open (view);

        if (! outcome.failed())
            outcome = frame->waitForPaint (paintTimeout);

        if (! outcome.failed())
        {
            result.paintMilliseconds = juce::Time::getMillisecondCounterHiRes() - started;
            result.openedWidth = frame->getWidth();
            result.openedHeight = frame->getHeight();

            if (options.editorSize.has_value())
            {
                outcome = frame->resize (options.editorSize->x, options.editorSize->y);

                if (! outcome.failed())
                    outcome = frame->waitForPaint (paintTimeout);
            }
        }

        if (! outcome.failed())
        {
            result.width = frame->getWidth();
            result.height = frame->getHeight();

            // Taken after the resize has repainted and before the click, so a menu opened by the
            // click is not in the picture.
            if (takeScreenshot)
                result.screenshot = frame->capture();

            if (options.editorClick.has_value())
                outcome = frame->click (*options.editorClick, paintTimeout, result.windowsShownAfterClick);
        }

        if (options.closeByDestroy && ! outcome.failed())
            return frame->closeByDestroyingWindow();

        frame->close();
        return outcome;
    }
}

Outcome EditorCommand::run (const HostOptions& options, Report& report)
{
    std::unique_ptr<DirectPlugin> plugin;

    if (auto loaded = DirectPlugin::load (options.bundle, sampleRate, blockSize, plugin); loaded.failed())
        return loaded;

    // owned() adopts the reference that new made. The one loop outlives every frame, so the counts
    // read at the end cover all openings.
    auto runLoop = Steinberg::owned (new HostRunLoop());
    const auto demo = DemoSignal::create (sampleRate, secondsBetweenOpenings, 2);
    Opening first, last;
    double slowestPaint = 0;

    // With editorCycles below 1 the loop never runs: both openings stay zero-sized, and the
    // screenshot stays null, so writePng then fails.
    for (int cycle = 1; cycle <= options.editorCycles; ++cycle)
    {
        Opening opening;
        const auto isLast = cycle == options.editorCycles;

        // Only the last opening takes a screenshot, and only when an output file is given. With
        // several cycles the message names the failing one, for example "(opening 3)".
        if (auto opened = openOnce (*plugin, runLoop, options, isLast && options.output != juce::File(), opening); opened.failed())
            return Outcome::fail (opened.message + (options.editorCycles > 1 ? " (opening " + juce::String (cycle) + ")" : juce::String()));

        slowestPaint = juce::jmax (slowestPaint, opening.paintMilliseconds);

        if (cycle == 1)
            first = opening;

        if (isLast)
            last = std::move (opening);
        else
        {
            // Audio runs between the openings, so that every opening meets a plug-in at work.
            auto audio = demo;

            if (auto processed = plugin->process (audio); processed.failed())
                return processed;
        }
    }

    report.printLine ("opened", "Opened the editor at " + sizeText (first.openedWidth, first.openedHeight)
                                    + ", painted after " + juce::String (first.paintMilliseconds, 0) + " ms");

    if (options.editorSize.has_value())
        report.printLine ("resized", "Asked for " + sizeText (options.editorSize->x, options.editorSize->y)
                                         + ", the editor took " + sizeText (last.width, last.height));

    report.printLine ("size", sizeText (last.width, last.height));

    if (options.editorClick.has_value())
        report.printLine ("click", "Clicked at " + juce::String (options.editorClick->x) + ", " + juce::String (options.editorClick->y)
                                       + ": the editor showed " + juce::String (last.windowsShownAfterClick) + " windows of its own");

    if (options.closeByDestroy)
        report.printLine ("closed", "by destroying the host's window under the open view, before detaching it");

    report.printLine ("cycles", juce::String (options.editorCycles) + " openings, the slowest painted after "
                                    + juce::String (slowestPaint, 0) + " ms");
    report.printLine ("left-registered", juce::String (runLoop->numRegisteredHandlers()) + " event handlers and "
                                             + juce::String (runLoop->numRegisteredTimers()) + " timers left in the host's run loop");

    if (options.output != juce::File())
    {
        if (auto written = writePng (last.screenshot, options.output); written.failed())
            return written;

        report.printLine ("screenshot", options.output.getFullPathName());
    }

    // Checked after the report and screenshot, so both are still produced when the command fails
    // here.
    if (runLoop->numRegisteredHandlers() + runLoop->numRegisteredTimers() > 0)
        return Outcome::fail ("the plug-in left registrations in the host's run loop after its editor closed");

    return Outcome::ok();
}
