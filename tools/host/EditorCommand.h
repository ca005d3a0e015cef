#pragma once

#include "tools/host/CommandLine.h"

class Report;

/** The editor command: opens the plug-in's editor through its VST3 view in a real X11 window,
    optionally resizes it, waits for it to paint, takes a screenshot and closes it; with a count
    it does so that many times, with audio running through the plug-in between the openings.
*/
class EditorCommand
{
public:
    static Outcome run (const HostOptions& options, Report& report);
};
