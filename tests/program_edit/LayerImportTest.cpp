// The layer import dialog over a hub on the simulated instrument: what a copy sends and writes,
// how far its list scrolls, what it refuses, and what it paints.

#include "ProgramEditTestSupport.h"

#include "MIDI_Engine/MidiCntrState.h"
#include "instrument/WT5Class.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/SysexPacking.h"
#include "program_edit/ButtonLayerSm.h"
#include "program_edit/LayerSumSm.h"
#include "program_edit/Prg_Copy.h"
#include "support/PictureSheet.h"
#include "widgets/GvtBut.h"
#include "widgets/LscrollClass.h"
#include "widgets/QorCont.h"

#include <map>

using namespace progedit;

namespace
{
// Channel indices start at zero and end at 15, as the table of targets further down checks. This
// one goes into the sent message unchanged.
constexpr int channelFive = 5;
// These are program numbers in the bank, while the names tell how many layers each program has:
// program 3 has 4 layers, program 6 has 15.
constexpr int fourLayers = 3, sixteenLayers = 4, thirtyTwoLayers = 5, fifteenLayers = 6;

// Each layer gets its own name and its own bytes 2 and 100, so a copy of the wrong row cannot pass
// for the right one: layer 3 (k = 2) is named "Layer 3" and holds 26 and 14.
juce::MemoryBlock source (const juce::String& name, int layers)
{
    ProgramRecordBuilder builder (name, layers);
    for (int k = 0; k < layers; ++k)
        builder.layerName (k, "Layer " + juce::String (k + 1))
            .layerByte (k, 2, 24 + k)
            .layerByte (k, 100, 7 * k);
    return builder.build();
}
} // namespace

class LayerImport : public ProgramEditOnWire
{
protected:
    void SetUp() override
    {
        ProgramEditOnWire::SetUp();
        const std::map<int, juce::MemoryBlock> programs{
            { fourLayers, source ("Bright Pad", 4) },
            { sixteenLayers, source ("Sixteen", 16) },
            { thirtyTwoLayers, source ("Thirty Two", 32) },
            { fifteenLayers, source ("Fifteen", 15) },
        };
        // Only numbers 3 to 6 are given a program, which leaves 19 free for the test that asks for
        // an empty one.
        root().programBank->bank.load (138, testutil::bankData (138, programs, 20), 1, 20, true);
        loadChannel (channelFive, ProgramRecordBuilder ("Target", 2).build());
        dialog = std::make_unique<Prg_Copy> (*hub, channelFive, 0, 0);
        dialog->setGridFilter (4, 0);
        dialog->showPanel (0, 0, 1024, 720);
    }
    void TearDown() override
    {
        // The dialog was built on the hub, so it goes before the base fixture is taken down.
        dialog.reset();
        ProgramEditOnWire::TearDown();
    }

    std::unique_ptr<Prg_Copy> dialog;
};

TEST_F (LayerImport, CopyingRowThreeIntoLayerOneSendsThePackedLayerAndWritesTheEditBuffer)
{
    dialog->loadSourceProgram (fourLayers);
    // The queue starts after the source is loaded, so the code it yields below belongs to the
    // copy.
    ChangeCodeQueue codes (buffer (channelFive));
    const auto sent = sentBy (
        [this]
        {
            // Rows count from 0, so this is row three. The row's change is delivered before the
            // list's, and both inside the call, so that whatever the copy sends is counted.
            dialog->getLayerList().getRow (2).press();
            deliverChanges ({ &dialog->getLayerList().getRow (2), &dialog->getLayerList() });
        });

    const auto expectedLayer = layerOf (source ("Bright Pad", 4), 2);
    // This check and the one on the size stop the test on failure, because the lines after them
    // index into sent and m.
    ASSERT_EQ (sent.size(), 1u);
    const auto& m = sent[0];
    // The 364 seven-bit bytes between header and end byte hold 2548 bits: 318 whole layer bytes
    // and four bits over.
    ASSERT_EQ (m.size(), 12u + 364u + 1u);
    const Bytes header (m.begin(), m.begin() + 12);
    // m[4] is compared with itself, so whatever stands there passes.
    EXPECT_EQ (header,
               (Bytes{ 0xF0, 0x07, 0x46, 0x08, m[4], 0x02, 0x00, 0x00, channelFive, 0x01, 0x00, 0x01 }));
    EXPECT_EQ (m.back(), 0xF7);
    const auto unpacked = unpackSysex8to7 (juce::MemoryBlock (m.data() + 12, 364));
    EXPECT_EQ (unpacked, expectedLayer) << "the source layer byte for byte";

    juce::MemoryBlock written;
    buffer (channelFive).layers[0]->copyDataTo (written);
    EXPECT_EQ (written, expectedLayer);
    // One code is expected for the whole layer, not one for each byte written.
    EXPECT_EQ (codes.take(), juce::Array<int> ({ 0 }));
    EXPECT_TRUE (dialog->getStatus().getText().endsWith (" - Copied."));
    EXPECT_TRUE (dialog->getStatus().getText().startsWith ("Bright Pad: layer 3: Layer 3"));
}

