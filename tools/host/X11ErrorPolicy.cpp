/*
 * Installs one Xlib error handler for the whole process that ends it on any X error, except errors
 * from the one display currently marked as expected. ExpectedErrors marks its display while it
 * lives and puts back the earlier mark when it ends, so nested scopes restore each other in turn.
 */
#include "tools/host/X11ErrorPolicy.h"

#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

namespace
{
    Display* expectingErrorsOn = nullptr;

    int endOnUnexpectedError (Display* display, XErrorEvent* event)
    {
        // A null display never matches, so it always ends the process.
        if (display != nullptr && display == expectingErrorsOn)
            return 0;

        char description[128] = {};
        XGetErrorText (display, event->error_code, description, (int) sizeof (description));

        std::fprintf (stderr, "X protocol error reached the host: %s (request %d.%d, serial %lu, resource 0x%lx); "
                              "a desktop host ends here\n",
                      description, (int) event->request_code, (int) event->minor_code, event->serial, event->resourceid);
        std::fflush (nullptr);

        // Straight out, as from inside Xlib nothing else may run: no destructors, no unloading.
        std::_Exit (1);
    }
}

void X11ErrorPolicy::makeUnexpectedErrorsFatal()
{
    XSetErrorHandler (endOnUnexpectedError);
}

X11ErrorPolicy::ExpectedErrors::ExpectedErrors (_XDisplay* d)
    : display (d), previous (expectingErrorsOn)
{
    expectingErrorsOn = display;
}

X11ErrorPolicy::ExpectedErrors::~ExpectedErrors()
{
    // The server answers every request sent so far before the mark goes, so their errors still
    // arrive while they are expected.
    XSync (display, False);
    expectingErrorsOn = previous;
}
