#pragma once

// The library manager in its own window on the screen, over a processor whose program bank names the
// programs of the arrangement the player stores; rows and buttons are clicked through the window's
// peer, and the file dialogs answered from a script. Shared by the tests of the manager's window.

#include "MIDI_Engine/DATA_OPER.h"
#include "MIDI_Engine/MidiCntrState.h"
#include "library/LibClass.h"
#include "library/Lib_Manager_Comp.h"
#include "library/Lib_Manager_Win.h"
#include "library/LibraryTestSupport.h"
#include "library/Plugin_Bank.h"
#include "objects/ObjProgramBankClass.h"
#include "support/PeerPointer.h"
#include "support/PictureSheet.h"
#include "support/ProgramRecordBuilder.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

// The programs of the arrangement the player stores: zone k plays program firstProgram + k, which
// the program bank holds under the k-th name and category.
constexpr int firstProgram = 101;
const std::array<const char*, LibPreview::numRows> programNames{
    { "Concert Grand", "Tine Piano", "Warm Strings", "Brass Section", "Full Drawbars", "Nylon Guitar",
      "Choir Aahs", "Round Bass", "Soft Pad", "Bright Lead", "Vibraphone", "Harpsichord", "Flute Solo",
      "Slap Bass", "Bell Pad", "Church Organ" }
};
constexpr int categoryOf (int zone) noexcept
{
    return 1 + zone % 10;
}
const char* const storedName = "Stage Set";

// A road of clicks and its dialog answers, from the chosen entry or slot to the picture.
class LibraryManagerOnScreen;
struct Road
{
    using Clicks = std::function<void (LibraryManagerOnScreen&, ArrangementPane&)>;
    const char* name;
    Clicks clicks;
    std::vector<juce::File> dialogAnswers; // juce::File() cancels the dialog
    const char* nameAfter;                 // the name the preview shows then; nullptr: none, it is blank
};

// The library manager in its own window on the screen, over a processor whose program bank names
// the stored arrangement's programs. Rows and buttons are clicked through the window's peer.
class LibraryManagerOnScreen : public ProcessorInTempFolderTest
{
public:
    void SetUp() override
    {
        ProcessorInTempFolderTest::SetUp();
        std::map<int, juce::MemoryBlock> programs;
        for (int k = 0; k < LibPreview::numRows; ++k)
            programs[firstProgram + k] =
                testutil::ProgramRecordBuilder (programNames[(size_t) k]).byte (30, categoryOf (k)).build();
        const int type = ObjProgramBankClass::typeCode;
        processor->getHub().getBankCore (type)->load (
            type, testutil::bankData (type, programs, firstProgram + LibPreview::numRows), 1,
            firstProgram + LibPreview::numRows, true);
        for (int k = 0; k < LibPreview::numRows; ++k)
            processor->getHub().storeParameterValue (
                DATA_OPER::channelParamPosition (k, DATA_OPER::zoneProgramParam), firstProgram + k);
    }
    void closePane() override { window.reset(); }

    Lib_Manager_Comp& openManager()
    {
        window = std::make_unique<Lib_Manager_Win> (processor.get());
        const int w = VorpexAudioProcessor::defaultEditorWidth, h = VorpexAudioProcessor::defaultEditorHeight;
        window->getManager().setBounds (0, 0, w, h);
        window->setBounds (0, 0, w, h);
        window->setVisible (true);
        EXPECT_TRUE (testutil::pumpUntil ([this] { return window->isShowing(); }));
        return manager();
    }
    // Closes the window (the panes write their files) and removes the library file, so that the
    // next window starts from the default library.
    void closeManager()
    {
        window.reset();
        Lib_Manager_Comp::getLibraryFile().deleteFile();
    }
    Lib_Manager_Comp& manager() { return window->getManager(); }
    // DONE, as the player closes the manager: the button asks the window's owner to close it, which
    // the owner does by deleting the window; the panes write their files as they go.
    void closeWithDone()
    {
        click (manager().getDoneButton());
        EXPECT_EQ (manager().commandCode, Lib_Manager_Comp::closeCommand);
        window.reset();
    }
    // Opens the manager, where the player stores the current arrangement (the library is then
    // modified, so LOAD and CLEAR ALL ask first) and chooses it: the sixth entry.
    LibClass& openWithStoredEntryChosen()
    {
        auto& pane = *openManager().getLibraryPane();
        askAndAnswer (LibClass::addCurrentCommand, TextInputCont::okId, storedName) (*this, pane);
        clickRow (pane.getList(), 5);
        return pane;
    }