TEST_F (LayerImport, TheListScrollsToItsLastRowInUseAndAShortSourceHidesTheBar)
{
    // A row is 40 pixels high and 600 pixels of the list show at once. Sixteen rows give 640 - 600
    // = 40; fifteen fit exactly and four give a negative number, so both end at 0 and need no bar.
    const struct
    {
        int program, maximum;
        bool bar;
    } cases[] = {
        { thirtyTwoLayers, 32 * 40 - 600, true }, // rows 31 and 32 are reachable
        { fifteenLayers, 0, false },
        { sixteenLayers, 40, true },
        { fourLayers, 0, false },
    };
    for (const auto& c : cases)
    {
        // Both the bar and the list are moved away from the top before each load, so the zeros
        // checked below must come from the load itself.
        dialog->getScrollBar().position = 300;
        dialog->getLayerList().scrollTo (300);
        dialog->loadSourceProgram (c.program);
        EXPECT_EQ (LayerSumSm::scrollMaximumFor (dialog->getLayerList().getRowsInUse()), c.maximum)
            << c.program;
        EXPECT_EQ (dialog->getScrollBar().isVisible(), c.bar) << c.program;
        EXPECT_EQ (dialog->getScrollBar().position, 0);
        EXPECT_EQ (dialog->getLayerList().getScrollOffset(), 0) << "from the top";
    }
    EXPECT_EQ (LayerSumSm::scrollMaximumFor (255), 32 * 40 - 600) << "a count above 32 counts as 32";
}

TEST_F (LayerImport, NothingIsCopiedWithoutASourceOrToALayerBeyondThirtyTwo)
{
    // The target, layer 0 of channel 5, is a usable one, so only the missing source can stop this
    // copy.
    EXPECT_TRUE (sentBy ([this] { dialog->copyLayer (0); }).empty()) << "no source chosen yet";

    dialog->loadSourceProgram (fourLayers);
    dialog->loadSourceProgram (19); // no program there: the previous source stays
    EXPECT_EQ (dialog->getSourceNumber(), fourLayers);
    EXPECT_TRUE (sentBy ([this] { dialog->copyLayer (4); }).empty()) << "row 5 is not in use";

    // The pairs stand on both sides of each limit: channels 0 to 15 and layers 0 to 31 are usable.
    const struct
    {
        int channel, layer;
        bool usable;
    } targets[] = { { 0, 0, true },    { 15, 31, true }, { 5, 32, false },
                    { 5, 254, false }, { 5, -1, false }, { 16, 0, false } };
    for (const auto& t : targets)
        EXPECT_EQ (Prg_Copy::isUsableTarget (t.channel, t.layer), t.usable) << t.channel << "/" << t.layer;

    // The fixture's dialog aims at layer 0, so a second one is built for target layer 40. Its
    // source is loaded and row 2 is in use, which leaves the target as the only reason to refuse.
    Prg_Copy beyond (*hub, channelFive, 40, 0);
    beyond.loadSourceProgram (fourLayers);
    EXPECT_TRUE (sentBy ([&] { beyond.copyLayer (1); }).empty());
}

TEST_F (LayerImport, TheDialogPaintsTheListFrameAndTheChosenRowsHighlight)
{
    dialog->loadSourceProgram (fourLayers);
    dialog->getLayerList().getRow (1).press();
    deliverChanges ({ &dialog->getLayerList().getRow (1), &dialog->getLayerList() });
    // At scale 1 a pixel of the picture is a point of the dialog, so listBounds() can be used for
    // the samples as it is.
    const auto image = dialog->createComponentSnapshot (dialog->getLocalBounds(), true, 1.0f);
    EXPECT_TRUE (testutil::writePictureToBuildFolder (image, "layer_import_dialog.png").existsAsFile());

    const auto list = Prg_Copy::listBounds();
    // Below the four rows the list's own background shows.
    EXPECT_EQ (image.getPixelAt (list.getX() + 300, list.getY() + 4 * 40 + 20),
               juce::Colour (LayerSumSm::backgroundColour));
    // Row 2 is lighter than row 1 under the highlight.
    const auto row1 = image.getPixelAt (list.getX() + 200, list.getY() + 3);
    // Both samples lie at the same place within their rows, so the highlight is what sets them
    // apart.
    const auto row2 = image.getPixelAt (list.getX() + 200, list.getY() + 40 + 3);
    EXPECT_GT (row2.getBrightness(), row1.getBrightness());
    // The strip of a zone 24..127 is shaded left of key 24 only.
    const auto stripLeft =
        image.getPixelAt (list.getX() + ButtonLayerSm::stripX + 2, list.getY() + ButtonLayerSm::stripY + 3);
    const auto stripRight =
        image.getPixelAt (list.getX() + ButtonLayerSm::stripX + 296, list.getY() + ButtonLayerSm::stripY + 3);
    EXPECT_LT (stripLeft.getBrightness(), stripRight.getBrightness());
}

TEST_F (LayerImport, ExitPostsTheClosingWord)
{
    // The handler is called directly with the button and its id; no mouse event is needed.
    dialog->buttonClicked (&dialog->getExitButton(), Prg_Copy::exitId);
    const auto words = dialog->takeWords();
    ASSERT_EQ (words.size(), 1);
    EXPECT_EQ (getEventWordCode (words[0]), 13);
}
