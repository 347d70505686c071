/*
 * Runs the preset bank pane against a real processor whose files live in a temporary folder. The
 * tests select slots, answer the pane's prompt and file dialogs, then check the processor's bank,
 * the list's modified flag and the preview. Panes and processors also meet through the own bank
 * file: closing a pane writes the bank there, and a later pane reads it on opening unless the host
 * has restored a bank. So the order of opening, changing and closing decides what a test sees.
 */
#include "MIDI_Engine/MidiCntrState.h"
#include "app/VorpexAudioProcessor.h"
#include "library/FileMan.h"
#include "library/LibraryTestSupport.h"
#include "library/Plugin_Bank.h"
#include "support/TestHelpers.h"

#include <gtest/gtest.h>

namespace
{
class PresetBankPaneTest : public ProcessorInTempFolderTest
{
public:
    void closePane() override { pane.reset(); }

    Plugin_Bank& openPane()
    {
        // The pane gets a raw pointer, so it must be closed before the processor is replaced. The
        // new pane is also built before the assignment destroys an old one: reset an open pane
        // first if the new one is to read what its closing writes.
        pane = std::make_unique<Plugin_Bank> (processor.get(), juce::File());
        return *pane;
    }
    PlugBank& bank() { return processor->getPlugBank(); }
    void select (int slot)
    {
        // Rows are 34 pixels apart and the point lies 5 pixels into the row: slot 10 gives y =
        // 345.
        pane->getList().selectRowAt (50, 34 * slot + 5, false);
        EXPECT_TRUE (testutil::runPendingMessages());
    }
    // Only valid once the pane has asked something: until then getPrompt() is null. After an
    // answer the prompt stays, hidden, which is why tests look at isVisible().
    TextInputCont& prompt() { return *pane->getPrompt(); }
    void answerOk (const juce::String& editorText)
    {
        prompt().getEditor().setText (editorText, false);
        prompt().getOkButton().press();
    }

    std::unique_ptr<Plugin_Bank> pane;
};
} // namespace

TEST_F (PresetBankPaneTest, SetCurrentProposesTheSlotsNameOrUntitled)
{
    auto& p = openPane();
    p.promptStoreCurrent(); // no slot selected
    EXPECT_EQ (p.getPrompt(), nullptr);

    select (0);
    p.promptStoreCurrent();
    EXPECT_EQ (prompt().getPromptLine().getText(), "Arrangement name: ");
    // The proposal is the whole 24-character name field: "Starters" and 16 spaces.
    EXPECT_EQ (prompt().getEditor().getText(), juce::String ("Starters").paddedRight (' ', 24));

    select (10); // the blank template: 24 "-"
    p.promptStoreCurrent();
    EXPECT_EQ (prompt().getEditor().getText(), "Untitled");
    // Changed while the prompt is already open: finding 42 in the record shows that the sound is
    // taken when OK is pressed, not when the question is asked.
    processor->getHub().storeParameterValue (zone1Program, 42);
    answerOk ({});
    EXPECT_FALSE (prompt().isVisible());
    EXPECT_EQ (bank().getRecordName (10).trim(), "Untitled");
    // Zone 1's program number takes bytes 24 and 25, high byte first, so 42 lies wholly in byte
    // 25.
    EXPECT_EQ (bank().getRecord (10)[25], 42);
    EXPECT_TRUE (p.getList().isModified());
    EXPECT_TRUE (p.getPreview().isVisible());
    EXPECT_EQ (p.getPreview().numberTexts[0], "0042");
}

TEST_F (PresetBankPaneTest, RenameTrimsTheProposalAndAnEmptyAnswerKeepsTheName)
{
    auto& p = openPane();
    select (2);
    const auto name = bank().getRecordName (2).trim();
    p.promptRename();
    EXPECT_EQ (prompt().getPromptLine().getText(), "Rename " + name + ":");
    EXPECT_EQ (prompt().getEditor().getText(), name);
    p.getPreview().setArrangementName ({}, true);
    answerOk ({});
    EXPECT_EQ (bank().getRecordName (2).trim(), name);
    EXPECT_FALSE (p.getList().isModified());
    EXPECT_TRUE (p.getPreview().isVisible()); // refreshed all the same

    p.promptRename();
    answerOk ("Pads");
    EXPECT_EQ (bank().getRecordName (2).trim(), "Pads");
    EXPECT_EQ (p.getPreview().title.trim(), "Pads");
    EXPECT_TRUE (p.getList().isModified());
}

