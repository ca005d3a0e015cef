#pragma once

#include <juce_graphics/juce_graphics.h>

/** Writes what a test drew as a PNG for a person to look at: into the folder named by the
    environment variable VANTOR_PICTURES, or else into "pictures" in the working directory (the
    test program's folder in the build tree). Enlarged by zoom, without smoothing, and laid over
    the background colour so that white-on-transparent drawing can be seen.
*/
inline juce::File saveTestPicture (const juce::Image& image, const juce::String& name, int zoom = 1,
                                   juce::Colour background = juce::Colour (0xff202020))
{
    const auto chosen = juce::SystemStats::getEnvironmentVariable ("VANTOR_PICTURES", {});
    const auto folder = chosen.isNotEmpty() ? juce::File (chosen)
                                            : juce::File::getCurrentWorkingDirectory().getChildFile ("pictures");
    folder.createDirectory();

    const auto file = folder.getChildFile (name + ".png");
    file.deleteFile();

    juce::Image picture (juce::Image::ARGB, image.getWidth() * zoom, image.getHeight() * zoom, true);
    {
        juce::Graphics g (picture);
        g.fillAll (background);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImageTransformed (image, juce::AffineTransform::scale ((float) zoom));
    }

    if (juce::FileOutputStream out (file); out.openedOk())
        juce::PNGImageFormat().writeImageToStream (picture, out);

    return file;
}

/** The highest alpha within an area of a picture (the whole picture when no area is given): where
    a shape in one colour covers pixels completely, the alpha it was drawn with.
*/
inline int brightestAlpha (const juce::Image& image, juce::Rectangle<int> area = {})
{
    if (area.isEmpty())
        area = image.getBounds();

    int brightest = 0;

    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            brightest = juce::jmax (brightest, (int) image.getPixelAt (x, y).getAlpha());

    return brightest;
}
