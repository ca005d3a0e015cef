#pragma once

#include <juce_graphics/juce_graphics.h>

// The product's hardware colours: black anodised panels, brushed aluminium, cream paint,
// a warm amber for everything that lights up, and the red of the drive knob.
namespace Palette
{
    inline const juce::Colour ink { 0xff0d0d0e };
    inline const juce::Colour bakelite { 0xff1b1b1d };
    inline const juce::Colour bakeliteHi { 0xff45454a };
    inline const juce::Colour aluminium { 0xffc9ccd0 };
    inline const juce::Colour aluminiumLo { 0xff7d8187 };
    inline const juce::Colour cream { 0xffeee4cc };
    inline const juce::Colour amber { 0xffff9a2e };
    inline const juce::Colour amberHot { 0xffffd27a };
    inline const juce::Colour amberDim { 0xff4a2a12 };
    inline const juce::Colour driveRed { 0xffb3201c };
    inline const juce::Colour driveRedHi { 0xffe8504a };
    inline const juce::Colour driveRedLo { 0xff5a0c0a };
    inline const juce::Colour chrome { 0xffe6e8ea };
    inline const juce::Colour chromeLo { 0xff54575c };
    inline const juce::Colour panel { 0xff232325 };
    inline const juce::Colour panelLo { 0xff161617 };
}