TEST_F (PresetBankPaneTest, SetCurrentRenameAndSaveBankRoundTripThroughTheBankFile)
{
    auto& p = openPane();
    // 1234 is 4 * 256 + 210, so both bytes of the number have to survive the file.
    processor->getHub().storeParameterValue (zone1Program, 1234);
    select (3);
    p.promptStoreCurrent();
    answerOk ("Stage");
    select (4);
    p.promptRename();
    answerOk ("Pads");

    const auto bankFile = file ("live.fxb");
    chooser.nextAnswer = bankFile;
    p.saveBankAs();
    // The chooser answers from the message loop, so the save has not happened yet when
    // saveBankAs() returns.
    ASSERT_TRUE (testutil::pumpUntil ([&p] { return p.getStatusText().isNotEmpty(); }));
    EXPECT_EQ (p.getStatusText(), "Saved live.fxb.");
    EXPECT_EQ (bankFile.getSize(), Plugin_File::bankFileSize);
    EXPECT_FALSE (p.getList().isModified());

    // Another processor reads the same arrangements from the file.
    pane.reset();
    VorpexAudioProcessor other;
    Plugin_File reader (&other, {});
    ASSERT_TRUE (reader.loadBankFile (bankFile));
    EXPECT_EQ (other.getPlugBank().getAllRecords(), bank().getAllRecords());
    EXPECT_EQ (other.getPlugBank().getRecordName (3).trim(), "Stage");
    EXPECT_EQ (other.getPlugBank().getRecordName (4).trim(), "Pads");
    const auto record = other.getPlugBank().getRecord (3);
    // The casts matter: the low byte, 210, would be negative where char is signed.
    EXPECT_EQ ((juce::uint8) record[24] * 256 + (juce::uint8) record[25], 1234);
}

TEST_F (PresetBankPaneTest, ChangesMakeLoadBankAskAndACancelledSaveStopsTheLoad)
{
    const struct
    {
        const char* change;
        std::function<void (PresetBankPaneTest&)> make;
    } changes[] = {
        { "SET CURRENT",
          [] (PresetBankPaneTest& t)
          {
              t.pane->promptStoreCurrent();
              t.answerOk ("Stored");
          } },
        { "RENAME",
          [] (PresetBankPaneTest& t)
          {
              t.pane->promptRename();
              t.answerOk ("Renamed");
          } },
        { "LOAD PRESET",
          [] (PresetBankPaneTest& t)
          {
              VorpexAudioProcessor source;
              const auto preset = t.file ("one.fxp");
              // The temporary block lives until the whole expression ends, so its data outlasts
              // the write. A failed ASSERT here leaves only the lambda, and the loop goes on to
              // the checks after it.
              ASSERT_TRUE (preset.replaceWithData (Plugin_File::buildArrangementFile (source, 1).getData(),
                                                   (size_t) Plugin_File::programFileSize));
              t.chooser.nextAnswer = preset;
              t.pane->loadPreset();
              t.settle();
          } },
    };
    for (const auto& c : changes)
    {
        // Each change made to the factory bank: the change before it is in the own bank file alone,
        // which would make LOAD BANK ask already.
        bank().loadFactoryDefaults();
        // Has to come after the previous round's pane closed, since closing writes this file, and
        // before the next one opens and reads it. deleteFile() also succeeds when there is no
        // file.
        ASSERT_TRUE (Plugin_File::getPresetBankListFile().deleteFile());
        auto& p = openPane();
        select (1);
        EXPECT_FALSE (p.getList().isModified()) << c.change;
        c.make (*this);
        EXPECT_TRUE (p.getList().isModified()) << c.change;

        // Counted only now because the LOAD PRESET change has already made a request of its own.
        const auto requestsBefore = chooser.requests.size();
        p.loadBankWithPrompt();
        ASSERT_NE (p.getPrompt(), nullptr);
        EXPECT_TRUE (prompt().isVisible()) << c.change;
        EXPECT_EQ (prompt().getPromptLine().getText(), "Save changes?");
        EXPECT_EQ (chooser.requests.size(), requestsBefore) << c.change;

        // YES, then the save dialog cancelled: no load dialog follows.
        chooser.nextAnswer = juce::File();
        prompt().getOkButton().press();
        settle();
        // Exactly one new request, and it is the save: a load dialog after the cancelled save
        // would make it two.
        ASSERT_EQ (chooser.requests.size(), requestsBefore + 1) << c.change;
        EXPECT_TRUE (chooser.requests.back().isSave) << c.change;
        pane.reset();
    }
}

