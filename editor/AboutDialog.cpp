/*
 * Draws the about panel with no child components other than a link strip at the bottom. paint lays
 * down the panel, clipped glows, an accent border, a close cross, the logo, a divider, the credit
 * rows and a build line. The mouse handlers use getCloseBox both to light the cross and to close
 * on a click. Escape also closes, and the box grabs focus whenever it becomes visible.
 */
#include "editor/AboutDialog.h"

#include <BinaryData.h>

namespace
{
    const juce::Colour panelColour { 0xff1a1a1a };
    const juce::Colour captionColour { 0xff888888 };
    const juce::Colour buildColour { 0xff666666 };
    constexpr float cornerSize = 12.0f;

    juce::Font captionFont()    { return juce::FontOptions (11.0f, juce::Font::bold).withKerningFactor (0.14f); }
    juce::Font valueFont()      { return juce::FontOptions (13.0f, juce::Font::bold).withKerningFactor (0.06f); }

    /** Soft light spots behind the text, in the panel's proportions. */
    struct Glow { float fx, fy, radius, alpha; };

    // Each glow's centre is a fraction of the panel's width and height. Its radius is in pixels.
    constexpr Glow glows[] =
    {
        { 0.2f, 0.15f, 140.0f, 0.12f },
        { 0.8f, 0.3f, 120.0f, 0.1f },
        { 0.5f, 0.8f, 150.0f, 0.1f },
    };

    struct Credit { const char* caption; const char* value; };

    constexpr Credit credits[] =
    {
        { "Plugin", "Vantor V3" },
        { "Version", "2.0" },
        { "DSP & Code", "Nordhaven" },
        { "GUI", "Nordhaven" },
    };
}

