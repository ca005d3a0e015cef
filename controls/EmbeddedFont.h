#pragma once

#include <juce_graphics/juce_graphics.h>

/** The panel font compiled into the plug-in ("VogieSemiBoldExpanded_ttf").

    Each look that uses it makes the typeface once, keeps it as a member and builds its fonts
    from it; nothing holds the typeface beyond the look's lifetime.
*/
namespace EmbeddedFont
{
    /** Makes a typeface from the embedded font data; null if the data cannot be read. */
    juce::Typeface::Ptr makeTypeface();

    /** A font of the given height in that typeface, or in the default typeface when it is null. */
    juce::Font withHeight (const juce::Typeface::Ptr& typeface, float height);
}