// Another instance saved the own bank file while this pane was open, and this pane's close wrote its
// bank there, keeping the other one aside: the box says how to load that bank, and promises the
// offer to save this instance's bank first exactly when LOAD BANK makes it (not for the factory
// bank, which LOAD BANK loads over without a question).
TEST_F (PresetBankPaneTest, TheAnotherBankKeptBoxPromisesTheSaveOfferOnlyWhenLoadBankMakesIt)
{
    const auto own = Plugin_File::getPresetBankListFile();
    const struct
    {
        const char* what;
        const char* ownBefore; // nullptr: a whole bank file
        bool changeHere;
        bool offered;
    } cases[] = {
        { "a bank changed here", nullptr, true, true },
        { "the factory bank, the file it opened on not a bank", "noise, not a bank", false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        own.getParentDirectory().deleteRecursively();
        ASSERT_TRUE (own.getParentDirectory().createDirectory());
        if (c.ownBefore != nullptr)
            ASSERT_TRUE (own.replaceWithText (c.ownBefore));
        else
        {
            VorpexAudioProcessor start;
            const auto bytes = Plugin_File::buildBankFile (start);
            ASSERT_TRUE (own.replaceWithData (bytes.getData(), bytes.getSize()));
        }
        // A fresh processor for each case, so that no bank or restore state carries over. No pane
        // is open at this point.
        processor = std::make_unique<VorpexAudioProcessor>();
        messages.clear();
        openPane();
        if (c.changeHere)
        {
            select (2);
            pane->promptRename();
            answerOk ("Here");
        }
        {
            // The block ends the other instance before this pane closes, so its bank is already in
            // the file when this pane writes.
            VorpexAudioProcessor other;
            Plugin_File otherList (&other, {});
            other.getPlugBank().renameRecord (0, "Other");
        }
        pane.reset();
        ASSERT_EQ (messages.size(), 1);
        ASSERT_TRUE (messages[0].startsWith (juce::String (Plugin_File::anotherSaveKeptTitle) + ":"))
            << messages[0];
        EXPECT_EQ (messages[0].contains ("LOAD BANK first offers to save this instance's bank"), c.offered)
            << messages[0];

        auto& p = openPane();
        const auto requestsBefore = chooser.requests.size();
        // Cancels whichever dialog comes, so LOAD BANK replaces nothing.
        chooser.nextAnswer = juce::File();
        p.loadBankWithPrompt();
        settle();
        const bool asked = p.getPrompt() != nullptr && prompt().isVisible();
        EXPECT_EQ (asked, c.offered);
        // When the question is asked it is still unanswered, so no dialog has opened; otherwise
        // the load dialog is the one new request.
        EXPECT_EQ (chooser.requests.size(), requestsBefore + (asked ? 0 : 1)) << "straight to the chooser";
        pane.reset();
    }
}

TEST_F (PresetBankPaneTest, OpeningAfterAHostRestoreKeepsTheHostsArrangements)
{
    // An own bank file from an earlier session.
    openPane();
    bank().renameRecord (0, "From the file");
    pane.reset();
    ASSERT_TRUE (Plugin_File::getPresetBankListFile().existsAsFile());

    // The host restores its project's bank; the pane opening must not replace it with the file's.
    VorpexAudioProcessor project;
    project.getPlugBank().renameRecord (0, "Project");
    juce::MemoryBlock state;
    project.getStateInformation (state);
    processor->setStateInformation (state.getData(), (int) state.getSize());
    EXPECT_TRUE (processor->isBankRestoredByHost());
    openPane();
    EXPECT_EQ (bank().getRecordName (0).trim(), "Project");
    pane.reset(); // writes the project's bank to the file, which is now in step
    EXPECT_FALSE (processor->isBankRestoredByHost());

    // Changed with no pane open, so the file still says "Project". With the host flag cleared, the
    // next opening reads the file again and this name is lost.
    bank().renameRecord (0, "Changed here");
    openPane();
    EXPECT_EQ (bank().getRecordName (0).trim(), "Project");
}

TEST_F (PresetBankPaneTest, PreviewShowsZoneProgramsWithFourDigitsAndApplyLeavesThePane)
{
    auto& p = openPane();
    const int programs[] = { 7, 42, 123, 1234 };
    auto record = bank().getRecord (6);
    for (int z = 0; z < 4; ++z)
    {
        // High byte first, two bytes a zone from byte 24: zone index 3 puts 1234 into bytes 30 and
        // 31 as 4 and 210.
        record[(size_t) (24 + 2 * z)] = (char) (programs[z] >> 8);
        record[(size_t) (25 + 2 * z)] = (char) (programs[z] & 0xff);
    }
    ASSERT_TRUE (bank().putRecord (6, record));
    // Selected after the record was put back, so the preview is filled from the new numbers.
    select (6);
    auto& preview = p.getPreview();
    EXPECT_EQ (preview.getBounds(), juce::Rectangle<int> (364, 10, 340, 520));
    EXPECT_EQ (preview.numberTexts[0], "0007");
    EXPECT_EQ (preview.numberTexts[1], "0042");
    EXPECT_EQ (preview.numberTexts[2], "0123");
    EXPECT_EQ (preview.numberTexts[3], "1234");

    p.applySelected();
    settle();
    EXPECT_EQ (processor->getCurrentProgram(), 6);
    EXPECT_EQ (processor->getHub().getParameterValue (zone1Program), 7);
    EXPECT_TRUE (preview.isVisible());
    EXPECT_EQ (p.getList().getSelectedRow(), 6);
}
