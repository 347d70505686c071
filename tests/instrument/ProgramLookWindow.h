#pragma once

// The window tests that read what the window draws in words: the program's look is the default from
// before the window opens until after it has gone, as the application has it (see
// testutil::ProgramLookAsDefault), and pictures are taken with that look in place.

#include "DrawnText.h"
#include "Main_Class/WindowTestSupport.h"
#include "support/PictureSheet.h"

#include <memory>

template <typename Instrument> class ProgramLookWindowTest : public InstrumentWindowTest<Instrument>
{
protected:
    void TearDown() override
    {
        InstrumentWindowTest<Instrument>::TearDown();
        programLook.reset();
    }

    // The window as the player sees it, written beside the test programs.
    void picture (const juce::String& name)
    {
        auto& content = this->main();
        content.repaint();
        this->settle();
        const auto image = content.createComponentSnapshot (content.getLocalBounds());
        EXPECT_TRUE (testutil::writePictureToBuildFolder (image, name).existsAsFile());
    }

    // Made with the fixture, so before SetUp opens the window.
    std::unique_ptr<testutil::ProgramLookAsDefault> programLook =
        std::make_unique<testutil::ProgramLookAsDefault>();
};
