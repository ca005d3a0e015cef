/*
 * Command-line tool that draws the plug-in's pictures and saves them as PNG files. The mode is
 * chosen from the argument count and the first argument. With an output folder and a font file, it
 * renders every entry from imageCatalogue through renderImage into that folder. With
 * --contact-sheet, it writes one sheet of all the images. With --preview, it writes a panel
 * preview at a given size ratio. Each mode loads the font first. A failure to read the font or
 * write an image exits with 1, and a bad command line or ratio exits with 2.
 */
#include "ContactSheet.h"
#include "ImageCatalogue.h"
#include "PanelPreview.h"

#include <iostream>

// Draws the plug-in's pictures. The build runs it to produce the PNGs it embeds; run by hand it
// also lays them all out on one contact sheet.
namespace
{
    // Encodes the whole image into memory first, so a failed encode leaves the target file
    // untouched. The parent folder is created on demand before the bytes replace any existing
    // file.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream data;

        if (! juce::PNGImageFormat().writeImageToStream (image, data))
            return false;

        return file.getParentDirectory().createDirectory().wasOk()
            && file.replaceWithData (data.getData(), data.getDataSize());
    }

    // Prints why and returns a null pointer when the file can't be read or its bytes don't form a
    // typeface. Every caller checks for null and exits with 1.
    juce::Typeface::Ptr loadFont (const juce::File& fontFile)
    {
        juce::MemoryBlock fontData;

        if (! fontFile.loadFileAsData (fontData))
        {
            std::cerr << "cannot read the font " << fontFile.getFullPathName() << "\n";
            return {};
        }

        auto font = juce::Typeface::createSystemTypefaceFor (fontData.getData(), fontData.getSize());

        if (font == nullptr)
            std::cerr << "not a usable font: " << fontFile.getFullPathName() << "\n";

        return font;
    }

    int writeAll (const juce::File& folder, const juce::File& fontFile)
    {
        const auto font = loadFont (fontFile);

        if (font == nullptr)
            return 1;

        // Stops at the first image that fails to write and returns 1. PNGs written before it stay
        // on disk, and later ones are not produced.
        for (auto& spec : imageCatalogue (font))
        {
            if (! writePng (renderImage (spec), folder.getChildFile (spec.fileName)))
            {
                std::cerr << "cannot write " << folder.getChildFile (spec.fileName).getFullPathName() << "\n";
                return 1;
            }
        }

        return 0;
    }

    int writeContactSheet (const juce::File& target, const juce::File& fontFile)
    {
        const auto font = loadFont (fontFile);

        if (font == nullptr)
            return 1;

        // The sheet's caption joins the typeface's family name and style with a space.
        const auto name = font->getName() + " " + font->getStyle();

        if (! writePng (makeContactSheet (imageCatalogue (font), font, name), target))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            return 1;
        }

        std::cout << target.getFullPathName() << "\n";
        return 0;
    }

    int writePreview (const juce::File& target, const juce::File& fontFile, const juce::String& ratioText)
    {
        const auto font = loadFont (fontFile);
        // The ratio is parsed before the font check but only tested after it, so a bad font
        // reports exit code 1 even when the ratio is also bad. Text that isn't a number parses as
        // 0 and fails the range test.
        const auto ratio = ratioText.getFloatValue();

        if (font == nullptr)
            return 1;

        // Written as a negated range test, so a NaN ratio fails too. The exit code 2 matches the
        // one for a wrong command line.
        if (! (ratio >= 0.1f && ratio <= 2.0f))
        {
            std::cerr << "the ratio must lie between 0.1 and 2\n";
            return 2;
        }

        if (! writePng (makePanelPreview (imageCatalogue (font), ratio), target))
        {
            std::cerr << "cannot write " << target.getFullPathName() << "\n";
            return 1;
        }

        std::cout << target.getFullPathName() << "\n";
        return 0;
    }

    // A relative argument is resolved against the current working directory.
    juce::File argumentFile (const char* arg)
    {
        return juce::File::getCurrentWorkingDirectory().getChildFile (arg);
    }
}

int main (int argc, char** argv)
{
    // Keeps the JUCE runtime alive for the whole run, which the typeface loading and image drawing
    // below depend on.
    juce::ScopedJuceInitialiser_GUI juceRuntime;

    // Modes are told apart by argument count. Three arguments mean the write-everything form
    // unless the first one is the contact-sheet flag.
    if (argc == 3 && juce::String (argv[1]) != "--contact-sheet")
        return writeAll (argumentFile (argv[1]), argumentFile (argv[2]));

    if (argc == 4 && juce::String (argv[1]) == "--contact-sheet")
        return writeContactSheet (argumentFile (argv[2]), argumentFile (argv[3]));

    if (argc == 5 && juce::String (argv[1]) == "--preview")
        return writePreview (argumentFile (argv[2]), argumentFile (argv[3]), argv[4]);

    // Any other command line prints all three forms and exits with 2.
    std::cerr << "usage: " << argv[0] << " <output folder> <panel font file>\n"
              << "       " << argv[0] << " --contact-sheet <sheet.png> <font file>\n"
              << "       " << argv[0] << " --preview <preview.png> <font file> <size ratio>\n";
    return 2;
}
