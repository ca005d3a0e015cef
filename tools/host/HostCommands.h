#pragma once

#include "tools/host/CommandLine.h"

#include <iosfwd>

/** Carries out one command of the tool; prints results on the given stream. */
class HostCommands
{
public:
    static Outcome run (const HostOptions& options, std::ostream& out);
};
