// The write dialog in the plug-in's editor, in a window of its host over the simulated instrument: a
// write whose read-back got no answer is told at CANCEL, as in the desktop window, and one whose
// editor the host closed first is told when the editor opens again.

#include "Main_Class/MainComp.h"
#include "app/AboutPanel.h"
#include "app/EditorInHostWindow.h"
#include "app/NoticeBox.h"
#include "app/ProcessorOverInstrument.h"
#include "app/VorpexAudioProcessorEditor.h"
#include "instrument/FIFO_Class.h"
#include "instrument/WT5Class.h"
#include "library/WriteSnd.h"
#include "objects/ObjBankCore.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjSetupBankClass.h"
#include "support/PeerPointer.h"
#include "support/SimulatedTransfer.h"
#include "support/TestHelpers.h"
#include "widgets/LCD_Comp.h"

#include <mutex>

using testutil::Bytes;
using testutil::SimulatedTransfer;

// The editor in a window of its host, the boxes recorded, and a write whose read-back the instrument
// keeps back.
class PluginEditorWriteDialog : public ProcessorOnInstrumentPorts<SimulatedTransfer>
{
protected:
    void SetUp() override
    {
        ProcessorOnInstrumentPorts<SimulatedTransfer>::SetUp();
        NoticeBox::setShowerOverride ([this] (const juce::String& title, const juce::String& text,
                                              NoticeBox::Wait) { boxes.push_back (title + ": " + text); });
    }

    void TearDown() override
    {
        NoticeBox::setShowerOverride (nullptr);
        inHost.reset();
        if (instrument != nullptr)
            instrument->setTamper ({});
        ProcessorOnInstrumentPorts<SimulatedTransfer>::TearDown();
    }

    // The host opens the editor (call through ASSERT_NO_FATAL_FAILURE).
    void openEditor()
    {
        inHost = std::make_unique<EditorInHostWindow>();
        ASSERT_NO_FATAL_FAILURE (inHost->open (*processor));
    }

    juce::Component::SafePointer<WriteSnd> openWriteDialog()
    {
        inHost->main->showWriteSnd (true, kind, 0, 1, WriteSnd::nameAndStore);
        return inHost->main->getWriteDialog();
    }

    // WRITE on the slot the dialog proposes, which the local bank holds empty, and so does the
    // instrument: the check finds it free, the write goes out, and the instrument keeps it but keeps
    // back its answers to the read-back (lateAnswers) until the test sends them. Returns the slot
    // once the read-back waits.
    int writeWithTheReadBackKeptBack (WriteSnd& dialog)
    {
        const int slot = dialog.getDisplay().getObjectId();
        EXPECT_FALSE (bank().exists (slot));
        instrument->removeObject (type(), slot);
        instrument->keepWrites (type(), Bytes (60, 1));
        instrument->setTamper (
            [late = late] (const Bytes& request, std::vector<Bytes> answers)
            {
                if (!SimulatedTransfer::isOpenObject (request))
                    return answers;
                const std::lock_guard<std::mutex> l (late->lock);
                if (late->opens++ == 0)
                    return answers;
                late->answers.insert (late->answers.end(), answers.begin(), answers.end());
                return std::vector<Bytes>();
            });
        dialog.setAnswerWaitTime (testutil::waitOutOfReachMs);
        auto& write = *dialog.getButton (WriteSnd::writeButton);
        EXPECT_TRUE (testutil::clickThroughPeer (write, write.getLocalBounds().getCentre()));
        EXPECT_TRUE (
            testutil::pumpUntil ([&dialog] { return dialog.getPhase() == WriteSnd::Phase::readingBack; }));
        EXPECT_TRUE (testutil::pumpUntil ([this] { return !lateAnswers().empty(); }));
        return slot;
    }

    // The host opens the editor, and the write dialog writes there with its read-back kept back
    // (call through ASSERT_NO_FATAL_FAILURE).
    void writeInANewEditor (juce::Component::SafePointer<WriteSnd>& dialog, int& slot)
    {
        ASSERT_NO_FATAL_FAILURE (openEditor());
        dialog = openWriteDialog();
        ASSERT_NE (dialog, nullptr);
        slot = writeWithTheReadBackKeptBack (*dialog);
        ASSERT_FALSE (HasFailure());
    }

    std::vector<Bytes> lateAnswers() const
    {
        const std::lock_guard<std::mutex> l (late->lock);
        return late->answers;
    }

    int type() const
    {
        return kind == WriteSnd::programKind ? ObjProgramBankClass::typeCode : ObjSetupBankClass::typeCode;
    }
    ObjBankCore& bank() { return *hub().getBankCore (type()); }

    // The box on a write of the kind whose slot did not come back, as the recorder keeps it.
    juce::String toldOf (int slot) const
    {
        const auto object =
            juce::String (kind == WriteSnd::programKind ? "program " : "setup ") + juce::String (slot);
        return juce::String (WriteSnd::writeInFlightTitle) + ": The write to " + object +
               " was sent to the instrument, but the dialog closed before the write was confirmed, so this "
               "application's copy of " +
               object + " is not known. Receive " + object + " to see what the instrument holds there.";
    }

