#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** The about box: the plug-in's name, version, credits and build, and a link to the maker's web
    site. It lays itself out for 340 x 290 pixels and is never scaled. A click on the cross in the
    top-right corner or the Escape key hides it and tells onClose; the owner keeps it for the next
    opening.
*/
class AboutDialog : public juce::Component
{
public:
    /** The maker's web address; the link shows its host name. */
    static constexpr const char* websiteAddress = "https://www.example.com";

    /** The line at the bottom of the box that opens the maker's web site. */
    class WebsiteLink : public juce::Component
    {
    public:
        WebsiteLink();
        ~WebsiteLink() override;

        void mouseEnter (const juce::MouseEvent& e) override;
        void mouseExit (const juce::MouseEvent& e) override;
        void mouseDown (const juce::MouseEvent& e) override;
        void paint (juce::Graphics& g) override;

        /** How an address is opened: the system browser (tests look at the address instead). */
        std::function<void (const juce::URL&)> openAddress = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };

        juce::Colour linkColour { 0xff7abec1 };

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WebsiteLink)
    };

    AboutDialog();
    ~AboutDialog() override;

    void mouseMove (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void visibilityChanged() override;
    void parentHierarchyChanged() override;
    void paint (juce::Graphics& g) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;

    /** The close box in the top-right corner: (307, 12, 21, 21) in a 340 x 290 box. */
    juce::Rectangle<float> getCloseBox() const;

    /** True while the pointer is over the close box, which draws its cross in white. */
    bool isCloseHovered() const noexcept    { return closeHovered; }

    WebsiteLink& getLink() noexcept         { return link; }

    /** Called after the box has hidden itself. */
    std::function<void()> onClose;

private:
    void close();
    void takeFocusWhenShowing();
    void setCloseHovered (bool hovered);
    void drawLabelledValue (juce::Graphics& g, const juce::String& caption, const juce::String& value, int y) const;

    juce::Image logo;
    WebsiteLink link;
    juce::String buildLabel;
    juce::Colour accentColour { 0xff7abec1 };
    bool closeHovered = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutDialog)
};
