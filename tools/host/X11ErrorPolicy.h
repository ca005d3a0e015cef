#pragma once

/** Xlib's own error handler ends the process on any protocol error, whoever caused it, and the
    handler is one for the whole process, so it covers every display connection in it: a plug-in's
    as well as the host's. A plug-in or JUCE sets properties that a desktop without a window
    manager does not know (atoms that do not exist there, as under a bare Xvfb); as desktop hosts
    do, a program that hosts an editor outside a JUCE application lets such errors pass.

    Installs the handler for the whole process; call it before the first window opens.
*/
void letXProtocolErrorsPass();
