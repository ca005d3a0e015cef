#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor puts its controls on the 1920 x 1120 design canvas. The panel's printing
// (scales, legends, the tube window, the top bar's trays) lines up with these rectangles, and
// the preview composites the control pictures into them.
namespace PanelLayout
{
    using R = juce::Rectangle<float>;

    inline const R logo { 24, 27, 70, 60 }, meter { 110, 20, 180, 74 };
    inline const R undo { 310, 27, 60, 60 }, redo { 375, 27, 60, 60 }, heart { 450, 27, 60, 60 };
    inline const R presetBar { 520, 27, 350, 60 };
    inline const R presetButtons { 880, 27, 252, 60 };      // "<", ">", "+" and the minus sign
    inline const R abButtons { 1166, 27, 124, 60 };
    inline const R input { 1341, 29, 59, 59 }, output { 1414, 29, 59, 59 }, mix { 1490, 29, 59, 59 };
    inline const R oversamplingCaption { 1580, 27, 50, 60 }, oversampling { 1630, 27, 110, 60 };

    inline const R bandFrequency[] { { 726, 452, 137, 138 }, { 1013, 452, 137, 138 }, { 1299, 452, 137, 138 }, { 1586, 452, 132, 132 } };
    inline const R bandGain[] { { 717, 684, 149, 145 }, { 1004, 684, 149, 145 }, { 1288, 684, 149, 145 }, { 1575, 684, 149, 145 } };
    inline const R bandQ[] { { 734, 857, 113, 118 }, { 1022, 857, 113, 118 }, { 1305, 857, 113, 118 } };
    inline const R bandLamp[] { { 701, 393, 40, 40 }, { 990, 393, 40, 40 }, { 1263, 393, 40, 40 }, { 1560, 393, 40, 40 } };

    inline const R lowCutFader { 1531, 920, 260, 47 }, lowCutLamp { 1526, 876, 40, 40 };
    inline const R drive { 409, 458, 143, 143 }, driveLamp { 363, 393, 40, 40 }, driveGlow { 210, 59, 439, 265 };
    inline const R driveType { 437, 639, 94, 53 }, prePost { 437, 700, 94, 53 };
    inline const R power { 146, 367, 154, 157 };

    // The status bar below the panel picture, and the controls in it.
    inline constexpr float pictureHeight = 1080.0f;
    inline const R tooltips { 160, 1070, 34, 34 }, bypass { 1630, 1070, 170, 34 };
}
