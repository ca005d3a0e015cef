#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The favourite mark of the current preset: a heart, filled while the preset is a favourite and
// outlined otherwise. A click asks the owner to toggle the favourite; the owner then reports the
// new state through setFavorite.
class HeartFavButton : public juce::Component,
                       public juce::SettableTooltipClient
{
public:
    HeartFavButton();
    ~HeartFavButton() override;

    // Repaints only when the state really changes.
    void setFavorite (bool favorite);
    bool getFavorite() const noexcept    { return isFavorite; }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void paint (juce::Graphics& g) override;

    std::function<void()> onClick;

private:
    bool isFavorite = false;
    bool isHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeartFavButton)
};
