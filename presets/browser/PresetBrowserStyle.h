#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/** Drawing shared by the preset browser's two pop-up levels, so that the category menu and the
    sub-menu read as one piece: the soft shadow, the grain on the dark panels, the heart, the
    thin scroll bar and the base font.
*/
struct PresetBrowserStyle
{
    /** The framework's default sans-serif typeface as a font of its own. */
    static juce::Font defaultTypefaceFont();

    /** Gives a pop-up's scroll bar its colours, a hand cursor and no auto-hide. */
    static void styleScrollBar (juce::ScrollBar& bar);

    /** A shadow of `steps` + 1 rounded layers, the outermost grown by `steps` × `growthPerStep`,
        black fading in towards the panel as 0.35 × (1 − k / steps)².
    */
    static void paintShadow (juce::Graphics& g, juce::Rectangle<float> bounds, int steps,
                             float growthPerStep, float cornerSize);

    /** The same faint white dots on every paint: a fixed seed places them in a width × height area. */
    static void paintGrain (juce::Graphics& g, int seed, int dots, float width, float height,
                            float maxAlpha, float dotSize);

    /** The favourite heart centred on x at row middle y: halfWidth to the lobes' outer points,
        heights scaled by yScale (1 gives the tip 8.1 below the middle).
    */
    static juce::Path heartPath (float x, float y, float halfWidth, float yScale);
};
