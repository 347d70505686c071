// The pages a player sees first are drawn the same whether the images were decoded as they were
// loaded or when first drawn: pixel for pixel, on the window's own size.
#include "MIDI_Engine/HubEventWords.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "Main_Class/MainComp.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "look/LookImages.h"
#include "support/PictureSheet.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace
{
struct PageStep
{
    const char* name;
    std::function<juce::Image (MainComp&, MidiCntrState&)> open;
};

juce::Image pictureOf (juce::Component& c)
{
    return c.createComponentSnapshot (c.getLocalBounds());
}

// Each page opened in turn on one main component, as a player reaches them after the start.
const PageStep pageSteps[] = {
    { "start page", [] (MainComp& m, MidiCntrState&) { return pictureOf (m); } },
    { "program selector",
      [] (MainComp& m, MidiCntrState& hub)
      {
          m.closeAboutPanel();
          m.showPanel (PageIds::programSelector, true, MainComp::programType, 1, hub.getZoneProgram (1));
          return pictureOf (m);
      } },
    { "program editor",
      [] (MainComp& m, MidiCntrState&)
      {
          m.openProgramEdit (true, 1);
          return pictureOf (m);
      } },
    { "setup editor",
      [] (MainComp& m, MidiCntrState&)
      {
          m.showPanel (PageIds::setupEditor, true, 0, 0, 1);
          return pictureOf (m);
      } },
    { "mixer",
      [] (MainComp& m, MidiCntrState&)
      {
          m.showPanel (PageIds::mixer, true, 0, 0, 0);
          return pictureOf (m);
      } },
    { "library manager",
      [] (MainComp& m, MidiCntrState&)
      {
          m.showLibraryManager (true);
          auto* window = m.getLibraryManager();
          return window != nullptr ? pictureOf (window->getManager()) : juce::Image();
      } },
};

// The framework keeps the layouts of the last texts it drew, by font name and text, whatever face
// the font had then: texts an earlier test drew without the program's look would come back in one
// of the pictures and not in the other. Enough texts of this test's own push them all out.
void forgetEarlierTextLayouts()
{
    juce::Image scratch (juce::Image::ARGB, 64, 16, true);
    juce::Graphics g (scratch);
    for (int i = 0; i < 300; ++i)
    {
        const auto text = "~" + juce::String (i);
        g.drawSingleLineText (text, 0, 12);
        g.drawMultiLineText (text, 0, 12, 64);
        g.drawText (text, 0, 0, 64, 16, juce::Justification::centred, false);
        g.drawFittedText (text, 0, 0, 64, 16, juce::Justification::centred, 1);
    }
}

std::map<juce::String, juce::Image> drawPages (bool eager)
{
    const testutil::TempFolder folder;
    FileMan::setBaseFolderOverride (folder.get());
    look::setEagerDecoding (eager);
    std::map<juce::String, juce::Image> pictures;
    {
        const testutil::ProgramLookAsDefault look;
        forgetEarlierTextLayouts();
        VorpexAudioProcessor processor;
        auto main = std::make_unique<MainComp> (processor);
        main->setSize (1024, 768);
        for (const auto& step : pageSteps)
            pictures[step.name] = step.open (*main, processor.getHub());
        main.reset();
    }
    look::setEagerDecoding (false);
    FileMan::setBaseFolderOverride (juce::File());
    return pictures;
}

// The pixels in which two pictures differ (every pixel when their sizes do).
int pixelsDiffering (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return juce::jmax (1, a.getWidth() * a.getHeight(), b.getWidth() * b.getHeight());
    const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
    const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);
    int differing = 0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            differing += pa.getPixelColour (x, y) != pb.getPixelColour (x, y) ? 1 : 0;
    return differing;
}
} // namespace

TEST (PagePictures, ImagesDecodedWhenFirstDrawnShowTheSamePagesAsImagesDecodedAtLoad)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    const auto eager = drawPages (true);
    // Images earlier tests left in the cache go: the second pictures decode their own when drawn.
    juce::ImageCache::releaseUnusedImages();
    const auto lazy = drawPages (false);
    for (const auto& step : pageSteps)
    {
        SCOPED_TRACE (step.name);
        const auto& before = eager.at (step.name);
        const auto& after = lazy.at (step.name);
        ASSERT_TRUE (before.isValid());
        EXPECT_EQ (before.getBounds(), juce::Rectangle<int> (0, 0, 1024, 768));
        EXPECT_GT (testutil::pixelsUnlike (before, before.getBounds(), before.getPixelAt (0, 0).getARGB()),
                   1000)
            << "the page is drawn";
        EXPECT_EQ (pixelsDiffering (before, after), 0);
        testutil::writePictureToBuildFolder (after,
                                             "page_" + juce::String (step.name).replace (" ", "_") + ".png");
    }
}
