// qj7_artgen: draws the program's embedded images.
//
//   qj7_artgen <image list> <output folder> <font folder>
//
// The image list (tools/art/images.txt) names every image with its pixel size and whether it has
// an alpha channel; the build reads the same list to know which files to embed. Each image is
// drawn by the painter registered under its file name (PanelArt.cpp, WidgetArt.cpp) and written as
// PNG, in the list's order. A name without a painter, a painter that changes the image's size, or a
// file that cannot be written stops the generator with an error, so the build never embeds a
// half-made set.
//
// A few pictures are painted by the program's own drawing code, from images drawn before them in
// the list (read back from their files, as the program decodes them) and with the faces the program
// embeds for "Arial" (LiberationSans-Regular.ttf and -Bold.ttf in the font folder).
//
// The framework is started and shut down around the whole run: painting text fills the font and
// glyph caches, which only the shutdown frees. Without it every build would print the framework's
// leak reports, the very words the tests count as failures.

#include "ArtKit.h"

#include "look/RawPixels.h"

#include <juce_core/juce_core.h>
#include <juce_events/juce_events.h>
#include <juce_graphics/juce_graphics.h>

#include <cstdio>

namespace
{
struct Entry
{
    juce::String name;
    int width = 0;
    int height = 0;
    bool alpha = false;
};

bool readList (const juce::File& file, juce::Array<Entry>& entries, juce::String& error)
{
    juce::StringArray lines;
    file.readLines (lines);
    if (lines.isEmpty())
    {
        error = "cannot read " + file.getFullPathName();
        return false;
    }
    for (int i = 0; i < lines.size(); ++i)
    {
        auto line = lines[i].upToFirstOccurrenceOf ("#", false, false).trim();
        if (line.isEmpty())
            continue;
        juce::StringArray tokens;
        tokens.addTokens (line, " \t", "");
        tokens.removeEmptyStrings();
        Entry e{ tokens[0], tokens[1].getIntValue(), tokens[2].getIntValue(), tokens[3] == "alpha" };
        if (tokens.size() != 4 || e.width <= 0 || e.height <= 0 ||
            (tokens[3] != "alpha" && tokens[3] != "opaque"))
        {
            error = file.getFileName() + " line " + juce::String (i + 1) +
                    ": expected <name> <width> <height> alpha|opaque";
            return false;
        }
        entries.add (e);
    }
    return true;
}

juce::Typeface::Ptr readFace (const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (!file.loadFileAsData (bytes) || bytes.isEmpty())
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (bytes.getData(), bytes.getSize());
}

// Writes the image as PNG, or for a name ending in ".pixels" as the renderer holds it (look/RawPixels.h).
bool writeImage (const juce::Image& image, const juce::File& file)
{
    juce::MemoryBlock bytes;
    if (file.hasFileExtension ("pixels"))
    {
        bytes = rawpixels::write (image);
    }
    else
    {
        juce::MemoryOutputStream png;
        juce::PNGImageFormat format;
        if (!format.writeImageToStream (image, png))
            return false;
        bytes = png.getMemoryBlock();
    }
    if (bytes.isEmpty())
        return false;
    auto temp = file.getSiblingFile (file.getFileName() + ".part");
    if (!temp.replaceWithData (bytes.getData(), bytes.getSize()) ||
        temp.getSize() != (juce::int64) bytes.getSize())
        return false;
    return temp.moveFileTo (file);
}
} // namespace

int main (int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI framework;
    if (argc != 4)
    {
        std::fprintf (stderr, "usage: qj7_artgen <image list> <output folder> <font folder>\n");
        return 2;
    }
    const juce::File list (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File outFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    const juce::File fontFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[3]));

    juce::Array<Entry> entries;
    juce::String error;
    if (!readList (list, entries, error))
    {
        std::fprintf (stderr, "qj7_artgen: %s\n", error.toRawUTF8());
        return 1;
    }

    art::ProgramParts program;
    program.drawnImage = [outFolder] (const juce::String& name)
    { return juce::ImageFileFormat::loadFrom (outFolder.getChildFile (name)); };
    program.arialRegular = readFace (fontFolder.getChildFile ("LiberationSans-Regular.ttf"));
    program.arialBold = readFace (fontFolder.getChildFile ("LiberationSans-Bold.ttf"));
    if (program.arialRegular == nullptr || program.arialBold == nullptr)
    {
        std::fprintf (stderr, "qj7_artgen: cannot read the Liberation Sans faces in %s\n",
                      fontFolder.getFullPathName().toRawUTF8());
        return 1;
    }

    art::Registry registry;
    art::addPanelArt (registry);
    art::addWidgetArt (registry);
    art::addWidgetArt1 (registry);
    art::addWidgetArt2 (registry);
    art::addWidgetArt3 (registry);
    art::addShellArt (registry);
    art::addWidgetArt4 (registry);
    art::addMainArt (registry);
    art::addMixerArt (registry, program);
    art::addKeysArt (registry);
    art::addProgramMainArt (registry);
    art::addProgramEditArt (registry);
    art::addSetupSelectorArt (registry);
    art::addLibraryArt (registry);
    art::addIconArt (registry);

    if (!outFolder.createDirectory())
    {
        std::fprintf (stderr, "qj7_artgen: cannot create %s\n", outFolder.getFullPathName().toRawUTF8());
        return 1;
    }

    for (const auto& e : entries)
    {
        const auto* painter = registry.find (e.name);
        if (painter == nullptr)
        {
            std::fprintf (stderr, "qj7_artgen: no painter for %s\n", e.name.toRawUTF8());
            return 1;
        }
        juce::Image image (e.alpha ? juce::Image::ARGB : juce::Image::RGB, e.width, e.height, true,
                           juce::SoftwareImageType());
        (*painter) (image);
        if (image.getWidth() != e.width || image.getHeight() != e.height ||
            image.hasAlphaChannel() != e.alpha)
        {
            std::fprintf (stderr, "qj7_artgen: painter of %s changed the image format\n", e.name.toRawUTF8());
            return 1;
        }
        if (!writeImage (image, outFolder.getChildFile (e.name)))
        {
            std::fprintf (stderr, "qj7_artgen: cannot write %s\n", e.name.toRawUTF8());
            return 1;
        }
    }
    return 0;
}
