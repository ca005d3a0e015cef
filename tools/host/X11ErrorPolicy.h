#pragma once

struct _XDisplay;   // Xlib's Display, kept out of this header with the rest of Xlib's names

/** How a desktop host meets X protocol errors. Xlib has one error handler for the whole process,
    so it covers every display connection in it, a plug-in's as well as the host's own. A GTK
    host's handler ends the process on any error it did not expect, whichever connection it came
    from; the host tool stands in for such a host, so a plug-in that lets an error of its own
    reach the host's handler fails the tool's run.
*/
class X11ErrorPolicy
{
public:
    /** Installs the process's handler: an error that no ExpectedErrors covers is described on
        stderr and ends the process with exit status 1. Call it before a plug-in is loaded, as a
        desktop host has its handler in place long before; a plug-in may put its own in front.
    */
    static void makeUnexpectedErrorsFatal();

    /** Errors on one connection are expected while this lives: for the host's own requests that
        name windows another client may destroy at any moment (the plug-in's). When it ends, it
        waits for the server to answer every request made so far, so their errors come while
        they are still expected.
    */
    class ExpectedErrors
    {
    public:
        explicit ExpectedErrors (_XDisplay* display);
        ~ExpectedErrors();

        ExpectedErrors (const ExpectedErrors&) = delete;
        ExpectedErrors& operator= (const ExpectedErrors&) = delete;

    private:
        _XDisplay* display;
        _XDisplay* previous;
    };
};
