/*
 * Turns the embedded font data into a typeface and builds fonts from it. When no typeface could be
 * made, it falls back to the default typeface, so callers need no null check.
 */
#include "controls/EmbeddedFont.h"

#include <BinaryData.h>

namespace EmbeddedFont
{
    juce::Typeface::Ptr makeTypeface()
    {
        return juce::Typeface::createSystemTypefaceFor (BinaryData::VogieSemiBoldExpanded_ttf,
                                                        (size_t) BinaryData::VogieSemiBoldExpanded_ttfSize);
    }

    juce::Font withHeight (const juce::Typeface::Ptr& typeface, float height)
    {
        if (typeface == nullptr)
            return juce::FontOptions (height);

        return juce::FontOptions (typeface).withHeight (height);
    }
}
