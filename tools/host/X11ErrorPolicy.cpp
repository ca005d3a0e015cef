#include "tools/host/X11ErrorPolicy.h"

#include <X11/Xlib.h>

namespace
{
    int ignoreError (Display*, XErrorEvent*)
    {
        return 0;
    }
}

void letXProtocolErrorsPass()
{
    XSetErrorHandler (ignoreError);
}