//==============================================================================
AboutDialog::WebsiteLink::WebsiteLink()
{
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

AboutDialog::WebsiteLink::~WebsiteLink() = default;

void AboutDialog::WebsiteLink::mouseEnter (const juce::MouseEvent&)    { repaint(); }
void AboutDialog::WebsiteLink::mouseExit (const juce::MouseEvent&)     { repaint(); }

void AboutDialog::WebsiteLink::mouseDown (const juce::MouseEvent&)
{
    // Opens on press, not release, and only through the callback, if one is set.
    if (openAddress != nullptr)
        openAddress (juce::URL (websiteAddress));
}

void AboutDialog::WebsiteLink::paint (juce::Graphics& g)
{
    g.setFont (juce::FontOptions (12.0f, juce::Font::bold).withKerningFactor (0.08f));
    g.setColour (isMouseOver (false) ? linkColour : linkColour.withAlpha (0.7f));
    // Only the address's domain is shown, upper-cased.
    g.drawText (juce::URL (websiteAddress).getDomain().toUpperCase(), getLocalBounds(), juce::Justification::centred, true);
}

//==============================================================================
AboutDialog::AboutDialog()
{
    setAlwaysOnTop (true);
    setWantsKeyboardFocus (true);
    closeHovered = false;
    // If decoding fails, the image is invalid and paint skips the logo.
    logo = juce::ImageFileFormat::loadFrom (BinaryData::NH_W_Logo_png, (size_t) BinaryData::NH_W_Logo_pngSize);
    addAndMakeVisible (link);
    buildLabel = "Intel";
}

AboutDialog::~AboutDialog() = default;

juce::Rectangle<float> AboutDialog::getCloseBox() const
{
    const auto b = getLocalBounds().toFloat();
    // Example: on a 400 px wide panel, side is 45, so the box starts at 400 - 45 + 12 = 367 and is
    // 21 px wide, ending 12 px from the right edge. A panel narrower than 45 px shrinks the box,
    // down to zero size.
    const auto side = juce::jmin (b.getWidth(), 45.0f);
    const auto sideHeight = juce::jmin (b.getHeight(), 45.0f);

    return { b.getRight() - side + 12.0f, b.getY() + 12.0f,
             juce::jmax (side - 24.0f, 0.0f), juce::jmax (sideHeight - 24.0f, 0.0f) };
}

void AboutDialog::setCloseHovered (bool hovered)
{
    // Mouse moves inside the same region cause no repaint.
    if (hovered == closeHovered)
        return;

    closeHovered = hovered;
    repaint();
}

void AboutDialog::mouseMove (const juce::MouseEvent& e)
{
    setCloseHovered (getCloseBox().contains (e.position));
}

void AboutDialog::mouseExit (const juce::MouseEvent&)
{
    // The close box reaches to within 12 pixels of the edge: leaving the box that way must not
    // leave the cross lit.
    setCloseHovered (false);
}

void AboutDialog::mouseDown (const juce::MouseEvent& e)
{
    // Clicks anywhere else on the panel are ignored.
    if (getCloseBox().contains (e.position))
        close();
}

bool AboutDialog::keyPressed (const juce::KeyPress& key)
{
    // Other keys return false so they go on to the parent components.
    if (key.getKeyCode() != juce::KeyPress::escapeKey)
        return false;

    close();
    return true;
}

void AboutDialog::close()
{
    // The dialog is only hidden, not deleted, and onClose runs after the hide.
    setVisible (false);

    if (onClose != nullptr)
        onClose();
}

// Both hooks are needed, because either a visibility change or being put into a window can be what
// brings the box on screen.
void AboutDialog::visibilityChanged()         { takeFocusWhenShowing(); }
void AboutDialog::parentHierarchyChanged()    { takeFocusWhenShowing(); }

void AboutDialog::takeFocusWhenShowing()
{
    // So that Escape works at once; only a box that is on screen can take the focus.
    if (isShowing())
        grabKeyboardFocus();
}

void AboutDialog::resized()
{
    const auto b = getLocalBounds();
    // The link sits in a bottom strip of at most 40 px, inset 20 px at the sides and 8 px at the
    // top and bottom. At 300 px tall, that is y 268 with a height of 24.
    const auto stripHeight = juce::jmin (b.getHeight(), 40);

    link.setBounds (b.getX() + 20, b.getBottom() - stripHeight + 8,
                    juce::jmax (b.getWidth() - 40, 0), juce::jmax (stripHeight - 16, 0));
}

//==============================================================================
void AboutDialog::paint (juce::Graphics& g)
{
    const auto b = getLocalBounds().toFloat();
    const auto x = b.getX(), y = b.getY(), w = b.getWidth(), h = b.getHeight();

    g.fillAll (panelColour);
    g.setColour (panelColour);
    g.fillRoundedRectangle (b, cornerSize);

    {
        juce::Graphics::ScopedSaveState saved (g);
        juce::Path panel;
        panel.addRoundedRectangle (b, cornerSize, cornerSize);
        // The glows are clipped to the rounded panel so they do not spill into the corners.
        g.reduceClipRegion (panel);

        float hue = 0.0f, saturation = 0.0f, brightness = 0.0f;
        accentColour.getHSB (hue, saturation, brightness);
        // The glow keeps the accent's hue, at 40 % of its saturation and a fixed brightness of
        // 0.5.
        const auto glowColour = juce::Colour::fromHSV (hue, saturation * 0.4f, 0.5f, 1.0f);

        for (const auto& glow : glows)
        {
            const juce::Point<float> centre (x + glow.fx * w, y + glow.fy * h);
            // A radial gradient fading to transparent at the given radius. The rectangle fill
            // below therefore lights only the spot around its centre.
            g.setGradientFill (juce::ColourGradient (glowColour.withAlpha (glow.alpha), centre,
                                                     glowColour.withAlpha (0.0f), centre.translated (glow.radius, 0.0f),
                                                     true));
            g.fillRect (b);
        }
    }

    g.setColour (accentColour);
    // Inset by 1 px so the 2 px stroke stays inside the panel.
    g.drawRoundedRectangle (x + 1.0f, y + 1.0f, juce::jmax (w - 2.0f, 0.0f), juce::jmax (h - 2.0f, 0.0f), cornerSize, 2.0f);

    const auto cross = getCloseBox().getCentre();
    g.setColour (closeHovered ? juce::Colours::white : captionColour);
    // The cross is 14 px across, centred in the close box.
    g.drawLine (cross.x - 7.0f, cross.y - 7.0f, cross.x + 7.0f, cross.y + 7.0f, 2.0f);
    g.drawLine (cross.x + 7.0f, cross.y - 7.0f, cross.x - 7.0f, cross.y + 7.0f, 2.0f);

    if (logo.isValid())
    {
        // The logo is scaled to 32 px tall with its proportions kept. A 200 x 64 logo becomes 100
        // px wide, centred at (w - 100) / 2.
        const auto drawnWidth = (float) logo.getWidth() * 32.0f / (float) logo.getHeight();
        g.setOpacity (1.0f);
        g.drawImage (logo, (int) ((w - drawnWidth) * 0.5f), 22, (int) drawnWidth, 32,
                     0, 0, logo.getWidth(), logo.getHeight(), false);
    }

    g.setColour (accentColour.withAlpha (0.2f));
    // The divider, the logo and the rows below use fixed y positions, so the layout expects a
    // panel tall enough for them.
    g.drawLine (x + 25.0f, 64.0f, x + w - 25.0f, 64.0f, 1.0f);

    // Rows are 26 px apart. Four credits sit at 78, 104, 130 and 156, and the build line follows
    // at 186.
    int rowY = 78;

    for (const auto& credit : credits)
    {
        drawLabelledValue (g, credit.caption, credit.value, rowY);
        rowY += 26;
    }

    rowY += 4;
    g.setFont (captionFont());
    g.setColour (buildColour);
    g.drawText ("BUILD: " + buildLabel.toUpperCase(), juce::Rectangle<int> (30, rowY, 250, 22), juce::Justification::left, true);
}

void AboutDialog::drawLabelledValue (juce::Graphics& g, const juce::String& caption, const juce::String& value, int y) const
{
    g.setFont (captionFont());
    g.setColour (captionColour);
    // Captions go in a 100 px column at x 30, and values start at x 135.
    g.drawText (caption.toUpperCase(), juce::Rectangle<int> (30, y, 100, 22), juce::Justification::left, true);

    g.setFont (valueFont());
    g.setColour (juce::Colours::white);
    g.drawText (value, juce::Rectangle<int> (135, y, 200, 22), juce::Justification::left, true);
}