    void click (juce::Component& target, juce::Point<int> at)
    {
        ASSERT_TRUE (target.isVisible());
        ASSERT_TRUE (testutil::clickThroughPeer (target, at));
        // A press acts at once; the file dialogs it opens are waited for in follow.
        EXPECT_TRUE (testutil::runPendingMessages());
    }
    void click (juce::Component& target) { click (target, target.getLocalBounds().getCentre()); }
    void clickRow (ArrangementList& list, int row)
    {
        click (list, { 100, row * ArrangementPane::rowHeight + ArrangementPane::rowHeight / 2 });
    }
    void press (int commandId)
    {
        auto* button = manager().findButton (commandId);
        ASSERT_NE (button, nullptr);
        click (*button);
    }
    // Answers the open pane's prompt with a button, after typing the text into its editor.
    void answer (ArrangementPane& pane, int buttonId, const juce::String& text = {})
    {
        auto* prompt = pane.getPrompt();
        ASSERT_NE (prompt, nullptr);
        if (text.isNotEmpty())
            prompt->getEditor().setText (text, false);
        click (buttonId == TextInputCont::okId   ? prompt->getOkButton()
               : buttonId == TextInputCont::noId ? prompt->getNoButton()
                                                 : prompt->getCancelButton());
    }
    // The clicks of a road: a command button alone, or one and then a button of the prompt it
    // shows (with text typed first).
    static Road::Clicks pressOnly (int command)
    {
        return [=] (LibraryManagerOnScreen& t, ArrangementPane&) { t.press (command); };
    }
    static Road::Clicks askAndAnswer (int command, int answerId, const char* text = "")
    {
        return [=] (LibraryManagerOnScreen& t, ArrangementPane& pane)
        {
            t.press (command);
            t.answer (pane, answerId, text);
        };
    }
    // Clicks along the road with its dialog answers, waits until the dialogs it opens were asked and
    // answered, and returns the manager's picture afterwards.
    juce::Image follow (const Road& road, ArrangementPane& pane)
    {
        chooser.answers.assign (road.dialogAnswers.begin(), road.dialogAnswers.end());
        const auto dialogs = chooser.requests.size() + road.dialogAnswers.size();
        road.clicks (*this, pane);
        EXPECT_TRUE (testutil::pumpUntil ([this, dialogs] { return chooser.requests.size() >= dialogs; }));
        EXPECT_EQ (chooser.requests.size(), dialogs);
        settle();
        if (auto* prompt = pane.getPrompt())
            EXPECT_FALSE (prompt->isVisible());
        return testutil::pictureWithProgramLook (manager());
    }
    // The preview after a road: the stored arrangement under the road's name, or blank.
    void expectPreviewAfter (const Road& road, ArrangementPane& pane, const juce::Image& managerPicture)
    {
        if (road.nameAfter != nullptr)
            expectStoredArrangementShown (pane, road.nameAfter, managerPicture);
        else
            expectPreviewBlank (pane, managerPicture);
    }

    // The preview of the pane shows the stored arrangement under the name: its accessors, and the
    // manager's picture where the preview lies, which must be painted exactly as a preview holding
    // that name and those programs.
    void expectStoredArrangementShown (ArrangementPane& pane, const juce::String& name,
                                       const juce::Image& managerPicture)
    {
        auto& preview = pane.getPreview();
        ASSERT_TRUE (preview.isVisible());
        EXPECT_EQ (preview.title.trim(), name);
        LibPreview expected;
        expected.setBounds (preview.getLocalBounds());
        expected.setArrangementName (preview.title, false);
        for (int k = 0; k < LibPreview::numRows; ++k)
        {
            const auto number = juce::String (firstProgram + k).paddedLeft ('0', 4);
            EXPECT_EQ (preview.numberTexts[k], number) << "zone " << k + 1;
            EXPECT_EQ (preview.nameTexts[k].trim(), programNames[(size_t) k]) << "zone " << k + 1;
            EXPECT_EQ (preview.categories[(size_t) k], categoryOf (k)) << "zone " << k + 1;
            expected.numberTexts.set (k, number);
            expected.nameTexts.set (k, preview.nameTexts[k]);
            expected.categories[(size_t) k] = (juce::uint8) categoryOf (k);
        }

        const auto area = manager().getLocalArea (&preview, preview.getLocalBounds());
        const auto painted = managerPicture.getClippedImage (area);
        const auto reference = testutil::pictureWithProgramLook (expected);
        // Text edges may round a level apart where the window clips them, so a pixel differs only
        // when a channel is more than a few levels off.
        const auto unlike = [] (juce::Colour a, juce::Colour b)
        {
            const auto off = [] (juce::uint8 u, juce::uint8 v) { return std::abs ((int) u - (int) v) > 3; };
            return off (a.getRed(), b.getRed()) || off (a.getGreen(), b.getGreen()) ||
                   off (a.getBlue(), b.getBlue()) || off (a.getAlpha(), b.getAlpha());
        };
        int differing = 0;
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                differing += unlike (painted.getPixelAt (x, y), reference.getPixelAt (x, y)) ? 1 : 0;
        EXPECT_EQ (differing, 0) << "pixels of the preview area unlike the expected preview";
        // Rows drawn, not the bare background: the first and the last row's frame.
        for (int row : { 0, LibPreview::numRows - 1 })
            EXPECT_EQ (painted.getPixelAt (0, preview.rowFrame (row).getCentreY()).getARGB(),
                       LibPreview::frameColour)
                << "row " << row + 1;
    }
    // Nothing of the preview is painted: the pane's background where the preview lies.
    void expectPreviewBlank (ArrangementPane& pane, const juce::Image& managerPicture)
    {
        auto& preview = pane.getPreview();
        EXPECT_FALSE (preview.isVisible());
        const auto area = manager().getLocalArea (&pane, pane.previewBounds());
        EXPECT_EQ (testutil::pixelsUnlike (managerPicture, area, ArrangementPane::backgroundColour), 0);
    }

    std::unique_ptr<Lib_Manager_Win> window;
};