    // The kind the dialog writes.
    int kind = WriteSnd::programKind;
    std::vector<juce::String> boxes;
    std::unique_ptr<EditorInHostWindow> inHost;

private:
    struct Late
    {
        mutable std::mutex lock;
        int opens = 0;
        std::vector<Bytes> answers;
    };
    std::shared_ptr<Late> late = std::make_shared<Late>();
};

TEST_F (PluginEditorWriteDialog, CancelAfterAReadBackWithNoAnswerTellsOfTheWrite)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    juce::Component::SafePointer<WriteSnd> dialog;
    int slot = 0;
    ASSERT_NO_FATAL_FAILURE (writeInANewEditor (dialog, slot));
    dialog->getAnswerWait().timerCallback(); // the wait has run out
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog->getNotice().isNotEmpty(); }));
    EXPECT_EQ (dialog->getNotice(), "The write to " + juce::String (slot) +
                                        " was not confirmed: the instrument did not answer within 3 seconds. "
                                        "Write again or CANCEL.");
    EXPECT_TRUE (boxes.empty());

    auto& cancel = *dialog->getButton (WriteSnd::cancelButton);
    ASSERT_TRUE (testutil::clickThroughPeer (cancel, cancel.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&dialog] { return dialog == nullptr; }));
    EXPECT_EQ (boxes, std::vector<juce::String>{ toldOf (slot) });

    // Told at CANCEL: the editor the host opens next has nothing more to tell.
    inHost.reset();
    ASSERT_NO_FATAL_FAILURE (openEditor());
    EXPECT_EQ (boxes.size(), 1u);
}

// The host closes the editor while the read-back of a write waits: the instrument keeps the write but
// its answer comes only after the editor has gone. No box goes up then (the host did not ask for
// one), the late answer is not taken into the bank, and the next editor opens with the box that
// names the slot, once.
// Programs and setups alike.
class PluginEditorWriteNotBack : public PluginEditorWriteDialog, public ::testing::WithParamInterface<int>
{
};

TEST_P (PluginEditorWriteNotBack, WhenTheHostClosesTheEditorItIsToldWhenItOpensAgain)
{
    QJ7_SKIP_WITHOUT_DISPLAY();
    kind = GetParam();
    juce::Component::SafePointer<WriteSnd> dialog;
    int slot = 0;
    ASSERT_NO_FATAL_FAILURE (writeInANewEditor (dialog, slot));

    inHost.reset();
    EXPECT_EQ (dialog, nullptr);
    EXPECT_TRUE (boxes.empty()) << "no box the host did not ask for";
    auto& fifo = *hub().getRoot().fifo;
    EXPECT_EQ (fifo.givenUpReads.owedAnswers (type(), slot), 1)
        << "the read-back's answer is owed to a read given up";

    // The instrument's answer to the read-back comes after the editor has gone: nobody reads it.
    const auto answers = lateAnswers();
    for (const auto& answer : answers)
        instrument->send (answer);
    const juce::MemoryBlock lastWithoutF0 (answers.back().data() + 1, answers.back().size() - 1);
    ASSERT_TRUE (testutil::pumpUntil (
        [this, &fifo, &lastWithoutF0]
        {
            hub().drainMidiInput();
            return fifo.replyBuffer == lastWithoutF0;
        }));
    EXPECT_FALSE (bank().exists (slot)) << "the late answer is not the slot";

    ASSERT_NO_FATAL_FAILURE (openEditor());
    EXPECT_EQ (boxes, std::vector<juce::String>{ toldOf (slot) });

    // The slot took another object on the instrument meanwhile. The next read of the slot (WRITE's
    // check in a new dialog) tells what the slot holds now, never the late answer.
    instrument->setTamper ({});
    instrument->setObject (type(), slot, "Meanwhile", Bytes (60, 2));
    auto next = openWriteDialog();
    ASSERT_NE (next, nullptr);
    ASSERT_EQ (next->getDisplay().getObjectId(), slot) << "the late answer is not in the local bank";
    next->setAnswerWaitTime (testutil::waitOutOfReachMs);
    auto& write = *next->getButton (WriteSnd::writeButton);
    ASSERT_TRUE (testutil::clickThroughPeer (write, write.getLocalBounds().getCentre()));
    ASSERT_TRUE (testutil::pumpUntil ([&next] { return next->getNotice().isNotEmpty(); }));
    EXPECT_EQ (next->getNotice(), juce::String (slot) +
                                      " holds \"Meanwhile\" on the instrument. WRITE again to write over it, "
                                      "or choose another slot.");
    EXPECT_EQ (bank().getName (slot).trimEnd(), "Meanwhile");

    // Nothing went out since: the next editor has nothing to tell.
    inHost.reset();
    ASSERT_NO_FATAL_FAILURE (openEditor());
    EXPECT_EQ (boxes, std::vector<juce::String>{ toldOf (slot) }) << "told once";
}

INSTANTIATE_TEST_SUITE_P (Kinds, PluginEditorWriteNotBack,
                          ::testing::Values (WriteSnd::programKind, WriteSnd::setupKind),
                          [] (const ::testing::TestParamInfo<int>& param)
                          { return param.param == WriteSnd::programKind ? "Program" : "Setup"; });
